#include "rom/loader.h"

#include <algorithm>
#include <cstring>

#include "codec/char_table.h"
#include "common/file_io.h"
#include "rom/percent_text.h"

namespace mf {

std::vector<std::string> cut_strings(std::span<const std::uint8_t> script_block,
                                     const Progress& progress) {
    std::vector<std::string> records(1);
    records.reserve(kMaxStrings + 1);
    const std::size_t last = script_block.empty() ? 0 : script_block.size() - 1;
    std::string shown;  // the percentage last reported
    std::size_t next_check = 0;
    // Reports the status texts of the bytes up to `to`, each text once.
    auto report_up_to = [&](std::size_t to) {
        while (progress && next_check <= to) {
            std::string percent = percent_text(next_check, last);
            if (percent != shown) {
                shown = std::move(percent);
                progress("Isolating ROM Strings: " + shown + "%");
            }
            next_check = next_percent_change(next_check, last);
        }
    };
    const std::uint8_t* const data = script_block.data();
    std::size_t start = 0;
    std::string offset = "0";
    while (start < script_block.size()) {
        const void* hit = std::memchr(data + start, kTerminator, script_block.size() - start);
        if (!hit) {
            report_up_to(last);  // the bytes behind the last terminator belong to no string
            break;
        }
        const auto end = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data);
        std::string record = offset;
        record += ':';
        append_tokens(record, data + start, end - start);
        records.push_back(std::move(record));
        report_up_to(end);
        if (records.size() - 1 == kMaxStrings) {
            break;
        }
        offset = std::to_string(end);
        start = end + 1;
    }
    if (start >= script_block.size() && !script_block.empty()) {
        report_up_to(last);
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
