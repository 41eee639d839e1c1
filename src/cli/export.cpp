/*
 * Writes the script of a ROM or its project to a PO, POT or CSV file and says how much went into
 * it. Whatever the names alone can show to be wrong is refused before the session is opened. The
 * session then does the export, and the counts in the message are worked out here afterwards.
 */
#include <algorithm>

#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/same_file.h"
#include "cli/session_open.h"
#include "translate/script_file.h"

namespace mf::cli {

int run_export(const ExportArgs& args, std::ostream& out, std::ostream& err) {
    const auto format = script_format(args.out);
    if (!format) {
        return usage_fail(err, "OUT " + in_quotes(args.out) +
                                   " names no script file format: end it in .po, .pot or .csv");
    }
    // Either the option or the name of OUT makes a template, so a CSV name together with the
    // option has to be refused below.
    const bool template_file = args.template_file || is_template_path(args.out);
    if (template_file && *format != ScriptFormat::Po) {
        return usage_fail(err, "a template is a PO file: name OUT with .pot or .po");
    }
    if (same_file(args.out, args.rom)) {
        return usage_fail(err, "OUT " + in_quotes(args.out) + " is the ROM " + in_quotes(args.rom) +
                                   "; name a new file for the script");
    }
    auto session = open_session(args.rom, args.project, err);
    if (!session) {
        return fail(err, session.error());
    }
    // This comparison has to wait for the session: the project may have been found beside the ROM,
    // so its path is not known from the arguments.
    if (session->in_project() && same_file(args.out, session->project_path())) {
        return usage_fail(err, "OUT " + in_quotes(args.out) + " is the project " +
                                   in_quotes(session->project_path()) +
                                   "; name a new file for the script");
    }
    if (auto exported = session->export_script(args.out, template_file); !exported) {
        return fail(err, nothing_written(exported.error()));
    }
    // A PO file has no message for an empty original: its place is the
    // header's.
    std::size_t empty = 0;
    if (format == ScriptFormat::Po) {
        for (std::size_t i = 0; i < session->size(); ++i) {
            // A project stores its originals; without one, the text saved in the ROM is itself the
            // original.
            const Entry& original =
                session->in_project() ? session->stored(i).original : session->saved_entry(i);
            empty += original.text.empty() ? 1 : 0;
        }
    }
    // For a CSV file `empty` is still 0, so all entries count. A PO file of 100 entries with 3
    // empty originals reports 97 written and 3 left out.
    const std::size_t written = session->size() - empty;
    out << "Wrote " << written << (written == 1 ? " entry" : " entries") << " to "
        << (template_file ? "the template " : "") << in_quotes(args.out);
    if (empty > 0) {
        out << " (" << empty << (empty == 1 ? " empty entry" : " empty entries") << " left out)";
    }
    out << '\n';
    // A template carries no translations, so the project's progress would say nothing about the
    // file just written.
    if (session->in_project() && !template_file) {
        const ProjectProgress p = project_progress(session->project());
        out << "Project " << in_quotes(session->project_path()) << " ("
            << session->project().language << "): " << p.translated << " translated, "
            << p.needs_review << " needing review, " << p.untranslated << " untranslated\n";
    }
    return kExitOk;
}

}  // namespace mf::cli
