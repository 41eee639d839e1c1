#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string>

#include "rom/loader.h"
#include "table/entry.h"

namespace mf::cli {

// Where and how a command that changes the script saves it.
struct SaveTarget {
    std::string rom;
    std::string output;  // empty: save into `rom`
    bool fix_checksum = false;
};

// Saves `entries` as Save ROM does: into `target.output` (a copy of the ROM
// with the two regions rewritten) when given, else into the ROM, at the
// offsets where `loaded` found the script. Prints how many entries of
// `source` (the file they came from) were written, `taken` of them, on
// `out`, or why not on `err`.
int save_rows(const SaveTarget& target, std::span<const Entry> entries, std::size_t taken,
              LoadedRom& loaded, const std::string& source, std::ostream& out, std::ostream& err,
              std::string_view more_hint = {});

}  // namespace mf::cli
