#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <ostream>
#include <string>

namespace mf::cli {

// A subcommand and what runs it once CLI11 has filled its arguments.
struct Command {
    CLI::App* app;
    std::function<int(std::ostream&, std::ostream&)> run;
};

// An option or argument that names a file; a path given as "" (an unset
// shell variable, most often) is a usage error, never "here" or the ROM.
CLI::Option* add_path(CLI::App* command, const std::string& name, std::string& value,
                      const std::string& help);

}  // namespace mf::cli
