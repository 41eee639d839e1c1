#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mf::test {

struct Outcome {
    int status = -1;  // -1 when the program did not exit by itself
    int signal = 0;   // the signal that ended it, if one did
    std::string out;
    std::string err;
};

// mftext with `args` (without the program name), run in this process.
Outcome mftext(const std::vector<std::string>& args);

// How the built binary is started, besides its arguments.
struct Launch {
    // Where standard output goes (/dev/full, a file on a full disk); a
    // fresh file, read back into Outcome::out, when empty.
    std::string stdout_path;
    // Variables set for the program, or removed where the value is nullopt.
    std::vector<std::pair<std::string, std::optional<std::string>>> env;
    // The folder it runs in; the test's own when empty.
    std::string cwd = {};
};

// A program that hangs is stopped after this long and the run fails; no
// command of a test comes anywhere near it.
inline constexpr unsigned kHangGuardSeconds = 300;

// The same through the built binary, as other tools call it.
Outcome mftext_binary(const std::vector<std::string>& args, const Launch& launch = {});

// The bytes of a file, read in one go (a ROM is megabytes; byte-wise
// stream iteration is slow in unoptimised builds).
std::vector<std::uint8_t> file_bytes(const std::string& path);

// Lines of `text`, without their line ends.
std::vector<std::string> lines_of(const std::string& text);

}  // namespace mf::test
