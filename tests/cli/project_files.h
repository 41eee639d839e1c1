#pragma once

// A folder with the demo ROM as the original of a translation, and what a
// translator does to the PO files the project exports.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_runner.h"
#include "folder_state.h"
#include "rom/demo_rom.h"
#include "rom_builder.h"

namespace mf::test {

class ProjectFiles {
  public:
    ProjectFiles() { write_file(dir_ / "original.smc", demo_rom_image()); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string text(const std::string& name) const {
        const auto bytes = file_bytes(path(name));
        return std::string(bytes.begin(), bytes.end());
    }
    void write(const std::string& name, const std::string& text) const {
        write_file(dir_ / name, bytes_of(text));
    }
    nlohmann::json json(const std::string& name) const { return nlohmann::json::parse(text(name)); }

    // mftext project init original.smc work.smc --language de, with a team
    // so that exported PO files name one.
    void init(const std::string& working = "work.smc") const {
        const Outcome run =
            mftext({"project", "init", path("original.smc"), path(working), "--language", "de",
                    "--translator", "Jo Doe <jo@marrowfen-fans.net>", "--bugs-to",
                    "https://marrowfen-fans.net/issues"});
        ASSERT_EQ(run.status, 0) << run.err;
    }

    // Every file of the folder with its bytes.
    FolderState snapshot() const { return folder_state(dir_.path()); }

  private:
    TempDir dir_;
};

// The msgstr of entry `number` in an exported PO file becomes `utf8` (one
// line, as an editor may write it); `fuzzy` marks it for review.
inline void translate_po(std::string& po, std::size_t number, const std::string& utf8,
                         bool fuzzy = false) {
    const std::string context = "msgctxt \"" + std::to_string(number) + "\"\n";
    const std::size_t at = po.find(context);
    ASSERT_NE(at, std::string::npos) << number;
    const std::size_t msgstr = po.find("\nmsgstr ", at);
    const std::size_t end = po.find("\n\n", msgstr + 1);
    std::string quoted = "\"";
    for (const char c : utf8) {
        quoted += c == '"' || c == '\\' ? std::string{'\\', c} : std::string{c};
    }
    po.replace(msgstr, (end == std::string::npos ? po.size() : end) - msgstr,
               "\nmsgstr " + quoted + "\"");
    if (fuzzy) {
        po.insert(at, "#, fuzzy\n");
    }
}

}  // namespace mf::test
