#pragma once

#include <vector>

#include "cli/command.h"

namespace mf::cli {

// "project" and its subcommands, "check" and "build", added to `app`. The
// commands hold their own arguments.
std::vector<Command> translation_commands(CLI::App& app);

}  // namespace mf::cli
