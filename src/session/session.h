#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/atomic_file.h"
#include "common/progress.h"
#include "common/result.h"
#include "edit/editor_entry.h"
#include "rom/loader.h"
#include "session/edit.h"
#include "translate/project.h"
#include "translate/release_patch.h"
#include "translate/script_import.h"

namespace mf {

// What Apply takes from the editor: its portrait, its "Coloured" box and
// its text (UTF-8, as typed).
struct EditorInput {
    Portrait portrait = Portrait::None;
    bool coloured = false;
    std::string text;
};

// What an import would bring, and the step that brings it.
struct ImportPlan {
    Edit edit;
    std::vector<std::size_t> changed;       // entries whose text the file changes
    std::vector<std::size_t> translated;    // now translated that were not
    std::vector<std::size_t> needs_review;  // now waiting for review that were not
    std::vector<std::size_t> drafts;        // fuzzy translations kept as drafts
    std::vector<std::size_t> notes;         // notes the file brings
    std::vector<std::size_t> forced;        // originals not the ROM's (project's), taken by force
    std::vector<std::size_t> fuzzy_left;    // without a project: fuzzy translations not taken
    std::string other_language;             // the file's language, taken by force
    char csv_separator = 0;
};

struct SaveSettings {
    // Bring the internal header's checksum up to date (a project always does).
    bool fix_checksum = false;
};

struct SaveReport {
    WriteReport rom;
    // In a project: set when the ROM was saved but its project was not; the
    // project in memory is still right, and the next save writes it.
    std::optional<Error> project_unsaved;
};

// One ROM open for editing, with its translation project when it has one:
// the entries as loaded and as they are now, the project's store, and
// every way they are read and written. The window and mftext are front
// ends of it; neither opens, imports, exports or saves on its own.
//
// In a project the store holds what the translators wrote, and the working
// ROM's entries are made from it (working_entry); without one the entries
// themselves are the store.
class Session {
  public:
    // Reads the whole ROM at `path` and its script (see load_rom); no
    // project yet.
    static Result<Session> load(const std::string& path, const Progress& progress = {});

    // The project this ROM works in: the file `option` names (a project
    // file or its working ROM), else the one beside the ROM; nothing when
    // there is none. A path that is a link leading nowhere is refused.
    Result<std::optional<std::string>> find_project(const std::string& option = {}) const;

    // Opens the project at `path` with the ROM. Refuses a project of another
    // ROM (another number of entries). What the ROM holds that the project
    // does not know of becomes translations as the game's text reads: every
    // entry of a project of the earlier version (which kept its translations
    // in the ROM), and untranslated entries the ROM holds another text for
    // (saved by another program); a translated entry whose ROM text differs
    // keeps its translation and takes the ROM's text as its draft, since
    // the ROM may be the older of the two. notes() says so.
    Status open_project(const std::string& path);

    // load, find_project and open_project: what every command that works
    // on a ROM does first.
    static Result<Session> open(const std::string& rom, const std::string& project_option = {},
                                const Progress& progress = {});

    // --- The ROM
    const std::string& rom_path() const { return rom_path_; }
    const RomIdentity& identity() const { return identity_; }
    // The file as last loaded or saved.
    std::span<const std::uint8_t> image() const { return image_; }
    const PointerTable& pointers() const { return pointers_; }
    // What opening found that the person should know, one UTF-8 sentence
    // each.
    const std::vector<std::string>& notes() const { return notes_; }

    // --- The project
    bool in_project() const { return project_.has_value(); }
    const std::string& project_path() const { return project_path_; }
    const Project& project() const { return *project_; }
    const ProjectEntry& stored(std::size_t index) const { return project_->entries.at(index); }

    // --- The entries, by index from 0
    std::size_t size() const { return entries_.size(); }
    // As the working ROM holds it now (in a project, made from the store).
    const Entry& entry(std::size_t index) const { return entries_.at(index); }
    std::span<const Entry> entries() const { return entries_; }
    // As last loaded or saved.
    const Entry& saved_entry(std::size_t index) const { return saved_entries_.at(index); }
    std::span<const Entry> saved_entries() const { return saved_entries_; }
    // What the editor shows and the person edits, UTF-8: the entry's text,
    // in a project its translation (its original while untranslated).
    std::string text(std::size_t index) const;
    // Why the entry cannot be made into game bytes; nothing when it can.
    const std::optional<Error>& unencodable(std::size_t index) const {
        return unencodable_.at(index);
    }
    std::size_t unencodable_count() const;
    EntryState state(std::size_t index) const;
    // The entry the working ROM would hold in `state`: the entry itself,
    // or in a project the one made from the store's entry.
    Result<Entry> working_of(const EntryState& state) const;

