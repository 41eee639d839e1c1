/*
 * Keeps the editable state of an opened ROM, alone or together with a translation project. Loading
 * fills the entries from the ROM; opening a project merges both sides and makes the project the
 * source from which derive() builds the working entries. From then on edits go through set_state()
 * into the stored entry, and the working entry follows; where it cannot be built, the last good
 * one stays and the error is kept beside it. Copies taken at load and at project opening are the
 * baseline against which changes are reported.
 */
#include "session/session.h"

#include "common/latin1.h"
#include "common/number_text.h"
#include "common/quoted.h"
#include "table/entry_codec.h"
#include "table/typed_entry.h"
#include "translate/project_file.h"
#include "translate/working_entry.h"

namespace mf {
namespace {

// Whether two entries make the same bytes: texts may differ and still do
// (an "é" the game shows as "2" and the "2" the ROM reads back).
bool same_bytes(const Entry& a, const Entry& b) {
    if (same_content(a, b)) {
        return true;
    }
    // An entry that cannot be encoded matches only through the content test above; two failures do
    // not count as equal.
    const auto x = encode_entry(a);
    const auto y = encode_entry(b);
    return x && y && *x == *y;
}

std::string count_of(std::size_t n, const char* one, const char* many) {
    return with_thousands(n) + " " + (n == 1 ? one : many);
}

}  // namespace

Result<Session> Session::load(const std::string& path, const Progress& progress) {
    auto rom = load_rom(path, progress, {.whole_file = true});
    if (!rom) {
        return rom.error();
    }
    Session s;
    s.rom_path_ = path;
    s.identity_ = rom->identity;
    s.image_ = std::move(rom->original);
    s.pointers_ = rom->pointer_buffer;
    s.entries_ = std::move(rom->entries);
    s.saved_entries_ = s.entries_;
    s.unencodable_.assign(s.entries_.size(), std::nullopt);
    return s;
}

Result<std::optional<std::string>> Session::find_project(const std::string& option) const {
    return find_project_file(rom_path_, option);
}

Status Session::open_project(const std::string& path) {
    auto read = read_project(path);
    if (!read) {
        return read.error();
    }
    Project project = std::move(*read);
    // Entries are paired by index from here on, so the counts must agree. This is the last
    // refusal, and nothing in the session has changed yet.
    if (project.entries.size() != entries_.size()) {
        return file_error(ErrorKind::WrongSource, path,
                          "does not belong to " + quoted(rom_path_) + ": its original has " +
                              with_thousands(project.entries.size()) + " entries, the ROM " +
                              with_thousands(entries_.size()));
    }
    if (identity_.file_size != project.original_rom.size) {
        notes_.push_back("The ROM has " + with_thousands(identity_.file_size) +
                         " bytes, the project's original " +
                         with_thousands(project.original_rom.size) +
                         ": an expanded ROM, or not the one the project was started for.");
    }
    const bool from_rom = project.translations_in_rom;
    std::size_t taken = 0;
    std::size_t drafts = 0;
    unencodable_.assign(entries_.size(), std::nullopt);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        ProjectEntry& e = project.entries[i];
        const Entry& rom = entries_[i];
        if (from_rom) {
            // The earlier version kept every translation in the ROM only.
            if (e.status != EntryStatus::Untranslated || !same_bytes(rom, e.original)) {
                // Counted before the status changes below: an entry already marked as translated
                // takes the ROM's text too, but is not reported as new to the project.
                taken += e.status == EntryStatus::Untranslated ? 1 : 0;
                e.translation = latin1_to_utf8(rom.text);
                e.portrait = rom.portrait;
                e.colour = rom.colour;
                if (e.status == EntryStatus::Untranslated) {
                    e.status = EntryStatus::Translated;
                }
            }
            continue;
        }
        auto working = working_entry(e, project.chars);
        // Where the stored entry cannot be made into a working one there is nothing to compare;
        // derive_all() below records the error.
        if (!working || same_bytes(*working, rom)) {
            continue;
        }
        // The ROM holds what the store does not make. Where the entry is
        // untranslated that is a translation made without the project; where
        // it is translated the ROM may as well be older than the project
        // (a teammate's copy): the project's translation stays, and the
        // ROM's text is kept as the entry's draft, so that neither is lost.
        const std::string text = latin1_to_utf8(rom.text);
        if (!e.translation) {
            e.translation = text;
            e.portrait = rom.portrait;
            e.colour = rom.colour;
            e.status = EntryStatus::Translated;
            e.draft.reset();
            ++taken;
        } else if (e.draft != text) {
            // A draft that already equals the ROM's text is neither rewritten nor counted, so it
            // raises no note.
            e.draft = text;
            ++drafts;
        }
    }
    project.translations_in_rom = false;
    if (from_rom) {
        notes_.push_back(
            "The project was written by an earlier version of this program, which "
            "kept the translations in the working ROM only; they are taken from "
            "there, and the next save writes the project in the current version.");
    }
    if (taken > 0) {
        notes_.push_back(count_of(taken, "entry holds", "entries hold") +
                         " a text the project did not know of (saved without the project, or by "
                         "another program); the project takes " +
                         (taken == 1 ? "it as its translation." : "them as their translations."));
    }
    if (drafts > 0) {
        notes_.push_back(count_of(drafts, "entry of the ROM differs", "entries of the ROM differ") +
                         " from the project's translation (the ROM was saved by another program, "
                         "or is older than the project): the project's translations stay, and "
                         "the ROM's texts are kept as drafts.");
    }
    project_path_ = path;
    project_ = std::move(project);
    saved_project_ = project_;
    // Needs project_ in place, since derive() does nothing without it. The baselines are copied
    // after the merge and this step, so neither counts as a change.
    derive_all();
    saved_entries_ = entries_;
    return Done{};
}

