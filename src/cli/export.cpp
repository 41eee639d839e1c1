#include <algorithm>

#include "cli/commands.h"
#include "cli/load_warnings.h"
#include "cli/messages.h"
#include "cli/rom_project.h"
#include "cli/same_file.h"
#include "translate/project_script.h"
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
    auto project = open_rom_project(args.rom, args.project, *loaded, err);
    if (!project) {
        return fail(err, project.error());
    }
    if (*project && same_file(args.out, (*project)->path)) {
        return usage_fail(err, "OUT " + in_quotes(args.out) + " is the project " +
                                   in_quotes((*project)->path) +
                                   "; name a new file for the script");
    }
    const auto& rows = loaded->entries;
    auto exported = *project ? export_project_script(args.out, (*project)->project, rows)
                             : export_script(args.out, rows);
    if (!exported) {
        return fail(err, nothing_written(exported.error()));
    }
    // A PO file has no message for an empty original: its place is the
    // header's.
    const auto empty = static_cast<std::size_t>(
        format == ScriptFormat::Csv ? 0
        : *project
            ? std::count_if((*project)->project.entries.begin(), (*project)->project.entries.end(),
                            [](const ProjectEntry& e) { return e.original.text.empty(); })
            : std::count_if(rows.begin(), rows.end(),
                            [](const Entry& e) { return e.text.empty(); }));
    const std::size_t written = rows.size() - empty;
    out << "Wrote " << written << (written == 1 ? " entry" : " entries") << " to "
        << in_quotes(args.out);
    if (empty > 0) {
        out << " (" << empty << (empty == 1 ? " empty entry" : " empty entries") << " left out)";
    }
    out << '\n';
    if (*project) {
        const ProjectProgress p = project_progress((*project)->project);
        out << "Project " << in_quotes((*project)->path) << " (" << (*project)->project.language
            << "): " << p.translated << " translated, " << p.needs_review << " needing review, "
            << p.untranslated << " untranslated\n";
    }
    return kExitOk;
}

}  // namespace mf::cli
