#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mf::test {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// mftext with `args` (without the program name), run in this process.
Outcome mftext(const std::vector<std::string>& args);

// The same through the built binary, as other tools call it.
Outcome mftext_binary(const std::vector<std::string>& args);

// The bytes of a file, read in one go (a ROM is megabytes; byte-wise
// stream iteration is slow in unoptimised builds).
std::vector<std::uint8_t> file_bytes(const std::string& path);

// Lines of `text`, without their line ends.
std::vector<std::string> lines_of(const std::string& text);

}  // namespace mf::test
