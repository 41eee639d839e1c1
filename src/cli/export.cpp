#include <algorithm>

#include "cli/commands.h"
#include "cli/load_warnings.h"
#include "cli/messages.h"
#include "cli/same_file.h"
#include "translate/script_file.h"

namespace mf::cli {

int run_export(const ExportArgs& args, std::ostream& out, std::ostream& err) {
    const auto format = script_format(args.out);
    if (!format) {
        return usage_fail(err, "OUT " + in_quotes(args.out) +
                                   " names no script file format: end it in .po or .csv");
    }
    if (same_file(args.out, args.rom)) {
        return usage_fail(err, "OUT " + in_quotes(args.out) + " is the ROM " + in_quotes(args.rom) +
                                   "; name a new file for the script");
    }
    auto loaded = load_with_warnings(args.rom, err);
    if (!loaded) {
        return fail(err, loaded.error());
    }
    const auto& rows = loaded->entries;
    auto exported = export_script(args.out, rows);
    if (!exported) {
        return fail(err, nothing_written(exported.error()));
    }
    // A PO file has no message for an empty text: its place is the header's.
    const auto empty =
        format == ScriptFormat::Po
            ? static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(),
                                                     [](const Entry& e) { return e.text.empty(); }))
            : 0;
    const std::size_t written = rows.size() - empty;
    out << "Wrote " << written << (written == 1 ? " entry" : " entries") << " to "
        << in_quotes(args.out);
    if (empty > 0) {
        out << " (" << empty << (empty == 1 ? " empty entry" : " empty entries") << " left out)";
    }
    out << '\n';
    return kExitOk;
}

}  // namespace mf::cli
