#pragma once

#include <span>
#include <vector>

#include "edit/glossary.h"
#include "edit/lint.h"
#include "table/entry.h"

namespace mf {

// What a translation project knows of one entry beyond its text.
struct TranslationMark {
    bool translated = false;    // translated or waiting for review
    bool tags_checked = false;  // a person has checked its tags: their check is skipped
};

// The problems of one translated entry against its original, beyond what
// lint finds: the control tags (pause, text speed, animation, portrait
// and colour changes) must be the original's, in its order and with its
// arguments, unless `tags_checked`; the portrait and the colour must be
// the original's; every glossary term the original holds needs its
// rendering. A translation that cannot be encoded is compared only by its
// cells (lint says why it cannot).
std::vector<Problem> check_translation(const Entry& original, const Entry& translation,
                                       bool tags_checked, std::span<const GlossaryTerm> glossary);

// Lint of every entry and, for each translated one, check_translation and
// whether another translated entry with the same original text translates
// it another way. `originals`, `entries` and `marks` go by entry, in the
// same order. Entries without a problem are left out, as lint leaves them.
ScriptLint check_translations(std::span<const Entry> originals, std::span<const Entry> entries,
                              std::span<const TranslationMark> marks,
                              std::span<const GlossaryTerm> glossary);

}  // namespace mf
