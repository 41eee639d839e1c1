/*
 * Applies a patch to a ROM in memory and writes the result to a file of its own. The names are
 * compared before anything is read and the write comes last, so a bad patch or an unreadable input
 * fails before OUT is touched.
 */
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/same_file.h"
#include "common/file_io.h"
#include "patch/patch_file.h"

namespace mf::cli {

int run_apply(const ApplyArgs& args, std::ostream& out, std::ostream& err) {
    // The ROM is never patched in place: a patch that turns out wrong must
    // leave the file it was applied to as it was.
    if (same_file(args.out, args.rom)) {
        return usage_fail(err, "OUT " + in_quotes(args.out) + " is the ROM " + in_quotes(args.rom) +
                                   " itself; apply never patches in place: name a new file");
    }
    // Writing over the patch would destroy an input that may be needed again.
    if (same_file(args.out, args.patch)) {
        return usage_fail(err, "OUT " + in_quotes(args.out) + " is the patch " +
                                   in_quotes(args.patch) + " itself: name a new file");
    }
    auto patch = read_whole_file(args.patch);
    if (!patch) {
        return fail(err, patch.error());
    }
    auto rom = read_whole_file(args.rom);
    if (!rom) {
        return fail(err, rom.error());
    }
    // The ROM's bytes are moved in, so `rom` must not be used after this. The patch stays whole
    // because the closing message reads its format again.
    auto result = apply_patch(*patch, std::move(*rom));
    if (!result) {
        return fail(err, "cannot apply " + in_quotes(args.patch) + " to " + in_quotes(args.rom) +
                             ": " + error_text(result.error()) + "; nothing was written");
    }
    auto written = write_file_atomic(args.out, *result, false);
    if (!written) {
        return fail(err, nothing_written(written.error()));
    }
    warn_other_names(err, args.out, *written);
    // The format is dereferenced without a test, which relies on apply_patch having accepted these
    // same bytes.
    out << "Wrote " << in_quotes(args.out) << " (" << with_thousands(result->size())
        << " bytes): " << in_quotes(args.rom) << " with the "
        << patch_format_name(*detect_patch_format(*patch)) << " patch " << in_quotes(args.patch)
        << '\n';
    return kExitOk;
}

}  // namespace mf::cli
