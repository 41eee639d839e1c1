#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "translate/script_import.h"

namespace mf::cli {

// "cannot VERB "FILE": ..." with every problem of check_import, one a line
// (at most twenty, then how many more), and, when `offer_force`, what
// --force would do.
std::string import_refusal(std::string_view verb, const std::string& file,
                           const std::vector<ImportProblem>& problems, bool offer_force = true);

}  // namespace mf::cli
