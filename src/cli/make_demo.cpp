/*
 * Writes the demo ROM to the given path, warns about other names of the file and confirms on out,
 * or reports the failure.
 */
#include "cli/commands.h"
#include "cli/messages.h"
#include "rom/demo_rom.h"

namespace mf::cli {

int run_make_demo(const std::string& path, std::ostream& out, std::ostream& err) {
    auto written = write_demo_rom(path);
    if (!written) {
        return fail(err, nothing_written(written.error()));
    }
    warn_other_names(err, path, *written);
    out << "Wrote the demo ROM to " << in_quotes(path) << '\n';
    return kExitOk;
}

}  // namespace mf::cli
