#pragma once

#include <ostream>
#include <span>
#include <string>

#include "rom/loader.h"
#include "table/row.h"

namespace mf::cli {

// Where and how a command that changes the script saves it.
struct SaveTarget {
    std::string rom;
    std::string output;  // empty: save into `rom`
    bool fix_checksum = false;
};

// Saves `rows` as Save ROM does: into `target.output` (a copy of the ROM
// with the two regions rewritten) when given, else into the ROM, at the
// offsets where `loaded` found the script. Prints what was written on
// `out`, or why not (naming `source`, where the rows came from) on `err`.
int save_rows(const SaveTarget& target, std::span<const Row> rows, LoadedRom& loaded,
              const std::string& source, std::ostream& out, std::ostream& err);

}  // namespace mf::cli
