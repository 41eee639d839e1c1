#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/char_map.h"
#include "common/result.h"
#include "edit/glossary.h"
#include "rom/loader.h"
#include "table/entry.h"

namespace mf {

// Where the translation of an entry stands.
enum class EntryStatus { Untranslated, Translated, NeedsReview };

// "untranslated", "translated", "needs review".
std::string_view status_name(EntryStatus status);

// The status a name gives: status_name's, or the same with a hyphen for
// the blank ("needs-review"), in any case.
std::optional<EntryStatus> status_named(std::string_view name);

// The untouched ROM a project was started from. `file` is where it was
// then, relative to the project's folder where it can be: a hint, since
// each member of a team keeps the original elsewhere; size and CRC32 tell
// it.
struct OriginalRom {
    std::string file;
    std::size_t size = 0;
    std::uint32_t crc32 = 0;
    // Its script block as it was: behind the last string a project's saves
    // leave these bytes, so that a release made from the original ROM is
    // the working ROM byte for byte, whatever was saved before.
    std::vector<std::uint8_t> script_block;
    bool operator==(const OriginalRom&) const = default;
};

// Who PO files name in their header. UTF-8, each may be empty.
struct ProjectTeam {
    std::string translator;      // Last-Translator: "Name <address>"
    std::string language_team;   // Language-Team
    std::string report_bugs_to;  // Report-Msgid-Bugs-To: an address or a URL
    bool operator==(const ProjectTeam&) const = default;
};

// One entry: its original, as loaded from the untouched ROM, and the
// translation as the translator wrote it, which is the project's record of
// it: the working ROM is made from it, never the other way round.
struct ProjectEntry {
    Entry original;
    // UTF-8 script markup, any character, exactly as typed or imported;
    // nothing while the entry is untranslated.
    std::optional<std::string> translation;
    // Work not taken as the translation: a fuzzy translation an import left
    // out, or a translation set back to untranslated. Exported again (as
    // fuzzy) so that nobody's work is lost.
    std::optional<std::string> draft;
    // The translation's portrait and colour: the original's unless changed.
    Portrait portrait = Portrait::None;
    Colour colour = Colour::Absent;
    EntryStatus status = EntryStatus::Untranslated;
    // A person has checked the tags of the translation against the
    // original's: the tag check leaves the entry alone.
    bool checked = false;
    std::string note;  // UTF-8
    bool operator==(const ProjectEntry&) const = default;

    // What the editor and the files show as the entry's text: the
    // translation, or the original (UTF-8) while there is none.
    std::string text() const;
};

// A project entry of `original`, untranslated.
ProjectEntry untranslated_entry(const Entry& original);

// A translation of the script: the original, once, and for every entry its
// translation as written, with what the team knows about it.
struct Project {
    std::string language;  // "de", "pt_BR"
    std::string created;   // when it began, "2024-05-01 12:00+0000"
    OriginalRom original_rom;
    ProjectTeam team;
    std::vector<ProjectEntry> entries;   // entry n at n - 1
    std::vector<GlossaryTerm> glossary;  // sorted by term, each term once
    CharMap chars;
    // Read from a file that kept the translations in the working ROM only:
    // they are to be taken from there.
    bool translations_in_rom = false;

    bool operator==(const Project&) const = default;

    // Entry `number`, nothing outside the script.
    const ProjectEntry* entry(std::size_t number) const;
    // Every entry's original, by number.
    std::vector<Entry> originals() const;

    // A status set by a person sticks: an entry set back to untranslated
    // keeps its translation as its draft (the working ROM gets the
    // original), or its draft where it has one, the newer of the two; one set translated or to be
    // reviewed takes its draft as its translation, or, without one, its original as it is (a name
    // that stays as it is).
    Status set_status(std::size_t number, EntryStatus status);
    Status set_note(std::size_t number, std::string note);
    Status set_checked(std::size_t number, bool checked);

    // Adds a term, or gives an existing one its new rendering and note.
    Status add_term(GlossaryTerm term);
    // False when there is no such term.
    bool remove_term(std::string_view term);
};

// A new project of the script of `original` (the untouched ROM, as loaded
// from `original_file`, already as the project records it).
Project make_project(const LoadedRom& original, std::string language, std::string created,
                     std::string original_file);

// How far the translation is. Entries with an empty original have nothing
// to translate and count as `empty` only.
struct ProjectProgress {
    std::size_t translated = 0;
    std::size_t needs_review = 0;
    std::size_t untranslated = 0;
    std::size_t empty = 0;
    // Translated entries of those that have a text, rounded down, so that
    // 100 means done.
    int percent() const;
};

ProjectProgress project_progress(const Project& project);

// Whether `code` is a language as PO files name it: two or three lower
// case letters, then optionally "_" and a region ("BR", "419") or script
// ("Latn"), then optionally "@" and a variant ("latin").
bool valid_language_code(std::string_view code);

}  // namespace mf