    // --- What is not in the files yet
    bool changed(std::size_t index) const;
    std::size_t changed_count() const;
    bool modified() const;
    bool project_modified() const;

    // --- Edits: each is planned first (refused, or a step), then done.
    // Apply: the editor's state written into entry `index`. Refuses text
    // that cannot be made into game bytes, naming the character or tag.
    Result<Edit> plan_apply(std::size_t index, const EditorInput& input) const;
    // In a project: a status (see Project::set_status) and the "checked"
    // mark set by hand.
    Edit plan_marks(std::size_t index, EntryStatus status, bool checked) const;
    // New texts for entries (Replace): `texts` by index, UTF-8. In a
    // project only translations are replaced; an entry without one is
    // refused.
    Result<Edit> plan_texts(const std::vector<std::pair<std::size_t, std::string>>& texts) const;
    Result<Edit> plan_add_term(GlossaryTerm term) const;
    Edit plan_remove_term(std::string_view term) const;
    Result<Edit> plan_set_char(CharMapping mapping) const;
    Edit plan_remove_char(std::string_view from) const;
    Edit plan_chars(CharMap chars) const;

    void redo(const Edit& edit);
    void undo(const Edit& edit);
    // Plans done at once, as a command line does.
    void perform(const Edit& edit) { redo(edit); }

    // Notes and team are kept as typed, no steps of their own.
    void set_note(std::size_t index, std::string note);
    void set_team(ProjectTeam team);

    // --- Files for translation tools
    Result<ImportPlan> plan_import(const std::string& path, const ImportOptions& options) const;
    Result<ImportPlan> plan_import(const ScriptFile& file, const ImportOptions& options) const;
    // The script as a PO or CSV file (a template when `template_file` or
    // the name ends in .pot): in a project the store's texts.
    Status export_script(const std::string& path, bool template_file = false) const;

    // --- Saving
    // The entries into the ROM's file, and in a project the project beside
    // it, both written whole beside the old ones before either replaces its
    // old one. Refuses, writing nothing, what cannot be encoded or does not
    // fit.
    Result<SaveReport> save(const SaveSettings& settings = {}, const Progress& progress = {});
    // The same into a new file (with its project beside it), which the
    // session then works in; the image in memory is written, so that the
    // old file need not be there any more.
    Result<SaveReport> save_as(const std::string& rom_path, const SaveSettings& settings = {},
                               const Progress& progress = {});

    // Fix Checksum: the internal header's checksum and complement of the
    // ROM as last saved, written into its file when they were wrong.
    // Refuses a ROM without an internal header, writing nothing.
    Result<SnesHeader> fix_checksum();

    // The release patch of the project: from `original` (the project's
    // original ROM, verified) to the working ROM as saved.
    Result<ReleaseReport> write_release(const LoadedRom& original,
                                        const std::string& out_path) const;

  private:
    Session() = default;

    void set_state(std::size_t index, const EntryState& state);
    void derive(std::size_t index);
    void derive_all();
    EntryState stored_state(const ProjectEntry& e) const;
    Result<SaveReport> save_to(const std::string& rom_path, const std::string& project_path,
                               const SaveSettings& settings, const Progress& progress);
    Result<ImportPlan> plan_project_import(const ScriptFile& file,
                                           const ImportOptions& options) const;
    Result<ImportPlan> plan_rom_import(const ScriptFile& file, const ImportOptions& options) const;

    std::string rom_path_;
    RomIdentity identity_;
    std::vector<std::uint8_t> image_;
    PointerTable pointers_{};
    std::vector<Entry> entries_;
    std::vector<Entry> saved_entries_;
    std::vector<std::optional<Error>> unencodable_;
    std::vector<std::string> notes_;

    std::string project_path_;
    std::optional<Project> project_;
    std::optional<Project> saved_project_;
};

}  // namespace mf
