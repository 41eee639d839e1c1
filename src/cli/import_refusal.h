#pragma once

#include <string>
#include <string_view>

#include "common/result.h"

namespace mf::cli {

// "cannot VERB "FILE": ..." with every problem of an import's refusal (its
// details), one a line (at most twenty, then how many more), and, when
// `offer_force`, what --force would do.
std::string import_refusal(std::string_view verb, const std::string& file, const Error& refusal,
                           bool offer_force = true);

}  // namespace mf::cli
