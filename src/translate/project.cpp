/*
 * Builds a translation project in memory from a loaded ROM and changes it one entry or glossary
 * term at a time. make_project copies each original into an untranslated entry; from then on the
 * setters reach an entry by its number, which starts at 1, and refuse a number outside the script
 * before they index. set_status moves text between an entry's translation and its draft, so that
 * an untranslated entry has no translation and one with another status has one. The rest names
 * statuses, counts progress and checks language codes.
 */
#include "translate/project.h"

#include <algorithm>

#include "common/latin1.h"
#include "patch/crc32.h"
#include "rom/layout.h"
#include "rom/rom_identity.h"

namespace mf {
namespace {

Error no_such_entry(std::size_t number, std::size_t count) {
    return entry_error(ErrorKind::BadInput, number,
                       "there is no such entry; the project has " + std::to_string(count));
}

bool lower(char c) {
    return c >= 'a' && c <= 'z';
}
bool upper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string_view status_name(EntryStatus status) {
    switch (status) {
        case EntryStatus::Translated:
            return "translated";
        case EntryStatus::NeedsReview:
            return "needs review";
        case EntryStatus::Untranslated:
            break;
    }
    return "untranslated";
}

std::optional<EntryStatus> status_named(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        // Only ASCII capitals are folded, by adding 32 ('N' is 78, 'n' is 110), so "Needs-Review"
        // becomes "needs review" and matches status_name.
        c = upper(c) ? static_cast<char>(c + 32) : c == '-' ? ' ' : c;
    }
    for (const EntryStatus s :
         {EntryStatus::Untranslated, EntryStatus::Translated, EntryStatus::NeedsReview}) {
        if (folded == status_name(s)) {
            return s;
        }
    }
    return std::nullopt;
}

std::string ProjectEntry::text() const {
    // A translation that is there but empty is returned as empty; only a missing one falls back to
    // the original, which is Latin-1 and has to be converted.
    return translation ? *translation : latin1_to_utf8(original.text);
}

ProjectEntry untranslated_entry(const Entry& original) {
    ProjectEntry e;
    e.original = original;
    // The translation starts with the original's portrait and colour, so a later difference
    // between the two means that somebody changed it.
    e.portrait = original.portrait;
    e.colour = original.colour;
    return e;
}

const ProjectEntry* Project::entry(std::size_t number) const {
    // The pointer points into `entries` and is no longer valid once that vector grows or is
    // replaced.
    return number >= 1 && number <= entries.size() ? &entries[number - 1] : nullptr;
}

std::vector<Entry> Project::originals() const {
    std::vector<Entry> out;
    out.reserve(entries.size());
    for (const auto& e : entries) {
        out.push_back(e.original);
    }
    return out;
}

Status Project::set_status(std::size_t number, EntryStatus status) {
    if (!entry(number)) {
        return no_such_entry(number, entries.size());
    }
    ProjectEntry& e = entries[number - 1];
    if (status == EntryStatus::Untranslated) {
        // The translation goes into the draft, unless a draft is there
        // already: that is the newer work, and stays.
        if (e.translation && !e.draft) {
            e.draft = std::move(e.translation);
        }
        // Moving the string out leaves the optional holding an emptied string, so it has to be
        // reset for the entry to count as having no translation.
        e.translation.reset();
    } else if (!e.translation) {
        // This runs only without a translation: an entry that has one keeps it, and its draft too,
        // when it goes from translated to needs review or back.
        e.translation = e.draft ? std::move(*e.draft) : latin1_to_utf8(e.original.text);
        e.draft.reset();
    }
    e.status = status;
    return Done{};
}

Status Project::set_note(std::size_t number, std::string note) {
    if (!entry(number)) {
        return no_such_entry(number, entries.size());
    }
    entries[number - 1].note = std::move(note);
    return Done{};
}

Status Project::set_checked(std::size_t number, bool checked) {
    if (!entry(number)) {
        return no_such_entry(number, entries.size());
    }
    entries[number - 1].checked = checked;
    return Done{};
}

Status Project::add_term(GlossaryTerm term) {
    if (term.term.empty() || term.rendering.empty()) {
        return make_error(ErrorKind::BadInput,
                          "a glossary term needs both the term and its rendering");
    }
    // The binary search relies on the glossary being sorted by the bytes of its terms. Inserting
    // at the place it finds keeps that order: "Inn" goes between "Bow" and "Sword".
    const auto at =
        std::lower_bound(glossary.begin(), glossary.end(), term.term,
                         [](const GlossaryTerm& g, const std::string& t) { return g.term < t; });
    if (at != glossary.end() && at->term == term.term) {
        *at = std::move(term);
    } else {
        glossary.insert(at, std::move(term));
    }
    return Done{};
}

bool Project::remove_term(std::string_view term) {
    const auto at = std::find_if(glossary.begin(), glossary.end(),
                                 [&](const GlossaryTerm& g) { return g.term == term; });
    if (at == glossary.end()) {
        return false;
    }
    glossary.erase(at);
    return true;
}

Project make_project(const LoadedRom& original, std::string language, std::string created,
                     std::string original_file) {
    Project project;
    project.language = std::move(language);
    project.created = std::move(created);
    // subspan does not check its range, so the ROM must hold a whole script block from this offset
    // on.
    const auto block = std::span<const std::uint8_t>(original.original)
                           .subspan(script_block_offset(original.identity.shift), kScriptBlockSize);
    // Size and CRC32 are those of the whole ROM, while the block is copied out, so the project
    // does not depend on `original` afterwards.
    project.original_rom = {std::move(original_file),
                            original.original.size(),
                            crc32_of(original.original),
                            {block.begin(), block.end()}};
    project.entries.reserve(original.entries.size());
    for (const Entry& e : original.entries) {
        project.entries.push_back(untranslated_entry(e));
    }
    return project;
}

int ProjectProgress::percent() const {
    const std::size_t total = translated + needs_review + untranslated;
    // Entries that need review count in the total but not as done: 199 translated and 1 to review
    // give 19900 / 200, cut to 99. A script without any text gives 100 and avoids a division by
    // zero.
    return total == 0 ? 100 : static_cast<int>(translated * 100 / total);
}

ProjectProgress project_progress(const Project& project) {
    ProjectProgress p;
    for (const auto& e : project.entries) {
        // Tested before the status, so an entry with an empty original is left out of the
        // percentage whatever its status says.
        if (e.original.text.empty()) {
            ++p.empty;
        } else if (e.status == EntryStatus::Translated) {
            ++p.translated;
        } else if (e.status == EntryStatus::NeedsReview) {
            ++p.needs_review;
        } else {
            ++p.untranslated;
        }
    }
    return p;
}

bool valid_language_code(std::string_view code) {
    std::size_t i = 0;
    while (i < code.size() && lower(code[i])) {
        ++i;
    }
    if (i < 2 || i > 3) {
        return false;
    }
    if (i < code.size() && code[i] == '_') {
        const std::size_t from = ++i;
        while (i < code.size() && (upper(code[i]) || lower(code[i]) || digit(code[i]))) {
            ++i;
        }
        // The part after "_" must fit one of three shapes: "BR", "419" or "Latn". "pt_br" fits
        // none, and neither does the empty part of "pt_"; the size is tested first, so part[0] is
        // not read from an empty part.
        const std::string_view part = code.substr(from, i - from);
        const bool region = part.size() == 2 && upper(part[0]) && upper(part[1]);
        const bool number = part.size() == 3 && std::all_of(part.begin(), part.end(), digit);
        const bool script =
            part.size() == 4 && upper(part[0]) && std::all_of(part.begin() + 1, part.end(), lower);
        if (!region && !number && !script) {
            return false;
        }
    }
    if (i < code.size() && code[i] == '@') {
        const std::size_t from = ++i;
        while (i < code.size() && (lower(code[i]) || digit(code[i]))) {
            ++i;
        }
        if (i == from) {
            return false;
        }
    }
    // Whatever the steps above did not consume makes the code invalid: in "de_DE.UTF-8" the walk
    // stops at the ".", at 5 of 11.
    return i == code.size();
}

}  // namespace mf
