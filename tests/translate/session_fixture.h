#pragma once

// A folder with the demo ROM as a project's original and a working ROM
// started from it ("de.smc" with "de.mftproj.json"), for sessions to open.

#include <gtest/gtest.h>

#include <string>

#include "rom/demo_rom.h"
#include "rom/loader.h"
#include "rom_builder.h"
#include "session/session.h"
#include "translate/project_file.h"
#include "translate/project_start.h"

namespace mf::test {

struct SessionFiles {
    // The project begins with `chars` as its character map.
    explicit SessionFiles(CharMap chars = {}) {
        write_file(dir / "demo.smc", demo_rom_image());
        auto original = load_rom(path("demo.smc"), {}, {.whole_file = true});
        EXPECT_TRUE(original.ok());
        ProjectSettings settings;
        settings.language = "de";
        settings.created = "2024-05-01 12:00+0000";
        settings.starting_char_map = false;
        auto started = start_project(*original, path("demo.smc"), path("de.smc"), settings);
        EXPECT_TRUE(started.ok()) << error_text(started.error());
        if (!chars.empty()) {
            started->project.chars = std::move(chars);
            EXPECT_TRUE(write_project(started->path, started->project).ok());
        }
        originals = original->entries;
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    Bytes bytes(const std::string& name) const { return read_file(dir / name); }
    Session open(const std::string& rom = "de.smc") const {
        auto session = Session::open(path(rom));
        EXPECT_TRUE(session.ok()) << error_text(session.error());
        return std::move(*session);
    }
    Project project(const std::string& name = "de.mftproj.json") const {
        auto read = read_project(path(name));
        EXPECT_TRUE(read.ok()) << error_text(read.error());
        return read ? std::move(*read) : Project{};
    }
    // The entries of a ROM as a fresh load reads them.
    std::vector<Entry> entries(const std::string& rom) const {
        auto loaded = load_rom(path(rom));
        EXPECT_TRUE(loaded.ok()) << error_text(loaded.error());
        return loaded ? std::move(loaded->entries) : std::vector<Entry>{};
    }

    TempDir dir;
    std::vector<Entry> originals;
};

// The editor's state for entry `index` of `session` with another text.
inline EditorInput typed(const Session& session, std::size_t index, std::string text) {
    const Entry& e = session.entry(index);
    return {e.portrait, e.colour == Colour::Yes, std::move(text)};
}

}  // namespace mf::test
