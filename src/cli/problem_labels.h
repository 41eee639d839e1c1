#pragma once

#include <string>

#include "edit/lint.h"

namespace mf::cli {

// The short label a problem is printed under ("overflow", "tag dropped").
const char* problem_label(ProblemKind kind);

// The same as a stable identifier for JSON ("overflow", "tag_dropped").
std::string problem_id(ProblemKind kind);

}  // namespace mf::cli
