/*
 * Registers the commands for translation projects: the `project` group with its subcommands, and
 * the top-level `check` and `build`. All of them parse into one shared Arguments object, and each
 * returned function holds a share in it. The caller must keep the returned list until parsing is
 * done and the chosen command has run, since the options refer to fields of that object.
 */
#include "cli/translation_commands.h"

#include <memory>

#include "cli/commands.h"

namespace mf::cli {
namespace {

// Has the same name as the struct in run_mftext.cpp; both are in unnamed namespaces, so they are
// separate types and do not clash.
struct Arguments {
    ProjectInitArgs init;
    // A plain string is enough, because `show` takes nothing but the project.
    std::string show;
    ProjectStatusArgs status;
    ProjectNoteArgs note;
    ProjectCheckedArgs checked;
    ProjectTermArgs term;
    ProjectSetArgs set;
    ProjectCharArgs chars;
    CheckArgs check;
    BuildArgs build;
};

// The same help text serves each PROJECT argument added through add_project.
const char* const kProjectHelp = "The project file, or its working ROM";

// Adds the required PROJECT argument. Call it before adding other positionals to a command, since
// CLI11 fills them in the order they were added and PROJECT is meant to come first.
void add_project(CLI::App* command, std::string& value) {
    add_path(command, "PROJECT", value, kProjectHelp)->required();
}

// Registers the `project` group and returns its subcommands with their functions. The group itself
// is not in the returned list, because it does nothing without a subcommand.
std::vector<Command> project_commands(CLI::App& app, const std::shared_ptr<Arguments>& a) {
    auto* project =
        app.add_subcommand("project", "Start a translation project, or mark its entries");
    // Makes a bare `mftext project` a usage error with a message. Without this the parse would
    // succeed, and run would find no command to start and return the usage status silently.
    project->require_subcommand(1);

    auto* init = project->add_subcommand(
        "init",
        "Start a translation of ORIGINAL in WORKING, a copy of it, with its project beside it");
    // ORIGINAL has to be added before WORKING: the first path on the command line goes to the
    // first positional, and the two play opposite roles.
    add_path(init, "ORIGINAL", a->init.original, "The untouched ROM; it is never written")
        ->required();
    add_path(init, "WORKING", a->init.working, "The new working ROM")->required();
    init->add_option("-l,--language", a->init.language, "The target language: de, fr, pt_BR, ...")
        ->required();
    init->add_option("--translator", a->init.translator,
                     "Last-Translator of the PO files: \"Name <address>\"");
    init->add_option("--team", a->init.team, "Language-Team of the PO files");
    init->add_option("--bugs-to", a->init.bugs_to,
                     "Report-Msgid-Bugs-To of the PO files: an address or a URL");
    init->add_flag("-f,--force", a->init.force, "Replace a WORKING or a project that exists");
    init->add_flag("--empty-char-map", a->init.empty_char_map,
                   "Start with an empty character map, not the language's starting one");

    auto* show = project->add_subcommand("show", "Describe a project and how far it is");
    add_project(show, a->show);

    auto* status = project->add_subcommand("status", "Set the status of entries by hand");
    add_project(status, a->status.project);
    // The status stays free text for the parser, with no check attached, so a misspelled one is
    // not caught while parsing.
    status->add_option("STATUS", a->status.status, "untranslated, translated or needs-review")
        ->required();
    status->add_option("ENTRIES", a->status.entries, "Entry numbers or ranges such as 3-7")
        ->required();

    auto* note =
        project->add_subcommand("note", "Set the note of an entry (an empty one clears it)");
    add_project(note, a->note.project);
    // ENTRY and NOTE are both required, so clearing a note takes an explicit empty argument;
    // leaving NOTE out is a usage error.
    note->add_option("ENTRY", a->note.entry, "The entry number")->required();
    note->add_option("NOTE", a->note.note, "The note, in UTF-8")->required();

    auto* checked = project->add_subcommand(
        "checked",
        "Mark the tags of entries as checked by a person: check no longer compares them");
    add_project(checked, a->checked.project);
    checked->add_option("ENTRIES", a->checked.entries, "Entry numbers or ranges such as 3-7")
        ->required();
    // Without the flag the same command sets the mark, so one function serves both directions.
    checked->add_flag("--clear", a->checked.clear, "Take the mark away again");

    auto* term = project->add_subcommand(
        "term",
        "Set a glossary term: where an original holds TERM, its translation needs RENDERING");
    add_project(term, a->term.project);
    term->add_option("TERM", a->term.term, "The term as the originals write it")->required();
    // Not marked as required, because `--remove` needs only TERM. The parser therefore also
    // accepts a TERM with neither a rendering nor the flag.
    term->add_option("RENDERING", a->term.rendering, "How translations must render it");
    term->add_option("--note", a->term.note, "A note for the translators");
    term->add_flag("--remove", a->term.remove, "Remove TERM from the glossary");

    auto* set = project->add_subcommand("set", "Set who the PO files name in their header");
    add_project(set, a->set.project);
    set->add_option("--translator", a->set.translator, "Last-Translator: \"Name <address>\"");
    set->add_option("--team", a->set.team, "Language-Team");
    set->add_option("--bugs-to", a->set.bugs_to, "Report-Msgid-Bugs-To: an address or a URL");

    auto* chars = project->add_subcommand(
        "char",
        "List or change the character map: what characters the game has no glyph for become");
    add_project(chars, a->chars.project);
    // CHAR is optional too, since the command can also list the map or work on a whole table
    // through `--import` and `--export`.
    chars->add_option("CHAR", a->chars.character,
                      "The character (or short sequence) as translations write it, in UTF-8");
    // A callback is used so that an empty replacement can be told from a missing one. For `ae` it
    // stores "ae" and sets replacement_given; for an explicit "" it stores the empty string and
    // still sets it. When the argument is left out the callback does not run, and both fields keep
    // their initial values.
    chars->add_option_function<std::string>(
        "REPLACEMENT",
        [a](const std::string& text) {
            a->chars.replacement = text;
            a->chars.replacement_given = true;
        },
        "What the game gets for it, in its own characters (\"ae\" for \"\u00e4\"; \"\" leaves "
        "it out)");
    chars
        ->add_option("--byte", a->chars.byte,
                     "A byte in hexadecimal (80) that the team drew a glyph for instead")
        ->type_name("XX");
    // The parser does not exclude combinations such as `--remove` with a replacement; it stores
    // whatever was given and passes it to run_project_char.
    chars->add_flag("--remove", a->chars.remove, "Remove CHAR from the map");
    add_path(chars, "--import", a->chars.import_table,
             "Take the bytes of a Thingy table (.tbl, XX=text lines) into the map")
        ->type_name("TABLE.tbl");
    add_path(chars, "--export", a->chars.export_table,
             "Write the game's table with the map's bytes as a Thingy table")
        ->type_name("TABLE.tbl");

    // Each function copies the shared pointer, and with it a share in the arguments. The order of
    // the list does not matter, because the group lets exactly one subcommand through.
    return {
        {init, [a](auto& out, auto& err) { return run_project_init(a->init, out, err); }},
        {chars, [a](auto& out, auto& err) { return run_project_char(a->chars, out, err); }},
        {show, [a](auto& out, auto& err) { return run_project_show(a->show, out, err); }},
        {status, [a](auto& out, auto& err) { return run_project_status(a->status, out, err); }},
        {note, [a](auto& out, auto& err) { return run_project_note(a->note, out, err); }},
        {checked, [a](auto& out, auto& err) { return run_project_checked(a->checked, out, err); }},
        {term, [a](auto& out, auto& err) { return run_project_term(a->term, out, err); }},
        {set, [a](auto& out, auto& err) { return run_project_set(a->set, out, err); }},
    };
}

}  // namespace

// The one entry point of these commands; it must be called before the app parses.
std::vector<Command> translation_commands(CLI::App& app) {
    // Allocated on the heap because the options keep references to the fields after this function
    // returns. A local struct would be gone by the time CLI11 writes into it.
    const auto a = std::make_shared<Arguments>();
    auto commands = project_commands(app, a);

    auto* check = app.add_subcommand(
        "check",
        "The quality checks of a translation: lint, and each translation against its "
        "original; exit 1 on problems");
    // Registers FILE as the only positional of `check`; the rest are options and can be left out.
    add_path(check, "FILE", a->check.file, "A working ROM, or a PO or CSV file of its project")
        ->required();
    add_path(check, "--project", a->check.project,
             "The project (its file or working ROM); else the one beside FILE")
        ->type_name("PROJECT");
    check->add_flag("--json", a->check.json, "Print the problems as JSON");
    check->add_flag("--fuzzy", a->check.fuzzy, "Take PO translations marked fuzzy as well");
    check->add_flag("--all", a->check.all,
                    "Also the untranslated originals' own problems, which are not the "
                    "translators' to fix");

    auto* build = app.add_subcommand(
        "build",
        "Make the release patch of a translation file: the project's original ROM with "
        "the file's translations in");
    add_path(build, "FILE", a->build.file, "A PO or CSV file of the project")->required();
    // Required here although `check` leaves it optional: a build cannot start without being told
    // its project.
    add_path(build, "--project", a->build.project, "The project (its file or working ROM)")
        ->type_name("PROJECT")
        ->required();
    add_path(build, "-o,--output", a->build.output,
             "The patch; its extension, .bps or .ips, picks the format; its notes go to OUT.txt")
        ->type_name("OUT")
        ->required();
    add_path(build, "--original", a->build.original,
             "The project's original ROM (else where the project records it)")
        ->type_name("ROM");
    build->add_flag("--fuzzy", a->build.fuzzy, "Take PO translations marked fuzzy as well");

    // Appended to the project group's list, so the caller receives all the translation commands in
    // one vector.
    commands.push_back(
        {check, [a](auto& out, auto& err) { return run_check(a->check, out, err); }});
    commands.push_back(
        {build, [a](auto& out, auto& err) { return run_build(a->build, out, err); }});
    return commands;
}

}  // namespace mf::cli
