/*
 * Adds a path option that refuses an empty value: to CLI11 an empty string from a validator means
 * success, another is the error text.
 */
#include "cli/command.h"

namespace mf::cli {

CLI::Option* add_path(CLI::App* command, const std::string& name, std::string& value,
                      const std::string& help) {
    static const CLI::Validator kNonEmpty(
        [](std::string& path) {
            return path.empty() ? std::string("an empty path names no file") : std::string();
        },
        "PATH");
    return command->add_option(name, value, help)->check(kNonEmpty);
}

}  // namespace mf::cli
