/*
 * Loads a ROM and writes up to two warnings about its identity to err; a failed load returns its
 * error without any warning.
 */
#include "cli/load_warnings.h"

#include "cli/messages.h"
#include "common/latin1.h"
#include "rom/rom_identity.h"

namespace mf::cli {

Result<LoadedRom> load_with_warnings(const std::string& path, std::ostream& err,
                                     const LoadOptions& options) {
    auto loaded = load_rom(path, {}, options);
    if (!loaded) {
        return loaded.error();
    }
    // An empty text means there is nothing to warn of.
    for (const std::string& warning :
         {shift_status(loaded->identity), pointer_warning(loaded->identity)}) {
        if (!warning.empty()) {
            warn(err, path, latin1_to_utf8(warning));
        }
    }
    return loaded;
}

}  // namespace mf::cli
