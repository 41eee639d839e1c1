#pragma once

// The demo script in a folder of its own, loaded as a project's original,
// and a German project of it; and what the game makes of an entry.

#include <gtest/gtest.h>

#include <string>

#include "common/latin1.h"
#include "rom/demo_rom.h"
#include "rom/loader.h"
#include "rom_builder.h"
#include "table/entry_codec.h"
#include "translate/project.h"

namespace mf::test {

struct DemoProject {
    DemoProject() {
        write_file(dir / "demo.smc", demo_rom_image());
        auto loaded = load_rom((dir / "demo.smc").string(), {}, {.whole_file = true});
        EXPECT_TRUE(loaded.ok());
        rom = std::move(*loaded);
        project = make_project(rom, "de", "2024-05-01 12:00+0000", "demo.smc");
        project.team = {"Jo Doe <jo@marrowfen-fans.net>", "Fen team <fen@marrowfen-fans.net>",
                        "https://marrowfen-fans.net/issues"};
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string text(const std::string& name) const {
        const auto bytes = read_file(dir / name);
        return std::string(bytes.begin(), bytes.end());
    }
    void write(const std::string& name, const std::string& text) const {
        write_file(dir / name, bytes_of(text));
    }
    // The original text of entry `number`, as its file shows it (UTF-8).
    std::string original(std::size_t number) const {
        return latin1_to_utf8(rom.entries.at(number - 1).text);
    }

    TempDir dir;
    LoadedRom rom;
    Project project;
};

// What the game reads of the entry once it is written as bytes: its string
// encoded and decoded again, as a ROM saved and loaded would hold it.
inline std::string game_text(const Entry& entry) {
    auto bytes = encode_entry(entry);
    EXPECT_TRUE(bytes.ok()) << error_text(bytes.error());
    if (!bytes) {
        return "";
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    return decode_entry(entry.number, entry.offset, {data, bytes->size() - 1}).text;
}

}  // namespace mf::test
