/*
 * Starts a translation project from an original ROM: a working copy and a project file. The
 * arguments are checked before the original is loaded, start_project does the writing, and the
 * rest reports what it returned.
 */
#include "cli/commands.h"
#include "cli/load_warnings.h"
#include "cli/messages.h"
#include "cli/same_file.h"
#include "translate/project_json.h"
#include "translate/project_start.h"
#include "translate/utf8_field.h"

namespace mf::cli {

int run_project_init(const ProjectInitArgs& args, std::ostream& out, std::ostream& err) {
    // Compared before anything is written, since the copy goes to WORKING and would otherwise land
    // on the original, even through another name for the same file.
    if (same_file(args.working, args.original)) {
        return usage_fail(err, "WORKING " + in_quotes(args.working) + " is the original " +
                                   in_quotes(args.original) +
                                   ", which a project never writes; name a new file");
    }
    if (!valid_language_code(args.language)) {
        return usage_fail(err, "--language " + in_quotes(args.language) +
                                   " is not a language code such as \"de\" or \"pt_BR\"");
    }
    for (const std::string* field : {&args.translator, &args.team, &args.bugs_to}) {
        if (!valid_utf8(*field)) {
            return usage_fail(err, in_quotes(*field) + " is not UTF-8");
        }
    }
    auto original = load_with_warnings(args.original, err, {.whole_file = true});
    if (!original) {
        return fail(err, original.error());
    }
    ProjectSettings settings;
    settings.language = args.language;
    settings.team = {args.translator, args.team, args.bugs_to};
    settings.replace = args.force;
    // The option is the opposite of the setting: a project begins with a starting character map
    // unless an empty one was asked for.
    settings.starting_char_map = !args.empty_char_map;
    auto started = start_project(*original, args.original, args.working, settings);
    if (!started) {
        Error error = started.error();
        // The hint fits only this kind of error, because --force does nothing here but set the
        // replace setting. The error is copied first so that its message can be extended.
        if (error.kind == ErrorKind::FileExists) {
            error.message += " (--force replaces it)";
        }
        return fail(err, nothing_written(error));
    }
    // This has to follow start_project, whose result holds the write report of the working copy.
    // It is a warning only, and the command still succeeds.
    warn_other_names(err, args.working, started->working);
    const OriginalRom& rom = started->project.original_rom;
    out << "Wrote " << in_quotes(args.working) << ", a copy of " << in_quotes(args.original) << " ("
        << with_thousands(rom.size) << " bytes, CRC32 " << crc32_text(rom.crc32) << ")\n"
        << "Wrote the project " << in_quotes(started->path) << " (language "
        << started->project.language << ", " << started->project.entries.size() << " entries)\n";
    // The count is declared inside the condition, so a map without mappings, as --empty-char-map
    // may leave it, prints no line.
    if (const std::size_t n = started->project.chars.mappings().size()) {
        out << "Character map: " << n << (n == 1 ? " mapping" : " mappings") << " to start "
            << started->project.language << " with (mftext project char lists and changes them)\n";
    }
    return kExitOk;
}

}  // namespace mf::cli
