#include "cli/run_mftext.h"

#include <CLI/CLI.hpp>
#include <exception>

#include "cli/commands.h"
#include "cli/messages.h"
#include "table/portraits.h"

namespace mf::cli {
namespace {

CLI::Validator portrait_name() {
    return CLI::Validator(
        [](std::string& name) {
            return is_portrait_name(name)
                       ? std::string()
                       : in_quotes(name) + " is not a portrait; the names are " + catalogue_names();
        },
        "NAME");
}

// Usage errors get one line, like every other failure, and status 2
// whatever CLI11's own code for the error is.
int usage_error(const CLI::App& app, const CLI::ParseError& e, std::ostream& out,
                std::ostream& err) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        return app.exit(e, out, err);  // --help
    }
    err << "mftext: " << e.what() << " (mftext --help shows the usage)\n";
    return kExitUsage;
}

int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Reads and writes the dialogue script of a Marrowfen ROM.", "mftext"};
    app.require_subcommand(1);

    std::string rom;
    auto* dump = app.add_subcommand("dump", "Print the script of ROM as JSON");
    dump->add_option("ROM", rom, "The ROM image")->required();

    InsertArgs insert_args;
    auto* insert = app.add_subcommand(
        "insert", "Save the entries of SCRIPT.json into ROM, as the editor's Save ROM does");
    insert->add_option("ROM", insert_args.rom, "The ROM image")->required();
    insert->add_option("SCRIPT.json", insert_args.script, "A script as dump prints it")->required();
    insert
        ->add_option("-o,--output", insert_args.output,
                     "Save into OUT, a copy of ROM, and leave ROM untouched")
        ->type_name("OUT");

    EncodeArgs encode_args;
    auto* encode = app.add_subcommand("encode", "Print the game bytes of one entry in hex");
    encode->add_option("-p,--portrait", encode_args.portrait, "Speaker portrait name")
        ->check(portrait_name())
        ->capture_default_str();
    encode
        ->add_option("-c,--coloured", encode_args.coloured,
                     "Coloured flag: Yes, No or ? (no colour code)")
        ->capture_default_str();
    encode->add_option("TEXT", encode_args.text, "Entry text with tags, in UTF-8")->required();

    std::string lint_path;
    auto* lint = app.add_subcommand(
        "lint", "List what must be fixed before a save, in a ROM or a SCRIPT.json");
    lint->add_option("FILE", lint_path, "A ROM image or a script as dump prints it")->required();

    std::string demo_path;
    auto* make_demo = app.add_subcommand("make-demo", "Write a demo ROM with an invented script");
    make_demo->add_option("PATH", demo_path, "Where to write it")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return usage_error(app, e, out, err);
    }
    if (dump->parsed()) {
        return run_dump(rom, out, err);
    }
    if (insert->parsed()) {
        return run_insert(insert_args, out, err);
    }
    if (encode->parsed()) {
        return run_encode(encode_args, out, err);
    }
    if (lint->parsed()) {
        return run_lint(lint_path, out, err);
    }
    return run_make_demo(demo_path, out, err);
}

}  // namespace
}  // namespace mf::cli

int run_mftext(int argc, char** argv, std::ostream& out, std::ostream& err) {
    try {
        return mf::cli::run(argc, argv, out, err);
    } catch (const std::exception& e) {
        err << "mftext: unexpected failure: " << e.what() << '\n';
        return mf::cli::kExitFailure;
    }
}