Result<Session> Session::open(const std::string& rom, const std::string& project_option,
                              const Progress& progress) {
    auto session = load(rom, progress);
    if (!session) {
        return session.error();
    }
    auto found = session->find_project(project_option);
    if (!found) {
        return found.error();
    }
    // Without a project file the session works on the ROM alone; a project that is found but
    // cannot be opened fails the whole call.
    if (*found) {
        if (auto opened = session->open_project(**found); !opened) {
            return opened.error();
        }
    }
    return session;
}

std::string Session::text(std::size_t index) const {
    if (project_) {
        return project_->entries.at(index).text();
    }
    return latin1_to_utf8(entries_.at(index).text);
}

std::size_t Session::unencodable_count() const {
    std::size_t n = 0;
    for (const auto& u : unencodable_) {
        n += u ? 1 : 0;
    }
    return n;
}

EntryState Session::state(std::size_t index) const {
    if (project_) {
        return stored_state(project_->entries.at(index));
    }
    return {entries_.at(index), std::nullopt};
}

Result<Entry> Session::working_of(const EntryState& state) const {
    // Only the project case can fail. Nothing in the session is altered, so a state can be tried
    // before it is applied.
    if (project_ && state.stored) {
        return working_entry(*state.stored, project_->chars);
    }
    return state.entry;
}

EntryState Session::stored_state(const ProjectEntry& e) const {
    // The entry half stays empty, because it can be derived again from the stored half.
    return {Entry{}, e};
}

bool Session::changed(std::size_t index) const {
    // An entry whose new text cannot be encoded keeps its old working entry, so this test may see
    // no difference; the comparison of stored entries further down catches it.
    if (!same_content(entries_.at(index), saved_entries_.at(index))) {
        return true;
    }
    return project_ && project_->entries.at(index) != saved_project_->entries.at(index);
}

std::size_t Session::changed_count() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        n += changed(i) ? 1 : 0;
    }
    return n;
}

bool Session::project_modified() const {
    // saved_project_ is set together with project_, so testing the one covers both.
    return project_ && (*project_ != *saved_project_);
}

bool Session::modified() const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!same_content(entries_[i], saved_entries_[i])) {
            return true;
        }
    }
    return project_modified();
}

void Session::derive(std::size_t index) {
    if (!project_) {
        return;
    }
    auto working = working_entry(project_->entries[index], project_->chars);
    if (working) {
        entries_[index] = std::move(*working);
        unencodable_[index].reset();
    } else {
        // entries_[index] keeps its previous content here, while the project holds the new state.
        // A later successful derivation clears the slot.
        unencodable_[index] = std::move(working.error());
    }
}

void Session::derive_all() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        derive(i);
    }
}

void Session::set_state(std::size_t index, const EntryState& state) {
    if (project_) {
        // In a project a state without a stored half is ignored rather than written over the
        // working entry.
        if (state.stored) {
            project_->entries.at(index) = *state.stored;
            derive(index);
        }
        return;
    }
    entries_.at(index) = state.entry;
}

void Session::redo(const Edit& edit) {
    // The map goes first, because set_state() derives each entry with the map in force.
    if (edit.chars && project_) {
        project_->chars = edit.chars->second;
    }
    if (edit.glossary && project_) {
        project_->glossary = edit.glossary->second;
    }
    for (const EntryChange& c : edit.entries) {
        set_state(c.index, c.after);
    }
    // A changed map can alter entries the edit does not list, or make them encodable or not, so
    // all are derived again.
    if (edit.chars) {
        derive_all();
    }
}

void Session::undo(const Edit& edit) {
    if (edit.chars && project_) {
        project_->chars = edit.chars->first;
    }
    if (edit.glossary && project_) {
        project_->glossary = edit.glossary->first;
    }
    // Backwards, in case an index occurs twice: with A to B and then B to C, this order ends at A,
    // while the forward order would end at B.
    for (auto c = edit.entries.rbegin(); c != edit.entries.rend(); ++c) {
        set_state(c->index, c->before);
    }
    if (edit.chars) {
        derive_all();
    }
}

void Session::set_note(std::size_t index, std::string note) {
    // Notes exist only in a project; without one the text is dropped.
    if (project_) {
        project_->entries.at(index).note = std::move(note);
    }
}

void Session::set_team(ProjectTeam team) {
    if (project_) {
        project_->team = std::move(team);
    }
}

}  // namespace mf
