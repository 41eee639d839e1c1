#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "edit/glossary.h"
#include "edit/lint.h"
#include "table/entry.h"

namespace mf {

// The problems of one translated entry against its original, beyond what
// lint finds: the control tags (pause, text speed, animation, portrait
// and colour changes) must be the original's, in its order and with its
// arguments, unless `tags_checked`; the portrait and the colour must be
// the original's; every glossary term the original holds needs its
// rendering in the translation as written (`written`, UTF-8). `working` is
// the entry as the game gets it (8-bit markup, the character map's work
// done); one that cannot be encoded is compared only by its cells (lint
// says why it cannot).
std::vector<Problem> check_translation(const Entry& original, const Entry& working,
                                       std::string_view written, bool tags_checked,
                                       std::span<const GlossaryTerm> glossary);

}  // namespace mf
