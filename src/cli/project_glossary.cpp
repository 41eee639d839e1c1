/*
 * Changes two parts of a project file: its glossary and the team named in the PO header. Both
 * commands check their arguments first, load the project, change it in memory and write it through
 * save_project, so a refusal on the way leaves the file as it was.
 */
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/session_open.h"
#include "translate/utf8_field.h"

namespace mf::cli {
int run_project_term(const ProjectTermArgs& args, std::ostream& out, std::ostream& err) {
    // One comparison covers both mistakes. --remove with a rendering compares true with false, and
    // a term without --remove or a rendering compares false with true; both are refused, while the
    // two valid forms compare equal.
    if (args.remove != args.rendering.empty()) {
        return usage_fail(err, args.remove ? "--remove takes the TERM alone"
                                           : "a glossary term needs its RENDERING");
    }
    for (const std::string* text : {&args.term, &args.rendering, &args.note}) {
        if (!valid_utf8(*text)) {
            return usage_fail(err, in_quotes(printable_utf8(*text)) + " is not UTF-8");
        }
    }
    const std::string texts[2] = {args.term, args.rendering};
    auto file = named_project(args.project);
    if (!file) {
        return fail(err, file.error());
    }
    if (args.remove) {
        // A term that is not in the glossary ends the command before save_project.
        if (!file->project.remove_term(texts[0])) {
            return fail(err, in_quotes(file->path) + ": its glossary has no term " +
                                 in_quotes(args.term) + "; nothing was written");
        }
        return save_project(*file, "Removed the glossary term " + in_quotes(args.term), out, err);
    }
    if (auto added = file->project.add_term({texts[0], texts[1], args.note}); !added) {
        return usage_fail(err, added.error().message);
    }
    return save_project(
        *file,
        "Set the glossary term " + in_quotes(args.term) + ", rendered " + in_quotes(args.rendering),
        out, err);
}

int run_project_set(const ProjectSetArgs& args, std::ostream& out, std::ostream& err) {
    for (const auto* field : {&args.translator, &args.team, &args.bugs_to}) {
        // Each option may be absent, so it is tested for a value before its text is looked at.
        if (*field && !valid_utf8(**field)) {
            return usage_fail(err, in_quotes(printable_utf8(**field)) + " is not UTF-8");
        }
    }
    if (!args.translator && !args.team && !args.bugs_to) {
        return usage_fail(err, "give at least one of --translator, --team and --bugs-to");
    }
    auto file = named_project(args.project);
    if (!file) {
        return fail(err, file.error());
    }
    ProjectTeam& team = file->project.team;
    // An option that was left out keeps the stored value. One given as an empty text counts as
    // given and replaces the value with the empty text.
    team.translator = args.translator.value_or(team.translator);
    team.language_team = args.team.value_or(team.language_team);
    team.report_bugs_to = args.bugs_to.value_or(team.report_bugs_to);
    return save_project(*file, "Set the team of the PO header", out, err);
}

}  // namespace mf::cli
