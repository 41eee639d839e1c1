#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/same_file.h"
#include "patch/patch_file.h"

namespace mf::cli {

int run_patch(const PatchArgs& args, std::ostream& out, std::ostream& err) {
    if (!patch_format_for_path(args.out)) {
        return usage_fail(
            err, "OUT " + in_quotes(args.out) + " names no patch format: end it in .ips or .bps");
    }
    for (const std::string* input : {&args.original, &args.modified}) {
        if (same_file(args.out, *input)) {
            return usage_fail(err, "OUT " + in_quotes(args.out) + " is the input " +
                                       in_quotes(*input) +
                                       " itself: name a new file for the patch");
        }
    }
    auto report = create_patch_file(args.original, args.modified, args.out);
    if (!report) {
        const Error& e = report.error();
        if (!e.path.empty()) {
            return fail(err, nothing_written(e));
        }
        return fail(err, "cannot write the patch " + in_quotes(args.out) + ": " + error_text(e) +
                             "; nothing was written");
    }
    out << "Wrote the " << patch_format_name(report->format) << " patch " << in_quotes(args.out)
        << " (" << with_thousands(report->patch_size) << " bytes) from " << in_quotes(args.original)
        << " to " << in_quotes(args.modified) << '\n';
    return kExitOk;
}

}  // namespace mf::cli
