/*
 * Takes a snapshot of a path and its folder, so that two snapshots can be compared with ==, and
 * builds the ROM images and edited scripts that the tests save. load_and_edit turns a ROM into an
 * EditedScript and save_script writes it back; image_after_save chains writing, saving and reading
 * to give the bytes a successful save leaves.
 */
#include "rom_state.h"

#include <stdexcept>

#include "rom/saver.h"

namespace mf::test {

PathState state_of(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    PathState state;
    std::error_code ec;
    // The link itself is examined, so a symlink counts as Other; an absent path leaves Missing and
    // throws nothing.
    const auto status = fs::symlink_status(path, ec);
    if (fs::is_regular_file(status)) {
        state.kind = PathState::Kind::File;
        state.size = fs::file_size(path);
        // Past 67,108,864 bytes the contents are not read and `bytes` stays empty.
        if (state.size <= (std::uintmax_t{64} << 20)) {
            state.bytes = read_file(path);
        }
    } else if (fs::is_directory(status)) {
        state.kind = PathState::Kind::Folder;
    } else if (fs::exists(status)) {
        state.kind = PathState::Kind::Other;
    }
    // A parent folder that cannot be listed ends the loop at once and leaves the names empty.
    for (auto it = fs::directory_iterator(path.parent_path(), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        state.folder_names.insert(it->path().filename().string());
    }
    return state;
}

std::ostream& operator<<(std::ostream& out, const PathState& state) {
    static constexpr const char* kKinds[] = {"missing", "file", "folder", "other"};
    out << kKinds[static_cast<int>(state.kind)] << " of " << state.size << " bytes, beside:";
    for (const auto& name : state.folder_names) {
        out << " \"" << name << "\"";
    }
    return out;
}

Bytes sample_rom(std::size_t size) {
    RomBuilder rom(size, 0x5A);
    rom.string(
           Bytes{0x05, 0x01, 0x04, 0x03, 0x27, 0x44, 0x4B, 0x4B, 0x4E})  // coloured Tamsel: Hello
        .string(Bytes{0x28, 0x5F, 0x47, 0x40, 0x55, 0x44, 0x01, 0x05, 0x62})  // I have(Pause:5)2
        .pad_to_512();
    return rom.image();
}

EditedScript load_and_edit(const std::filesystem::path& rom, const std::string& new_text) {
    auto loaded = load_rom(rom.string());
    if (!loaded) {
        throw std::runtime_error("the test ROM does not load: " + error_text(loaded.error()));
    }
    EditedScript script;
    script.rows = loaded->entries;
    // at() throws when the script has no entries.
    script.rows.at(0).text = new_text;
    script.pointers = loaded->pointer_buffer;
    return script;
}

bool save_script(const std::filesystem::path& rom, const EditedScript& script) {
    // `script` is const, so save_rom gets a local copy of its table.
    PointerTable pointers = script.pointers;
    return save_rom(rom.string(), script.rows, pointers).ok();
}

Bytes image_after_save(const std::filesystem::path& scratch, const EditedScript& script,
                       const Bytes& before) {
    write_file(scratch, before);
    if (!save_script(scratch, script)) {
        throw std::runtime_error("the test script does not save");
    }
    return read_file(scratch);
}

}  // namespace mf::test
