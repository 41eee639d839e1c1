#pragma once

#include <ostream>
#include <string>

#include "common/result.h"
#include "rom/loader.h"

namespace mf::cli {

// load_rom, then on `err` what the person should know about the file: that
// the script was found 512 bytes off, and that its pointer table does not
// fit the strings (or that it is likely no ROM of this game at all). These
// are warnings; the command goes on.
Result<LoadedRom> load_with_warnings(const std::string& path, std::ostream& err,
                                     const LoadOptions& options = {});

}  // namespace mf::cli
