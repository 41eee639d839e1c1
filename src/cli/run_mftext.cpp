/*
 * Builds the command line of the tool with CLI11, parses the arguments and runs the one command
 * that was chosen. script_commands, rom_commands and translation_commands each register
 * subcommands and return pairs of a subcommand and the function that runs it. Parsing writes the
 * values into argument structs that those functions read later, so registration, parsing and
 * running must happen in this order. The command's status then passes through finished, which
 * turns lost output into a failure.
 */
#include "cli/run_mftext.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <exception>
#include <functional>
#include <vector>

#include "cli/command.h"
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/output_file.h"
#include "cli/translation_commands.h"
#include "table/entry_cells.h"
#include "table/portraits.h"

namespace mf::cli {
namespace {

// CLI11 takes an empty string from a validator as acceptance and any other string as the error
// message. The lookup is the same one the option's callback uses, so a name that passes here can
// be dereferenced there.
CLI::Validator portrait_name() {
    return CLI::Validator(
        [](std::string& name) {
            return portrait_named(name)
                       ? std::string()
                       : in_quotes(name) + " is not a portrait; the names are " + catalogue_names();
        },
        "NAME");
}

// Tests whether the lookup found something, not whether the flag has text, because the empty
// string is itself one of the accepted flags.
CLI::Validator coloured_flag() {
    return CLI::Validator(
        [](std::string& flag) {
            return colour_named(flag) ? std::string()
                                      : in_quotes(flag) +
                                            " is not a coloured flag; it is one of \"Yes\", "
                                            "\"No\", \"?\" (no colour code) and \"\"";
        },
        "FLAG");
}

// Usage errors get one line, like every other failure, and status 2
// whatever CLI11's own code for the error is.
int usage_error(const CLI::App& app, const CLI::ParseError& e, std::ostream& out,
                std::ostream& err) {
    // CLI11 reports a request for help by throwing as well, with exit code 0. In that case
    // app.exit prints the help text on `out` and returns 0, so it must not be turned into a usage
    // failure.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        return app.exit(e, out, err);  // --help
    }
    return usage_fail(err, e.what());
}

// What a command printed must have arrived: a full disk or a closed pipe
// behind standard output fails the command, however it ended.
int finished(int status, std::ostream& out, std::ostream& err) {
    // Output may still sit in a buffer when the command returns. Flushing first makes a late write
    // error show in the stream's state; without it a command could return 0 although its output
    // was lost.
    out.flush();
    if (out) {
        return status;
    }
    // Only an OutputFile is asked for its error number. For another kind of stream, or when the
    // number is 0, the message ends without a reason.
    const auto* file = dynamic_cast<const OutputFile*>(&out);
    const int why = file ? file->error() : 0;
    err << "mftext: cannot write the output"
        << (why ? std::string(": ") + std::strerror(why) : std::string()) << '\n';
    // Replaces the command's own status, so even a command that returned 0 fails here.
    return kExitFailure;
}

// Every argument of every command; CLI11 writes into it while parsing.
struct Arguments {
    // The options are bound to these fields by reference, so the struct has to stay in place from
    // registration until the command has run.
    std::string rom;
    InsertArgs insert;
    EncodeArgs encode;
    std::string lint_path;
    std::string demo_path;
    std::string info_rom;
    PatchArgs patch;
    ApplyArgs apply;
    // `export` is a keyword in C++, so this field cannot carry the plain name of its command as
    // its neighbours do.
    ExportArgs export_args;
    ImportArgs import;
};

const char* const kPatchProjectHelp =
    "The translation project of MODIFIED (else the one beside it, if any): ORIGINAL must be its "
    "original ROM, the patch goes to MODIFIED with its checksum fixed, and OUT.txt names both "
    "by CRC32";
const char* const kExportProjectHelp =
    "The translation project of ROM (else the one beside it, if any): msgid is its original, "
    "msgstr the translation";
const char* const kImportProjectHelp =
    "The translation project of ROM (else the one beside it, if any): the file's originals are "
    "compared with the project's, and the project is saved with the ROM";

// Shared by insert and import, which offer the same flag.
const char* const kFixChecksumHelp =
    "Also recompute the internal header's checksum and complement (else nothing outside the "
    "script's two regions is written)";

// Registers the commands that work on the script itself. Both the options and the returned
// functions refer to `a`, so the caller must keep it alive until the chosen command has finished.
std::vector<Command> script_commands(CLI::App& app, Arguments& a) {
    auto* dump = app.add_subcommand("dump", "Print the script of ROM as JSON");
    add_path(dump, "ROM", a.rom, "The ROM image")->required();

    auto* insert = app.add_subcommand(
        "insert", "Save the entries of SCRIPT.json into ROM, as the editor's Save ROM does");
    add_path(insert, "ROM", a.insert.rom, "The ROM image")->required();
    add_path(insert, "SCRIPT.json", a.insert.script, "A script as dump prints it")->required();
    // type_name changes only the placeholder that the help shows for the value.
    add_path(insert, "-o,--output", a.insert.output,
             "Save into OUT, a copy of ROM, and leave ROM untouched")
        ->type_name("OUT");
    insert->add_flag("--fix-checksum", a.insert.fix_checksum, kFixChecksumHelp);

    auto* encode = app.add_subcommand("encode", "Print the game bytes of one entry in hex");
    // CLI11 runs the check before the callback, so the callback may dereference the lookup without
    // testing it. Dropping the check would let an unknown name reach that dereference.
    encode
        ->add_option_function<std::string>(
            "-p,--portrait",
            [&a](const std::string& name) { a.encode.portrait = *portrait_named(name); },
            "Speaker portrait name")
        ->check(portrait_name())
        ->default_str("None");
    // default_str sets only the text that the help shows. Without the option the callback does not
    // run, and the colour keeps the value EncodeArgs starts with, so the two have to be kept in
    // step by hand.
    encode
        ->add_option_function<std::string>(
            "-c,--coloured",
            [&a](const std::string& flag) { a.encode.colour = *colour_named(flag); },
            "Coloured flag: Yes, No or ? (no colour code)")
        ->check(coloured_flag())
        ->default_str("?");
    encode->add_option("TEXT", a.encode.text, "Entry text with tags, in UTF-8")->required();

    auto* lint = app.add_subcommand(
        "lint", "List what must be fixed before a save, in a ROM or a SCRIPT.json");
    add_path(lint, "FILE", a.lint_path, "A ROM image or a script as dump prints it")->required();

    auto* make_demo = app.add_subcommand("make-demo", "Write a demo ROM with an invented script");
    add_path(make_demo, "PATH", a.demo_path, "Where to write it")->required();

    // Each function reads its arguments through the reference when it is called, not when it is
    // created here. At this point nothing has been parsed and the fields still hold their initial
    // values.
    return {
        {dump, [&a](auto& out, auto& err) { return run_dump(a.rom, out, err); }},
        {insert, [&a](auto& out, auto& err) { return run_insert(a.insert, out, err); }},
        {encode, [&a](auto& out, auto& err) { return run_encode(a.encode, out, err); }},
        {lint, [&a](auto& out, auto& err) { return run_lint(a.lint_path, out, err); }},
        {make_demo, [&a](auto& out, auto& err) { return run_make_demo(a.demo_path, out, err); }},
    };
}

// Registers the commands for ROM information, patches and script exchange, under the same lifetime
// rule for `a` as script_commands.
std::vector<Command> rom_commands(CLI::App& app, Arguments& a) {
    auto* info = app.add_subcommand(
        "info", "Describe ROM: size, copier header, internal header and checksum, pointer table");
    add_path(info, "ROM", a.info_rom, "The ROM image")->required();

    auto* patch = app.add_subcommand(
        "patch", "Write the difference from ORIGINAL to MODIFIED as an IPS or a BPS patch");
    // CLI11 fills positional arguments in the order they are added, so moving one of these three
    // calls would change the meaning of existing command lines.
    add_path(patch, "ORIGINAL", a.patch.original, "The file as it was")->required();
    add_path(patch, "MODIFIED", a.patch.modified, "The file as it is now")->required();
    add_path(patch, "OUT", a.patch.out, "The patch; its extension, .ips or .bps, picks the format")
        ->required();
    add_path(patch, "--project", a.patch.project, kPatchProjectHelp)->type_name("PROJECT");

    auto* apply =
        app.add_subcommand("apply", "Apply an IPS or BPS patch to ROM and write the result to OUT");
    add_path(apply, "PATCH", a.apply.patch, "An IPS or BPS patch")->required();
    add_path(apply, "ROM", a.apply.rom, "The file the patch was made for")->required();
    add_path(apply, "OUT", a.apply.out, "Where to write the patched file (not ROM itself)")
        ->required();

    auto* exp = app.add_subcommand(
        "export", "Write the script of ROM as a file for translation tools (PO or CSV)");
    add_path(exp, "ROM", a.export_args.rom, "The ROM image")->required();
    add_path(exp, "OUT", a.export_args.out,
             "The script file; its extension, .po or .csv, picks the format (.pot: a template)")
        ->required();
    add_path(exp, "--project", a.export_args.project, kExportProjectHelp)->type_name("PROJECT");
    exp->add_flag("--template", a.export_args.template_file,
                  "A template (POT): the originals with every msgstr empty");

    auto* imp = app.add_subcommand(
        "import", "Put the translations of a PO or CSV script file into ROM and save it");
    add_path(imp, "ROM", a.import.rom, "The ROM image")->required();
    add_path(imp, "FILE", a.import.file, "A script file as export writes it, translated")
        ->required();
    add_path(imp, "-o,--output", a.import.output,
             "Save into OUT, a copy of ROM, and leave ROM untouched")
        ->type_name("OUT");
    imp->add_flag("-f,--force", a.import.force,
                  "Import entries whose original is no longer the ROM's text");
    imp->add_flag("--fuzzy", a.import.fuzzy, "Take PO translations marked fuzzy as well");
    imp->add_flag("--fix-checksum", a.import.fix_checksum, kFixChecksumHelp);
    add_path(imp, "--project", a.import.project, kImportProjectHelp)->type_name("PROJECT");

    // A command registered above but absent from this list would still parse, but run would find
    // no function for it and return the usage status.
    return {
        {info, [&a](auto& out, auto& err) { return run_info(a.info_rom, out, err); }},
        {patch, [&a](auto& out, auto& err) { return run_patch(a.patch, out, err); }},
        {apply, [&a](auto& out, auto& err) { return run_apply(a.apply, out, err); }},
        {exp, [&a](auto& out, auto& err) { return run_export(a.export_args, out, err); }},
        {imp, [&a](auto& out, auto& err) { return run_import(a.import, out, err); }},
    };
}

// The app owns the subcommands, and its options write into `arguments`. `commands` points into
// both and is declared last, so it is destroyed first.
int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Reads and writes the dialogue script of a Marrowfen ROM.", "mftext"};
    // Demands exactly one subcommand; CLI11 throws a parse error when there is none.
    app.require_subcommand(1);
    Arguments arguments;
    auto commands = script_commands(app, arguments);
    for (auto& c : rom_commands(app, arguments)) {
        commands.push_back(std::move(c));
    }
    // These commands bring their own argument struct, kept alive by the functions in the list. The
    // list must therefore stay alive while app.parse writes into that struct.
    for (auto& c : translation_commands(app)) {
        commands.push_back(std::move(c));
    }

    // Only parsing is guarded here; an exception from a running command passes on to run_mftext.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return usage_error(app, e, out, err);
    }
    // Looks for the subcommand that the parser met. For `mftext project show` the list holds
    // `show` itself and not its parent `project`, so the match is the command that does the work.
    for (const auto& c : commands) {
        if (c.app->parsed()) {
            return finished(c.run(out, err), out, err);
        }
    }
    return kExitUsage;  // require_subcommand(1) leaves no way here
}

}  // namespace
}  // namespace mf::cli

// The last stop for exceptions: whatever derives from std::exception becomes one line on `err` and
// the failure status instead of ending the program abruptly.
int run_mftext(int argc, char** argv, std::ostream& out, std::ostream& err) {
    try {
        return mf::cli::run(argc, argv, out, err);
    } catch (const std::exception& e) {
        err << "mftext: unexpected failure: " << e.what() << '\n';
        return mf::cli::kExitFailure;
    }
}
