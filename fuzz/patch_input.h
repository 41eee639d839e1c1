#pragma once

// What the patch harnesses share: the file a patch is applied to, made
// from one input byte, and the checks on a refusal.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/result.h"

namespace mf::fuzz {

using Bytes = std::vector<std::uint8_t>;

[[noreturn]] inline void fail(const char* harness, const char* what,
                              const std::string& detail = {}) {
    std::fprintf(stderr, "%s: %s %s\n", harness, what, detail.c_str());
    std::abort();
}

// A source of `units` * 64 bytes, none of its eight-byte runs all one
// value. fuzz/make_patch_seeds.py makes the same bytes.
inline Bytes patch_source(std::uint8_t units) {
    Bytes out(std::size_t{units} * 64);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::uint8_t>(i * 131 + (i >> 8) * 17);
    }
    return out;
}

// A refusal must say what it refuses, with one of the kinds a patch has.
inline void check_refusal(const char* harness, const Error& error) {
    if (error.message.empty()) {
        fail(harness, "a refusal without a message");
    }
    if (error.kind != ErrorKind::BadPatch && error.kind != ErrorKind::WrongSource &&
        error.kind != ErrorKind::TooLarge) {
        fail(harness, "a refusal of an unexpected kind:", error.message);
    }
}

}  // namespace mf::fuzz
