#pragma once

#include <ostream>
#include <string>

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
    std::string out;  // .ips or .bps
};

struct ApplyArgs {
    std::string patch;
    std::string rom;
    std::string out;  // never the ROM itself
};

struct ExportArgs {
    std::string rom;
    std::string out;  // .po or .csv
};

struct ImportArgs {
    std::string rom;
    std::string file;    // .po or .csv
    std::string output;  // empty: save into `rom`
    bool force = false;  // take entries whose original changed
    bool fuzzy = false;  // take fuzzy PO translations
    bool fix_checksum = false;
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

}  // namespace mf::cli
