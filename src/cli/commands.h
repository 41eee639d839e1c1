#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "table/entry.h"

// One function per command of mftext. Each prints its result on `out` and
// its failure on `err`, and returns the exit status.
namespace mf::cli {

struct InsertArgs {
    std::string rom;
    std::string script;
    std::string output;  // empty: save into `rom`
    bool fix_checksum = false;
};

struct PatchArgs {
    std::string original;
    std::string modified;
    std::string out;      // .ips or .bps
    std::string project;  // empty: the one beside `modified`, if any
};

struct ApplyArgs {
    std::string patch;
    std::string rom;
    std::string out;  // never the ROM itself
};

struct ExportArgs {
    std::string rom;
    std::string out;             // .po, .pot or .csv
    std::string project;         // empty: the one beside `rom`, if any
    bool template_file = false;  // a POT: no translations
};

struct ImportArgs {
    std::string rom;
    std::string file;    // .po or .csv
    std::string output;  // empty: save into `rom`
    bool force = false;  // take entries whose original changed
    bool fuzzy = false;  // take fuzzy PO translations
    bool fix_checksum = false;
    std::string project;  // empty: the one beside `rom`, if any
};

struct ProjectInitArgs {
    std::string original;
    std::string working;
    std::string language;
    std::string translator;
    std::string team;
    std::string bugs_to;
    bool force = false;           // replace a working ROM or project that exists
    bool empty_char_map = false;  // no starting character map
};

struct ProjectCharArgs {
    std::string project;
    std::string character;           // empty: list the map
    std::string replacement;         // in the game's characters
    bool replacement_given = false;  // an empty REPLACEMENT leaves the character out
    std::string byte;                // or a byte, two hexadecimal digits
    bool remove = false;
    std::string import_table;  // a Thingy table to take the bytes of
    std::string export_table;  // the table to write
};

// The project commands name their project as its file or its working ROM.
struct ProjectStatusArgs {
    std::string project;
    std::string status;
    std::vector<std::string> entries;  // "12", "3-7"
};

struct ProjectNoteArgs {
    std::string project;
    std::string entry;
    std::string note;  // empty: clears it
};

struct ProjectCheckedArgs {
    std::string project;
    std::vector<std::string> entries;
    bool clear = false;
};

struct ProjectTermArgs {
    std::string project;
    std::string term;
    std::string rendering;
    std::string note;
    bool remove = false;
};

struct ProjectSetArgs {
    std::string project;
    std::optional<std::string> translator;
    std::optional<std::string> team;
    std::optional<std::string> bugs_to;
};

struct CheckArgs {
    std::string file;     // a working ROM, or a PO or CSV file
    std::string project;  // required for a script file
    bool json = false;
    bool fuzzy = false;
    bool all = false;  // the untranslated originals' own problems too
};

struct BuildArgs {
    std::string file;  // .po or .csv
    std::string project;
    std::string output;    // .bps or .ips
    std::string original;  // empty: where the project records it
    bool fuzzy = false;
};

struct EncodeArgs {
    Portrait portrait = Portrait::None;
    Colour colour = Colour::Absent;
    std::string text;
};

int run_dump(const std::string& rom, std::ostream& out, std::ostream& err);
int run_insert(const InsertArgs& args, std::ostream& out, std::ostream& err);
int run_encode(const EncodeArgs& args, std::ostream& out, std::ostream& err);
int run_lint(const std::string& path, std::ostream& out, std::ostream& err);
int run_info(const std::string& rom, std::ostream& out, std::ostream& err);
int run_patch(const PatchArgs& args, std::ostream& out, std::ostream& err);
int run_apply(const ApplyArgs& args, std::ostream& out, std::ostream& err);
int run_export(const ExportArgs& args, std::ostream& out, std::ostream& err);
int run_import(const ImportArgs& args, std::ostream& out, std::ostream& err);
int run_make_demo(const std::string& path, std::ostream& out, std::ostream& err);
int run_project_init(const ProjectInitArgs& args, std::ostream& out, std::ostream& err);
int run_project_show(const std::string& project, std::ostream& out, std::ostream& err);
int run_project_status(const ProjectStatusArgs& args, std::ostream& out, std::ostream& err);
int run_project_note(const ProjectNoteArgs& args, std::ostream& out, std::ostream& err);
int run_project_checked(const ProjectCheckedArgs& args, std::ostream& out, std::ostream& err);
int run_project_term(const ProjectTermArgs& args, std::ostream& out, std::ostream& err);
int run_project_set(const ProjectSetArgs& args, std::ostream& out, std::ostream& err);
int run_project_char(const ProjectCharArgs& args, std::ostream& out, std::ostream& err);
int run_check(const CheckArgs& args, std::ostream& out, std::ostream& err);
int run_build(const BuildArgs& args, std::ostream& out, std::ostream& err);

}  // namespace mf::cli
