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
    std::size_t next_check = 0;
    const auto& tokens = token_table();
    for (std::size_t i = 0; i < script_block.size(); ++i) {
        if (progress && i >= next_check) {
            std::string percent = percent_text(i, last);
            if (percent != shown) {
                shown = std::move(percent);
                progress("Isolating ROM Strings: " + shown + "%");
            }
            next_check = next_percent_change(i, last);
        }
        const std::uint8_t byte = script_block[i];
        if (byte != kTerminator) {
            current.append(tokens[byte]);
            continue;
        }
        records.push_back(std::move(current));
        if (records.size() - 1 == kMaxStrings) {
            break;
        }
        current.reserve(64);
        current = std::to_string(i);
        current += ':';
    }
    return records;
}

Result<LoadedRom> load_rom(const std::string& path, const Progress& progress) {
    report(progress, "Reading ROM Pointers");
    // The whole file: the script may sit 512 bytes off, and a patch needs
    // the original bytes.
    auto bytes = read_whole_file(path);
    if (!bytes) {
        return bytes.error();
    }
    auto identity = identify_rom(*bytes);
    if (!identity) {
        return make_error(ErrorKind::FileTooShort,
                          "\"" + path + "\" holds " + std::to_string(bytes->size()) +
                              " bytes, too short for a ROM of this game (it needs at least " +
                              std::to_string(kScriptEnd) + ")");
    }
    report(progress, "Reading ROM Strings");
    LoadedRom rom;
    rom.identity = *identity;
    const auto table =
        bytes->begin() + static_cast<std::ptrdiff_t>(pointer_table_offset(identity->shift));
    const auto block =
        bytes->begin() + static_cast<std::ptrdiff_t>(script_block_offset(identity->shift));
    std::copy_n(table, kPointerTableSize, rom.pointer_buffer.begin());
    rom.script_block.assign(block, block + kScriptBlockSize);
    rom.string_records = cut_strings(rom.script_block, progress);
    rom.snes_header = find_snes_header(*bytes);
    rom.original = std::move(*bytes);
    return rom;
}

}  // namespace mf
