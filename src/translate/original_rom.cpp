/*
 * Finds, loads and checks the ROM a project was made from. A path given by the caller goes before
 * the recorded one, and whichever is used, the loaded bytes must match the project's size and
 * CRC32 before the ROM is handed out.
 */
#include "translate/original_rom.h"

#include <filesystem>

#include "common/number_text.h"
#include "patch/crc32.h"
#include "translate/project_json.h"

namespace mf {

std::string recorded_original_path(const Project& project, const std::string& project_path) {
    const std::filesystem::path recorded(project.original_rom.file);
    if (recorded.empty() || recorded.is_absolute()) {
        return recorded.string();
    }
    const std::filesystem::path folder = std::filesystem::path(project_path).parent_path();
    // Works on the text of the path only: project "work/a.json" with the record "../b.gb" gives
    // "b.gb".
    return (folder / recorded).lexically_normal().string();
}

Status verify_original(const Project& project, std::span<const std::uint8_t> bytes,
                       const std::string& path) {
    const std::uint32_t crc = crc32_of(bytes);
    // Both must match; the error below gives both pairs, so a file of another length can be told
    // from one with other contents.
    if (bytes.size() == project.original_rom.size && crc == project.original_rom.crc32) {
        return Done{};
    }
    return file_error(ErrorKind::WrongSource, path,
                      "is not the project's original ROM: that has " +
                          with_thousands(project.original_rom.size) + " bytes and CRC32 " +
                          crc32_text(project.original_rom.crc32) + ", this file " +
                          with_thousands(bytes.size()) + " bytes and CRC32 " + crc32_text(crc));
}

Result<LoadedRom> load_original_rom(const Project& project, const std::string& project_path,
                                    const std::string& path) {
    // A given path is used as it stands, not taken from the project's folder.
    const std::string from = path.empty() ? recorded_original_path(project, project_path) : path;
    if (from.empty()) {
        return file_error(ErrorKind::FileMissing, project_path,
                          "records no original ROM; name the file");
    }
    auto loaded = load_rom(from, {}, {.whole_file = true});
    if (!loaded) {
        return loaded.error();
    }
    if (auto verified = verify_original(project, loaded->original, from); !verified) {
        return verified.error();
    }
    return loaded;
}

}  // namespace mf
