#pragma once

#include <ostream>
#include <string>

// One function per command of mftext. Each prints its result on `out` and
// its failure on `err`, and returns the exit status.
namespace mf::cli {

struct InsertArgs {
    std::string rom;
    std::string script;
    std::string output;  // empty: save into `rom`
};

struct EncodeArgs {
    std::string portrait = "None";
    std::string coloured = "?";
    std::string text;
};

int run_dump(const std::string& rom, std::ostream& out, std::ostream& err);
int run_insert(const InsertArgs& args, std::ostream& out, std::ostream& err);
int run_encode(const EncodeArgs& args, std::ostream& out, std::ostream& err);
int run_lint(const std::string& path, std::ostream& out, std::ostream& err);
int run_make_demo(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace mf::cli
