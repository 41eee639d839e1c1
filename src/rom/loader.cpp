/*
 * Turns a ROM file into entries. load_rom reads either the stretch that identification needs or
 * the whole file, lets identify_rom choose the shift, and takes both script regions from the bytes
 * already in memory. cut_strings finds the strings by their terminators alone, and decode_entries
 * decodes them in that order; the pointer table is only checked and kept for saving.
 */
#include "rom/loader.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string_view>

#include "codec/char_table.h"
#include "common/file_io.h"
#include "common/number_text.h"
#include "rom/percent_text.h"
#include "table/entry_codec.h"

namespace mf {

std::vector<StringSpan> cut_strings(std::span<const std::uint8_t> script_block,
                                    const Progress& progress) {
    std::vector<StringSpan> strings;
    strings.reserve(kMaxStrings);
    const std::size_t last = script_block.empty() ? 0 : script_block.size() - 1;
    std::string shown;  // the percentage last reported
    std::size_t next_check = 0;
    // Reports the status texts of the bytes up to `to`, each text once.
    auto report_up_to = [&](std::size_t to) {
        // Jumps from one possible change of the text to the next instead of visiting every byte.
        // With 28,095 bytes the first stops are 0, 1 and 29, for "0", "0.0" and "0.1". Without a
        // callback nothing is formatted.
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
    while (start < script_block.size()) {
        const void* hit = std::memchr(data + start, kTerminator, script_block.size() - start);
        if (!hit) {
            break;
        }
        const auto end = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data);
        // Both numbers are 16 bits wide, enough for the 28,095-byte block; a block over 65,536
        // bytes would wrap. An empty string is kept with length 0, since dropping it would shift
        // the numbers of all later entries.
        strings.push_back(
            {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(end - start)});
        report_up_to(end);
        // This return skips the final report, so the last percentage shown may be below 100.
        if (strings.size() == kMaxStrings) {
            return strings;
        }
        start = end + 1;
    }
    if (!script_block.empty()) {
        report_up_to(last);
    }
    return strings;
}

std::vector<Entry> decode_entries(std::span<const std::uint8_t> script_block,
                                  std::span<const StringSpan> strings, const Progress& progress) {
    static constexpr std::string_view kStatus = "Parsing ROM Strings And Adding to String Table..";
    std::minstd_rand dots(progress ? std::random_device{}() : 1u);
    std::vector<Entry> entries;
    entries.reserve(strings.size());
    for (std::size_t i = 0; i < strings.size(); ++i) {
        if (progress) {
            // The text ends in two dots; cutting two and giving back 0 to 2 varies their number.
            progress(kStatus.substr(0, kStatus.size() - 2 + dots() % 3));
        }
        const StringSpan s = strings[i];
        entries.push_back(decode_entry(i + 1, s.offset, script_block.subspan(s.offset, s.length)));
    }
    return entries;
}

std::vector<Entry> decode_script(std::span<const std::uint8_t> script_block,
                                 const Progress& progress) {
    const auto strings = cut_strings(script_block, progress);
    return decode_entries(script_block, strings, progress);
}

Result<LoadedRom> load_rom(const std::string& path, const Progress& progress,
                           const LoadOptions& options) {
    report(progress, "Reading ROM Pointers");
    auto file = ReadableFile::open(path);
    if (!file) {
        return file.error();
    }
    // The script may sit 512 bytes off: the regions at every such place,
    // or the whole file where that is asked for.
    const FileRange range =
        options.whole_file ? FileRange{0, file->size()} : identification_range(file->size());
    auto bytes = options.whole_file ? file->read_all() : file->read(range.offset, range.length);
    if (!bytes) {
        return bytes.error();
    }
    auto identity = identify_rom(file->size(), range.offset, *bytes);
    if (!identity) {
        return file_error(ErrorKind::FileTooShort, path,
                          "holds " + with_thousands(file->size()) +
                              " bytes, too short for a ROM of this game (it needs at least " +
                              with_thousands(kScriptEnd) + ")");
    }
    report(progress, "Reading ROM Strings");
    LoadedRom rom;
    rom.identity = *identity;
    const std::span<const std::uint8_t> window(*bytes);
    // File offsets become window offsets by taking off range.offset. The short range starts at
    // 0x301000, so with shift 0 the table is at 0x200 of the window and the block at 0x600.
    const auto table =
        window.subspan(pointer_table_offset(identity->shift) - range.offset, kPointerTableSize);
    const auto block =
        window.subspan(script_block_offset(identity->shift) - range.offset, kScriptBlockSize);
    // Kept even when it does not fit the strings: pack_entries starts from it and replaces the
    // entries it has strings for.
    std::copy(table.begin(), table.end(), rom.pointer_buffer.begin());
    rom.entries = decode_script(block, progress);
    if (options.whole_file && options.header) {
        rom.snes_header = find_snes_header(*bytes);
    }
    // Last, because the move empties `bytes`, which the header search still reads.
    if (options.whole_file) {
        rom.original = std::move(*bytes);
    }
    return rom;
}

}  // namespace mf
