// The steps a person takes: planned against the session as it is, so
// that a refusal changes nothing, and done or taken back as a whole.

#include "common/latin1.h"
#include "common/number_text.h"
#include "common/quoted.h"
#include "session/session.h"
#include "table/entry_codec.h"
#include "table/typed_entry.h"
#include "translate/working_entry.h"

namespace mf {
namespace {

// Why the entry cannot be written as game bytes: what the encoder or the
// typed-text rule refuses, naming the entry.
std::optional<Error> refuse_entry(const Entry& entry, const Entry& saved) {
    // The typed-text rule is asked first, so its refusal wins when the encoder would refuse too.
    // The encoded bytes are dropped: only whether encoding succeeds counts here.
    if (auto refused = refuse_typed_entry(entry, saved)) {
        return refused;
    }
    if (auto encoded = encode_entry(entry); !encoded) {
        return encoded.error();
    }
    return std::nullopt;
}

// A text a ROM without a project can hold: 8-bit, every character below
// U+0100.
Result<std::string> rom_text(std::string_view utf8) {
    std::size_t bad = 0;
    if (auto latin1 = utf8_to_latin1(utf8, &bad)) {
        return std::move(*latin1);
    }
    // The failing place is a byte offset, while the message counts characters from 1. Each byte
    // before it adds one unless it is a UTF-8 continuation byte (10xxxxxx): in "é" followed by an
    // arrow, bad is 2, C3 counts and A9 does not, so the arrow is character 2.
    std::size_t character = 1;
    for (std::size_t k = 0; k < bad; ++k) {
        character += (static_cast<unsigned char>(utf8[k]) & 0xC0) == 0x80 ? 0 : 1;
    }
    const auto c = utf8_char_at(utf8, bad);
    return make_error(ErrorKind::EncodeFailed,
                      (c ? describe_character(c->code_point) : std::string("a byte")) +
                          " at character " + std::to_string(character) +
                          " is a character this ROM's texts cannot hold; a translation "
                          "project's character map can spell it in the game's characters");
}

}  // namespace

// Nothing in the session changes here; the Edit holds the state before and after, so that it can
// be done and taken back. An empty Edit means there is no step to take. The index counts from 0,
// but errors name the entry from 1.
Result<Edit> Session::plan_apply(std::size_t index, const EditorInput& input) const {
    const std::size_t number = index + 1;
    if (!project_) {
        auto text = rom_text(input.text);
        if (!text) {
            return entry_error(text.error().kind, number, text.error().message);
        }
        const Entry& now = entries_.at(index);
        const Entry applied =
            entry_from_editor(now, {input.portrait, input.coloured, std::move(*text)});
        if (applied == now) {
            return Edit{};
        }
        if (auto refused = refuse_entry(applied, saved_entries_.at(index))) {
            refused->entry = number;
            return *refused;
        }
        return Edit{{{index, {now, std::nullopt}, {applied, std::nullopt}}}, {}, {}};
    }
    const ProjectEntry& now = project_->entries.at(index);
    // The editor's rule for the "Coloured" box, on the translation's cells.
    Entry cells = now.original;
    // The translation's own portrait and colour replace the original's, so that the editor's rule
    // starts from them. The text is passed empty because only the portrait and colour are read
    // back.
    cells.portrait = now.portrait;
    cells.colour = now.colour;
    const Entry applied_cells = entry_from_editor(cells, {input.portrait, input.coloured, {}});
    ProjectEntry after = now;
    after.portrait = applied_cells.portrait;
    after.colour = applied_cells.colour;
    const std::string original = latin1_to_utf8(now.original.text);
    const bool same_text = input.text == now.text();
    const bool same_cells = after.portrait == now.portrait && after.colour == now.colour;
    if (same_text && same_cells) {
        return Edit{};
    }
    // An untranslated entry applied as its original stays untranslated
    // unless its portrait or colour changed; any other text is the
    // translation now.
    if (!now.translation && input.text == original && same_cells) {
        return Edit{};
    }
    // Set even when only the portrait or colour changed, so an untranslated entry then takes the
    // text in the editor as its translation.
    after.translation = input.text;
    // New text makes the entry Translated whatever its status was, and drops the draft. With the
    // text unchanged, status and draft stay, except that Untranslated becomes Translated, as the
    // entry has a translation now.
    if (!same_text) {
        after.status = EntryStatus::Translated;
        after.draft.reset();
    } else if (after.status == EntryStatus::Untranslated) {
        after.status = EntryStatus::Translated;
    }
    auto working = working_entry(after, project_->chars);
    if (!working) {
        return working.error();
    }
    // In a project the typed-text rule is given the original to go by, not the saved entry as it
    // is without one.
    if (auto refused = refuse_entry(*working, now.original)) {
        refused->entry = number;
        return *refused;
    }
    return Edit{{{index, stored_state(now), stored_state(after)}}, {}, {}};
}

Edit Session::plan_marks(std::size_t index, EntryStatus status, bool checked) const {
    if (!project_) {
        return {};
    }
    const ProjectEntry& now = project_->entries.at(index);
    // A project of one copied entry lets set_status apply its own rules without touching the
    // session; the entry is number 1 there. The checked mark is written afterwards, so the
    // caller's value holds whatever set_status did to it.
    Project probe;
    probe.entries.push_back(now);
    [[maybe_unused]] const auto set = probe.set_status(1, status);
    ProjectEntry after = probe.entries.front();
    after.checked = checked;
    if (after == now) {
        return {};
    }
    return Edit{{{index, stored_state(now), stored_state(after)}}, {}, {}};
}

// The list is taken whole or not at all: the loop goes on after a refusal to gather the others,
// and a single one discards the steps already planned. Each pair is judged against the session as
// it stands, not against the pairs before it.
Result<Edit> Session::plan_texts(
    const std::vector<std::pair<std::size_t, std::string>>& texts) const {
    Edit edit;
    Error refusal = make_error(ErrorKind::EncodeFailed, "");
    for (const auto& [index, text] : texts) {
        const std::size_t number = index + 1;
        if (project_) {
            const ProjectEntry& now = project_->entries.at(index);
            if (!now.translation) {
                refusal.details.push_back(entry_error(
                    ErrorKind::BadInput, number,
                    "has no translation yet; its original is changed only by Apply or an "
                    "import"));
                continue;
            }
            if (*now.translation == text) {
                continue;
            }
            // Only the translation is replaced; status, draft and checked mark carry over, where
            // plan_apply would set Translated and drop the draft.
            ProjectEntry after = now;
            after.translation = text;
            auto working = working_entry(after, project_->chars);
            std::optional<Error> refused;
            if (!working) {
                refused = working.error();
            } else {
                refused = refuse_entry(*working, now.original);
            }
            if (refused) {
                refused->entry = number;
                refusal.details.push_back(std::move(*refused));
                continue;
            }
            edit.entries.push_back({index, stored_state(now), stored_state(after)});
            continue;
        }
        auto latin1 = rom_text(text);
        if (!latin1) {
            refusal.details.push_back(
                entry_error(latin1.error().kind, number, latin1.error().message));
            continue;
        }
        const Entry& now = entries_.at(index);
        if (now.text == *latin1) {
            continue;
        }
        Entry after = now;
        after.text = std::move(*latin1);
        if (auto refused = refuse_entry(after, saved_entries_.at(index))) {
            refused->entry = number;
            refusal.details.push_back(std::move(*refused));
            continue;
        }
        edit.entries.push_back({index, {now, std::nullopt}, {after, std::nullopt}});
    }
    if (!refusal.details.empty()) {
        // A single refusal is returned as it is. With two, the message reads "2 entries cannot be
        // changed so" and the details hold both.
        if (refusal.details.size() == 1) {
            return refusal.details.front();
        }
        refusal.message = with_thousands(refusal.details.size()) + " entries cannot be changed so";
        return refusal;
    }
    return edit;
}

Result<Edit> Session::plan_add_term(GlossaryTerm term) const {
    if (!project_) {
        return make_error(ErrorKind::BadInput, "a glossary belongs to a translation project");
    }
    // The term is added to a copy of the glossary, so a refusal by add_term leaves the session's
    // own untouched. The step keeps the whole glossary before and after, not the single term.
    Project probe;
    probe.glossary = project_->glossary;
    if (auto added = probe.add_term(std::move(term)); !added) {
        return added.error();
    }
    if (probe.glossary == project_->glossary) {
        return Edit{};
    }
    Edit edit;
    edit.glossary.emplace(project_->glossary, std::move(probe.glossary));
    return edit;
}

Edit Session::plan_remove_term(std::string_view term) const {
    if (!project_) {
        return {};
    }
    Project probe;
    probe.glossary = project_->glossary;
    if (!probe.remove_term(term)) {
        return {};
    }
    Edit edit;
    edit.glossary.emplace(project_->glossary, std::move(probe.glossary));
    return edit;
}

// The whole map is swapped as one step. No entry is tried against the new map here; save_to
// refuses while unencodable_ lists an entry.
Edit Session::plan_chars(CharMap chars) const {
    if (!project_ || chars == project_->chars) {
        return {};
    }
    Edit edit;
    edit.chars.emplace(project_->chars, std::move(chars));
    return edit;
}

Result<Edit> Session::plan_set_char(CharMapping mapping) const {
    if (!project_) {
        return make_error(ErrorKind::BadInput, "a character map belongs to a translation project");
    }
    CharMap chars = project_->chars;
    if (auto set = chars.set(std::move(mapping)); !set) {
        return set.error();
    }
    return plan_chars(std::move(chars));
}

Edit Session::plan_remove_char(std::string_view from) const {
    if (!project_) {
        return {};
    }
    CharMap chars = project_->chars;
    if (!chars.remove(from)) {
        return {};
    }
    return plan_chars(std::move(chars));
}

}  // namespace mf
