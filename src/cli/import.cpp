/*
 * Imports a script file into a ROM or a project's working ROM and reports what was taken, left out
 * or marked. The work goes through one Session: open it, plan the import, perform the planned
 * edit, then save. Reading or planning can fail and end the run before anything is saved. The
 * summary is made from the plan, but it is printed only once something has been written.
 */
#include <sstream>

#include "cli/commands.h"
#include "cli/import_refusal.h"
#include "cli/messages.h"
#include "cli/same_file.h"
#include "cli/session_open.h"
#include "rom/snes_header.h"
#include "translate/csv_records.h"
#include "translate/script_file.h"

namespace mf::cli {
namespace {

// Joins with commas, so 3, 7 and 12 give "3, 7, 12"; an empty list gives an empty string.
std::string numbers(const std::vector<std::size_t>& entries) {
    std::string text;
    for (const std::size_t n : entries) {
        text += (text.empty() ? "" : ", ") + std::to_string(n);
    }
    return text;
}

std::string entries_of(const std::vector<std::size_t>& entries) {
    return (entries.size() == 1 ? "entry " : "entries ") + numbers(entries);
}

// Builds one line for each part of the plan that is not empty, after a first line that is there
// even when 0 translations changed. `project` only alters the wording for forced entries, whose
// originals are compared with the project's or with the ROM's text.
std::string summary(const ImportArgs& args, const ImportPlan& plan, bool project) {
    const std::size_t n = plan.changed.size();
    std::string text = "Imported " + std::to_string(n) +
                       (n == 1 ? " translation" : " translations") + " from " +
                       in_quotes(args.file);
    if (plan.csv_separator) {
        text += " (" + std::string(separator_name(plan.csv_separator)) + "-separated)";
    }
    text += "\n";
    if (!plan.other_language.empty()) {
        text += "Taken with --force although the file is a translation into " +
                in_quotes(plan.other_language) + "\n";
    }
    if (!plan.forced.empty()) {
        text += std::string("Taken with --force although the original is ") +
                (project ? "not the project's: " : "no longer the ROM's text: ") +
                entries_of(plan.forced) + "\n";
    }
    // Fuzzy translations appear in two lists: those in `fuzzy_left` were dropped, while those in
    // `drafts` below were kept, though not in the ROM. Both lines point to the option that takes
    // them.
    if (!plan.fuzzy_left.empty()) {
        const std::size_t f = plan.fuzzy_left.size();
        text += "Left out " + std::to_string(f) +
                (f == 1 ? " fuzzy translation (entry " : " fuzzy translations (entries ") +
                numbers(plan.fuzzy_left) + "); --fuzzy takes them\n";
    }
    if (!plan.drafts.empty()) {
        const std::size_t f = plan.drafts.size();
        text += "Kept " + std::to_string(f) +
                (f == 1 ? " fuzzy translation as a draft (entry "
                        : " fuzzy translations as drafts (entries ") +
                numbers(plan.drafts) + "), not in the ROM; --fuzzy takes them\n";
    }
    if (!plan.translated.empty()) {
        text += "Marked translated: " + numbers(plan.translated) + "\n";
    }
    if (!plan.needs_review.empty()) {
        text += "Marked needs review (fuzzy in the file): " + numbers(plan.needs_review) + "\n";
    }
    if (!plan.notes.empty()) {
        text += "Took the notes of " + entries_of(plan.notes) + "\n";
    }
    return text;
}

// Prints nothing when no SNES header is found. It reads the session's image, so it must run after
// the save to show the checksum as saved.
void report_checksum(const Session& session, std::ostream& out) {
    if (const auto header = find_snes_header(session.image())) {
        out << "Checksum " << hex(header->checksum, 4) << ", complement "
            << hex(header->complement, 4) << " (" << layout_name(header->layout) << " header at "
            << hex(header->offset, 6) << ")\n";
    }
}

}  // namespace

int run_import(const ImportArgs& args, std::ostream& out, std::ostream& err) {
    if (!script_format(args.file)) {
        return usage_fail(err, "FILE " + in_quotes(args.file) +
                                   " names no script file format: end it in .po or .csv");
    }
    // OUT is to be a ROM; naming the script there would overwrite the translations being imported.
    if (!args.output.empty() && same_file(args.output, args.file)) {
        return usage_fail(err, "OUT " + in_quotes(args.output) + " is the script file " +
                                   in_quotes(args.file) + "; name the ROM to write");
    }
    auto session = open_session(args.rom, args.project, err);
    if (!session) {
        return fail(err, nothing_written(session.error()));
    }
    // Whether there is a project is known only once the session is open, so this usage error comes
    // later than the others.
    if (session->in_project() && !args.output.empty()) {
        return usage_fail(err, "in a project, import saves into the working ROM " +
                                   in_quotes(args.rom) + " and its project " +
                                   in_quotes(session->project_path()) +
                                   "; --output is for ROMs without a project");
    }
    auto file = read_script(args.file);
    if (!file) {
        return fail(err, nothing_written(file.error()));
    }
    // Planning settles what would change and is where an import is refused, so a refusal comes
    // before the session is edited.
    auto plan = session->plan_import(*file, {.force = args.force, .use_fuzzy = args.fuzzy});
    if (!plan) {
        return fail(err, import_refusal("import", args.file, plan.error()));
    }
    // This changes the session in memory; the files follow with save_as or save_session below.
    session->perform(plan->edit);
    const SaveSettings settings{.fix_checksum = args.fix_checksum};
    // Composed before the save but held back, so that a failed save does not announce an import.
    const std::string said = summary(args, *plan, session->in_project());
    if (!args.output.empty()) {
        auto saved = session->save_as(args.output, settings);
        if (!saved) {
            return fail(err, nothing_written(in_file(saved.error(), args.file)));
        }
        warn_other_names(err, args.output, saved->rom);
        out << said << "Wrote " << session->size() << (session->size() == 1 ? " entry" : " entries")
            << " into " << in_quotes(args.output) << '\n';
    } else {
        // What was written is said even when the project could not be.
        std::ostringstream saved;
        // The save's own report is caught in a string so that the summary can go before it. If the
        // string stays empty, the summary is dropped too; the status is returned only after what
        // was written has been told.
        const int status = save_session(*session, settings, {}, saved, err);
        if (!saved.str().empty()) {
            out << said << saved.str();
        }
        if (status != kExitOk) {
            return status;
        }
    }
    // Reached only after a successful save, and only for a ROM without a project.
    if (args.fix_checksum && !session->in_project()) {
        report_checksum(*session, out);
    }
    return kExitOk;
}

}  // namespace mf::cli
