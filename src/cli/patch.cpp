/*
 * Creates a patch file that leads from an original ROM to a modified one. run_patch first refuses
 * an output name with no known patch format or one that is itself an input, and then looks for a
 * project belonging to the modified ROM. With a project, the work goes to release_patch, which
 * verifies the original and also writes notes; without one, create_patch_file compares the two
 * files as they are.
 */
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/same_file.h"
#include "cli/session_open.h"
#include "common/file_io.h"
#include "patch/patch_file.h"
#include "translate/original_rom.h"
#include "translate/project_json.h"
#include "translate/release_patch.h"

namespace mf::cli {
namespace {

// In a project: from the verified original to the working ROM with its
// checksum fixed, and the notes beside the patch.
int release_patch(const PatchArgs& args, const ProjectFile& project, std::ostream& out,
                  std::ostream& err) {
    // The path of the notes is derived from OUT, so the check of OUT in run_patch does not cover
    // it. It is compared with both inputs here, before anything is read or written.
    if (same_file(release_notes_path(args.out), args.original) ||
        same_file(release_notes_path(args.out), args.modified)) {
        return usage_fail(err, "the notes " + in_quotes(release_notes_path(args.out)) +
                                   " would write over an input: name another patch");
    }
    auto original = read_whole_file(args.original);
    if (!original) {
        return fail(err, original.error());
    }
    // A wrong original ends the command here, before the working ROM is read and before a patch
    // exists.
    if (auto verified = verify_original(project.project, *original, args.original); !verified) {
        return fail(err, nothing_written(verified.error()));
    }
    auto working = read_whole_file(args.modified);
    if (!working) {
        return fail(err, working.error());
    }
    // The working bytes are moved away and must not be used below; sizes, CRC32 and the checksum
    // flag for the message all come from the report.
    auto report = write_release_patch(project.project, *original, std::move(*working), args.out);
    if (!report) {
        return fail(err, nothing_written(report.error()));
    }
    out << "Wrote the " << patch_format_name(report->format) << " patch " << in_quotes(args.out)
        << " (" << with_thousands(report->patch_size) << " bytes) from " << in_quotes(args.original)
        << " to " << in_quotes(args.modified)
        << (report->checksum_fixed ? " with its checksum fixed" : "") << '\n'
        << "Wrote " << in_quotes(report->notes_path) << ": the patched ROM has "
        << with_thousands(report->result_size) << " bytes, CRC32 " << crc32_text(report->result_crc)
        << '\n';
    return kExitOk;
}

}  // namespace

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
    auto found = find_project_file(args.modified, args.project);
    if (!found) {
        return fail(err, found.error());
    }
    // The result has two layers: a failed search was handled above, while an empty value here
    // means that there is no project, which is no error and leads to the plain patch.
    if (*found) {
        auto project = read_project(**found);
        if (!project) {
            return fail(err, project.error());
        }
        return release_patch(args, ProjectFile{**found, std::move(*project)}, out, err);
    }
    auto report = create_patch_file(args.original, args.modified, args.out);
    if (!report) {
        const Error& e = report.error();
        // An error that carries a path goes out as it is; one without a path gets the name of the
        // patch put in front, so that the message still names a file.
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
