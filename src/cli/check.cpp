/*
 * Checks a translation and reports its problems as text or JSON. The file's name decides the
 * source: a script file is imported into an emptied copy of its project, and another file is
 * opened as a ROM that must have a project. Both ways end in check_project, whose ScriptLint goes
 * to one of the two printers. The printers draw the exit status from the same clean() call, so the
 * choice of output does not change it.
 */
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/problem_labels.h"
#include "cli/session_open.h"
#include "rom/layout.h"
#include "translate/project_check.h"
#include "translate/script_file.h"
#include "translate/store_import.h"

namespace mf::cli {
namespace {

int print_text(const ScriptLint& lint, std::ostream& out) {
    for (const auto& entry : lint.entries) {
        out << "Entry " << entry.number << ":\n";
        for (const auto& problem : entry.problems) {
            out << "  " << problem_label(problem.kind) << ": " << problem.message << '\n';
        }
    }
    out << "Used " << with_thousands(lint.used) << " of " << with_thousands(kScriptBlockSize)
        << " bytes";
    // A script that fills the block exactly still fits; only from one byte more is the excess
    // told.
    if (lint.used > kScriptBlockSize) {
        out << ", " << with_thousands(lint.used - kScriptBlockSize) << " too many";
    }
    out << '\n';
    // A lint that is not clean but lists no entry gets neither closing line; the size line and the
    // exit status are then all that tells of it.
    if (lint.clean()) {
        out << "No problems found\n";
    } else if (!lint.entries.empty()) {
        out << lint.entries.size() << (lint.entries.size() == 1 ? " entry has" : " entries have")
            << " problems\n";
    }
    return lint.clean() ? kExitOk : kExitFailure;
}

// The list is flat: an entry with two problems gives two objects with the same number, so
// "entries_with_problems" can be smaller than the length of "problems". The ordered type keeps the
// keys in the order written here.
int print_json(const ScriptLint& lint, std::ostream& out) {
    nlohmann::ordered_json problems = nlohmann::ordered_json::array();
    for (const auto& entry : lint.entries) {
        for (const auto& problem : entry.problems) {
            problems.push_back({{"entry", entry.number},
                                {"kind", problem_id(problem.kind)},
                                {"message", problem.message}});
        }
    }
    const nlohmann::ordered_json report{{"problems", std::move(problems)},
                                        {"entries_with_problems", lint.entries.size()},
                                        {"used", lint.used},
                                        {"capacity", kScriptBlockSize},
                                        {"too_long", lint.too_long}};
    // A message may quote bytes that are not valid UTF-8. By default dump throws on those;
    // `replace` puts U+FFFD in their place, so the report still comes out.
    out << report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return lint.clean() ? kExitOk : kExitFailure;
}

// The checks of a translation file against the project's originals: the
// file's translations as an import into an empty store takes them.
Result<ScriptLint> check_file(const CheckArgs& args) {
    auto file = named_project(args.project);
    if (!file) {
        return file.error();
    }
    auto script = read_script(args.file);
    if (!script) {
        return script.error();
    }
    // What the file translates is what counts, not what the project file
    // last recorded.
    Project from_file = file->project;
    // Only the copy is emptied, and nothing here saves it. Entries the script leaves out thus
    // count as untranslated, even if the project has a translation for them.
    for (ProjectEntry& e : from_file.entries) {
        e = untranslated_entry(e.original);
    }
    auto imported = import_into_store(from_file, *script, {.use_fuzzy = args.fuzzy});
    if (!imported) {
        Error error = imported.error();
        // The details of each problem stay in the error; only the path and the headline are
        // replaced, the headline counting them.
        error.path = args.file;
        error.message = "cannot be checked: " + std::to_string(error.details.size()) +
                        (error.details.size() == 1 ? " problem" : " problems");
        return error;
    }
    return check_project(imported->project, {.originals = args.all});
}

// Opening a ROM succeeds without a project too, so the project is asked for separately: without it
// there are no originals to check against.
Result<ScriptLint> check_rom(const CheckArgs& args, std::ostream& err) {
    auto session = open_session(args.file, args.project, err);
    if (!session) {
        return session.error();
    }
    if (!session->in_project()) {
        return file_error(ErrorKind::FileMissing, args.file,
                          "has no translation project beside it (no " +
                              in_quotes(project_path_for(args.file)) +
                              "); mftext lint checks a ROM without one");
    }
    return check_project(session->project(), {.originals = args.all});
}

}  // namespace

int run_check(const CheckArgs& args, std::ostream& out, std::ostream& err) {
    const bool script_file = script_format(args.file).has_value();
    if (script_file && args.project.empty()) {
        return usage_fail(err, "checking the script file " + in_quotes(args.file) +
                                   " needs the project it translates (--project)");
    }
    // Only the ROM way gets `err`, as opening a session may have something to say there even when
    // it succeeds.
    auto lint = script_file ? check_file(args) : check_rom(args, err);
    if (!lint) {
        return fail(err, lint.error());
    }
    return args.json ? print_json(*lint, out) : print_text(*lint, out);
}

}  // namespace mf::cli
