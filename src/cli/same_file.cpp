/*
 * Asks the filesystem whether two paths lead to the same file; an error, reported through the
 * error code instead of an exception, counts as no.
 */
#include "cli/same_file.h"

#include <filesystem>

namespace mf::cli {

bool same_file(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace mf::cli
