/*
 * Turns a script file into a release patch with notes beside it, and reports both. The names are
 * checked first, as usage errors that cost no reading. Then the project, the original ROM and the
 * script are loaded, in that order because the search for the original takes the loaded project.
 * build_release does the import and the writing in one call, and what follows only words its
 * result.
 */
#include "cli/commands.h"
#include "cli/import_refusal.h"
#include "cli/messages.h"
#include "cli/same_file.h"
#include "cli/session_open.h"
#include "patch/patch_file.h"
#include "translate/original_rom.h"
#include "translate/project_json.h"
#include "translate/release_patch.h"
#include "translate/script_file.h"

namespace mf::cli {

int run_build(const BuildArgs& args, std::ostream& out, std::ostream& err) {
    if (!script_format(args.file)) {
        return usage_fail(err, "FILE " + in_quotes(args.file) +
                                   " names no script file format: end it in .po or .csv");
    }
    if (!patch_format_for_path(args.output)) {
        return usage_fail(err, "--output " + in_quotes(args.output) +
                                   " names no patch format: end it in .bps or .ips");
    }
    // The build writes two files, the patch and the notes whose name is derived from it, so each
    // input is compared with both names.
    for (const std::string* input : {&args.file, &args.project, &args.original}) {
        if (same_file(args.output, *input) || same_file(release_notes_path(args.output), *input)) {
            return usage_fail(err, "--output " + in_quotes(args.output) + " would write over " +
                                       in_quotes(*input) + ": name a new file for the patch");
        }
    }
    auto project = named_project(args.project);
    if (!project) {
        return fail(err, project.error());
    }
    auto original = load_original_rom(project->project, project->path, args.original);
    if (!original) {
        return fail(err, original.error());
    }
    auto file = read_script(args.file);
    if (!file) {
        return fail(err, nothing_written(file.error()));
    }
    const ImportOptions options{.use_fuzzy = args.fuzzy};
    auto built = build_release(project->project, *original, *file, options, args.output);
    if (!built) {
        const Error& e = built.error();
        // A refused import is known only by how its message starts. Whoever rewords that message
        // must change this test too, or the refusal falls through to the plain failure below.
        if (e.message.starts_with("cannot be imported")) {
            return fail(err, import_refusal("build from", args.file, e, false));
        }
        return fail(err, nothing_written(in_file(e, args.file)));
    }
    const ReleaseReport& r = built->release;
    const std::size_t n = built->imported.changed.size();
    out << "Wrote the " << patch_format_name(r.format) << " patch " << in_quotes(args.output)
        << " (" << with_thousands(r.patch_size) << " bytes): " << n
        << (n == 1 ? " translation" : " translations") << " from " << in_quotes(args.file) << '\n';
    // By now the patch is written; drafts do not make the build fail, they are only counted here.
    if (!built->imported.drafts.empty()) {
        const std::size_t f = built->imported.drafts.size();
        out << "Left out " << f << (f == 1 ? " fuzzy translation" : " fuzzy translations")
            << "; --fuzzy takes them\n";
    }
    out << "Wrote " << in_quotes(r.notes_path) << ": the patched ROM has "
        << with_thousands(r.result_size) << " bytes, CRC32 " << crc32_text(r.result_crc) << '\n';
    return kExitOk;
}

}  // namespace mf::cli
