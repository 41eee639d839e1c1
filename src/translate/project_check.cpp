/*
 * Collects the problems of a project's entries into one lint result. check_project first makes the
 * working script, the entries as the ROM would hold them, and then walks it in step with the
 * project's entries. A translation the encoder refused is reported with that refusal; another goes
 * through the lint, the character check on the text as written, and the comparison with its
 * original. Translations that differ for the same original are found beforehand in one pass over
 * the project. Entries without problems are left out of the result.
 */
#include "translate/project_check.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "codec/char_table.h"
#include "codec/encoder.h"
#include "common/latin1.h"
#include "common/quoted.h"
#include "edit/game_layout.h"
#include "edit/script_size.h"
#include "edit/translation_check.h"
#include "rom/layout.h"
#include "translate/starting_char_map.h"
#include "translate/working_entry.h"

namespace mf {
namespace {

std::size_t character_number(std::string_view text, std::size_t at) {
    std::size_t n = 1;
    for (std::size_t k = 0; k < at && k < text.size(); ++k) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and add nothing. In "aéb" the "b"
        // is at byte 3 but is character 3, since the "é" takes two bytes and counts once.
        n += (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80 ? 0 : 1;
    }
    return n;
}

// For each entry with a translation whose original another translated
// entry shares with another translation: the number of the first such.
std::vector<std::size_t> differing_twins(const Project& project) {
    // The keys are views of the originals inside `project`, so the project must not change while
    // the map is in use.
    std::unordered_map<std::string_view, std::vector<std::size_t>> by_original;
    for (std::size_t i = 0; i < project.entries.size(); ++i) {
        const ProjectEntry& e = project.entries[i];
        if (e.translation && !e.original.text.empty()) {
            by_original[e.original.text].push_back(i);
        }
    }
    // 0 stands for no twin, which is free because the numbers stored here start at 1.
    std::vector<std::size_t> twin(project.entries.size(), 0);
    for (const auto& [text, group] : by_original) {
        // The first two different translations name each other; the rest
        // name one of them.
        const std::size_t first = group.front();
        // Say entries 3, 7 and 9 share an original and are translated A, A and B. The first is 3
        // and the other is 9, so 3 and 7 name 9, and 9 names 3.
        const auto other = std::find_if(group.begin(), group.end(), [&](std::size_t j) {
            return project.entries[j].translation != project.entries[first].translation;
        });
        if (other == group.end()) {
            continue;
        }
        for (const std::size_t i : group) {
            const bool same_as_first =
                project.entries[i].translation == project.entries[first].translation;
            twin[i] = (same_as_first ? *other : first) + 1;
        }
    }
    return twin;
}

}  // namespace

std::vector<Problem> unmapped_character_problems(const ProjectEntry& entry, const CharMap& map,
                                                 std::string_view language) {
    std::vector<Problem> out;
    if (!entry.translation) {
        return out;
    }
    const std::string& written = *entry.translation;
    // Besides the mapped text this gives, for its positions, the range of `written` each came
    // from, which is what lets a problem quote what the translator typed.
    const MappedText mapped = map_translation(written, map);
    std::vector<StrayCharacter> strays;
    if (!mapped.ok() || !encode_body(mapped.text, &strays)) {
        return out;  // cannot be encoded at all: said as such
    }
    // The parentheses and colon of a mistyped tag are said with the tag.
    const std::vector<Range> mistyped = mistyped_tags(written);
    auto in_mistyped = [&](std::size_t at) {
        return std::any_of(mistyped.begin(), mistyped.end(),
                           [&](const Range& r) { return at >= r.start && at < r.end(); });
    };
    std::map<std::string, std::pair<std::size_t, std::uint8_t>> seen;  // first place, byte
    for (const StrayCharacter& s : strays) {
        const auto [from, to] = mapped.source.at(s.position);
        if (!in_mistyped(from)) {
            // try_emplace keeps the place already stored, so a character that occurs ten times is
            // reported once. The map also puts the problems in order of the characters' bytes, not
            // of their places in the text.
            seen.try_emplace(written.substr(from, to - from), from, s.byte);
        }
    }
    for (const auto& [character, place] : seen) {
        const auto [at, byte] = place;
        const auto glyph = shown_glyph(byte);
        const std::string shows = is_glyph_byte(byte)
                                      ? "the game shows " + mf::quoted(glyph) + " for it"
                                      : "the game has no glyph at all for the byte written";
        // Not every character has a suggestion; without one the message gives general advice
        // instead of a mapping to copy.
        const auto suggestion = suggested_mapping(character, language);
        const std::string fix =
            suggestion ? "a mapping " + mf::quoted(character) + " \xE2\x86\x92 " +
                             mf::quoted(latin1_to_utf8(target_markup(*suggestion))) +
                             " in the character map spells it in the game's characters"
                       : "a mapping of " + mf::quoted(character) +
                             " in the character map (to a spelling, or to a byte with a glyph "
                             "drawn for it) fixes it";
        out.push_back({ProblemKind::NoGlyph, mf::quoted(character) + " (first at character " +
                                                 std::to_string(character_number(written, at)) +
                                                 ") has no glyph in the game and no mapping; " +
                                                 shows + "; " + fix});
    }
    return out;
}

ScriptLint check_project(const Project& project, const ProjectCheckOptions& options) {
    const WorkingScript working = working_script(project);
    const auto twins = differing_twins(project);
    // The pointers lead into working.refused, so `working` has to stay unchanged for as long as
    // they are used. A refusal without an entry number is filed under 0, which entries numbered
    // from 1 do not look up.
    std::unordered_map<std::size_t, const Error*> refused;
    for (const Error& e : working.refused) {
        refused[e.entry.value_or(0)] = &e;
    }
    ScriptLint lint;
    for (std::size_t i = 0; i < project.entries.size(); ++i) {
        const ProjectEntry& entry = project.entries[i];
        const Entry& rom = working.entries[i];
        const std::size_t number = entry.original.number;
        // Counted before any check and for untranslated entries as well, since their originals
        // take up room in the script too. An entry without an encoded size adds nothing.
        if (const auto size = encoded_size(rom)) {
            lint.used += *size;
        }
        std::vector<Problem> problems;
        if (entry.translation) {
            if (const auto it = refused.find(number); it != refused.end()) {
                problems.push_back({ProblemKind::CannotEncode, it->second->message});
            } else {
                for (Problem& p : lint_entry(rom)) {
                    // The lint's own NoGlyph problems are dropped because
                    // unmapped_character_problems reports that kind below, in terms of the text as
                    // written and with a remedy; keeping both would say it twice.
                    if (p.kind != ProblemKind::NoGlyph) {
                        problems.push_back(std::move(p));
                    }
                }
                auto chars = unmapped_character_problems(entry, project.chars, project.language);
                problems.insert(problems.begin(), chars.begin(), chars.end());
                auto more = check_translation(entry.original, rom, *entry.translation,
                                              entry.checked, project.glossary);
                problems.insert(problems.end(), more.begin(), more.end());
            }
            // Outside the refusal branch, so a translation that cannot be encoded is still
            // compared with its twins. `j` is a number from 1, hence the j - 1 below.
            if (const std::size_t j = twins[i]) {
                problems.push_back(
                    {ProblemKind::Inconsistent,
                     "entry " + std::to_string(j) + " has the same original, translated as " +
                         mf::quoted(project.entries[j - 1].translation.value_or(""))});
            }
        } else if (options.originals) {
            problems = lint_entry(entry.original);
        }
        if (!problems.empty()) {
            lint.entries.push_back({number, std::move(problems)});
        }
    }
    // Either limit is enough: too many bytes, or too many strings even if they are short. A script
    // of exactly kScriptBlockSize bytes still fits.
    lint.too_long = lint.used > kScriptBlockSize || project.entries.size() > kMaxStrings;
    return lint;
}

}  // namespace mf
