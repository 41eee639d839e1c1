/*
 * Prints a ROM's script as JSON. Load warnings go to `err`, so `out` carries nothing but the JSON.
 */
#include "cli/commands.h"
#include "cli/json_script.h"
#include "cli/load_warnings.h"
#include "cli/messages.h"

namespace mf::cli {

int run_dump(const std::string& rom, std::ostream& out, std::ostream& err) {
    auto loaded = load_with_warnings(rom, err);
    if (!loaded) {
        return fail(err, loaded.error());
    }
    out << script_to_json(loaded->entries);
    return kExitOk;
}

}  // namespace mf::cli
