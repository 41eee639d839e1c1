#include "rom/loader.h"

#include <algorithm>

#include "codec/char_table.h"
#include "rom/file_io.h"
#include "rom/percent_text.h"

namespace mf {

std::vector<std::string> cut_strings(std::span<const std::uint8_t> script_block,
                                     const Progress& progress) {
    std::vector<std::string> records(1);
    std::string current = "0:";
    std::string shown;  // the percentage last reported
    const std::size_t last = script_block.empty() ? 0 : script_block.size() - 1;
    for (std::size_t i = 0; i < script_block.size(); ++i) {
        if (progress) {
            std::string percent = percent_text(i, last);
            if (percent != shown) {
                shown = std::move(percent);
                progress("Isolating ROM Strings: " + shown + "%");
            }
        }
        const std::uint8_t byte = script_block[i];
        if (byte != kTerminator) {
            current.append(toascii(byte));
            continue;
        }
        records.push_back(std::move(current));
        if (records.size() - 1 == kMaxStrings) {
            break;
        }
        current = std::to_string(i) + ":";
    }
    return records;
}

Result<LoadedRom> load_rom(const std::string& path, const Progress& progress) {
    report(progress, "Reading ROM Pointers");
    auto bytes = read_file_range(path, kPointerTableOffset, kPointerTableSize + kScriptBlockSize,
                                 kScriptEnd);
    if (!bytes) {
        return bytes.error();
    }
    report(progress, "Reading ROM Strings");
    LoadedRom rom;
    std::copy_n(bytes->begin(), kPointerTableSize, rom.pointer_buffer.begin());
    rom.script_block.assign(bytes->begin() + kPointerTableSize, bytes->end());
    rom.string_records = cut_strings(rom.script_block, progress);
    return rom;
}

}  // namespace mf
