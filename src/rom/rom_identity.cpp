/*
 * Finds where the script lies in a file by testing, at up to three shifts, whether the pointer
 * table there agrees with the strings there. identification_range gives the bytes to read,
 * identify_rom runs check_at on the places that fit, and check_pointers does the comparing. The
 * resulting shift is what loading and saving add to the usual offsets, and the last two functions
 * put the result into words.
 */
#include "rom/rom_identity.h"

#include <array>
#include <cstdio>

#include "codec/char_table.h"
#include "rom/rom_bytes.h"

namespace mf {
namespace {

struct Candidate {
    std::ptrdiff_t shift;
    PointerCheck check;
};

// The end alone decides, as the table lies before the block. For shift 0 the file needs at least
// 3,179,455 bytes.
bool fits(std::size_t file_size, std::ptrdiff_t shift) {
    return script_end(shift) <= file_size;
}

// `window` holds the file's bytes from `from` on.
Candidate check_at(std::size_t from, std::span<const std::uint8_t> window, std::ptrdiff_t shift) {
    // subspan does not check its bounds, so callers test fits() first and `from` may not lie
    // behind the table. With `from` at 0x301000 and shift 512, the table is at 0x400 of the window
    // and the block at 0x800.
    return {shift,
            check_pointers(window.subspan(pointer_table_offset(shift) - from, kPointerTableSize),
                           window.subspan(script_block_offset(shift) - from, kScriptBlockSize))};
}

std::size_t matching(const PointerCheck& check) {
    return check.strings - check.differing;
}

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value & 0xFFFF);
    return text;
}

std::string hex_offset(std::size_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06zX", offset);
    return text;
}

std::string shift_text(std::ptrdiff_t shift) {
    return (shift > 0 ? "+" : "") + std::to_string(shift);
}

}  // namespace

bool has_copier_header(std::size_t file_size) {
    // A hint from the size alone, as with 4,194,816 bytes (4 MiB and 512). It only orders the
    // shifts tried; the pointer table decides.
    return file_size % 1024 == kCopierHeaderSize;
}

std::size_t pointer_table_offset(std::ptrdiff_t shift) {
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(kPointerTableOffset) + shift);
}

std::size_t script_block_offset(std::ptrdiff_t shift) {
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(kScriptBlockOffset) + shift);
}

std::size_t script_end(std::ptrdiff_t shift) {
    return script_block_offset(shift) + kScriptBlockSize;
}

PointerCheck check_pointers(std::span<const std::uint8_t> pointer_table,
                            std::span<const std::uint8_t> block) {
    PointerCheck check;
    std::size_t start = 0;  // where the current string begins
    for (std::size_t i = 0; i < block.size() && check.strings < kMaxStrings; ++i) {
        if (block[i] != kTerminator) {
            continue;
        }
        // If the first string has 4 bytes, the second starts at 5 behind the terminator, so the
        // entries should be 1024 and 1029.
        const auto expected = static_cast<std::uint16_t>(kPointerBase + start);
        // An entry beyond a short table reads as nullopt, which equals no number and so counts as
        // differing.
        const auto found = read_le16(pointer_table, 2 * check.strings);
        ++check.strings;
        if (found != expected) {
            // The count goes up on every mismatch, but only the first is recorded; `strings` was
            // already raised, so its number counts from 1.
            if (check.differing++ == 0) {
                check.first_differing = check.strings;
                check.first_found = found.value_or(0);
                check.first_expected = expected;
            }
        }
        start = i + 1;
        check.block_used = start;
    }
    return check;
}

FileRange identification_range(std::size_t file_size) {
    // From the table at shift -512 to the block's end at shift +512, 30,143 bytes in all. The size
    // is made signed before it is negated, as an unsigned one would wrap. A file that ends before
    // this start gives length 0.
    const std::size_t from = pointer_table_offset(-static_cast<std::ptrdiff_t>(kCopierHeaderSize));
    const std::size_t to = std::min(file_size, script_end(kCopierHeaderSize));
    return {from, to > from ? to - from : 0};
}

std::optional<RomIdentity> identify_rom(std::span<const std::uint8_t> file) {
    const FileRange range = identification_range(file.size());
    return identify_rom(file.size(), range.offset,
                        file.subspan(std::min(range.offset, file.size()), range.length));
}

std::optional<RomIdentity> identify_rom(std::size_t file_size, std::size_t window_offset,
                                        std::span<const std::uint8_t> window) {
    RomIdentity identity;
    identity.file_size = file_size;
    identity.copier_header = has_copier_header(file_size);
    const std::span<const std::uint8_t> file = window;
    const std::size_t from = window_offset;

    // Kept even when it disagrees, as the answer to fall back on if neither shifted place agrees.
    std::optional<Candidate> usual;
    if (fits(file_size, 0)) {
        usual = check_at(from, file, 0);
        if (usual->check.agrees()) {
            identity.pointers = usual->check;
            identity.recognised = true;
            return identity;
        }
    }

    // The size suggests which way a header went; that side wins a tie.
    const std::array<std::ptrdiff_t, 2> shifts = identity.copier_header
                                                     ? std::array<std::ptrdiff_t, 2>{512, -512}
                                                     : std::array<std::ptrdiff_t, 2>{-512, 512};
    std::optional<Candidate> best;
    for (const std::ptrdiff_t shift : shifts) {
        if (!fits(file_size, shift)) {
            continue;
        }
        Candidate c = check_at(from, file, shift);
        // Strictly greater, so that on a tie the shift tried first stays.
        if (c.check.agrees() && (!best || matching(c.check) > matching(best->check))) {
            best = c;
        }
    }
    if (best) {
        identity.shift = best->shift;
        identity.pointers = best->check;
        identity.recognised = true;
        return identity;
    }
    // Too short for the usual place, and the earlier one did not fit or did not agree.
    if (!usual) {
        return std::nullopt;
    }
    identity.pointers = usual->check;
    return identity;
}

std::string shift_status(const RomIdentity& identity) {
    if (identity.shift > 0) {
        return "Copier header detected: offsets " + shift_text(identity.shift);
    }
    if (identity.shift < 0) {
        return "Copier header missing: offsets " + shift_text(identity.shift);
    }
    return {};
}

std::string pointer_warning(const RomIdentity& identity) {
    const PointerCheck& p = identity.pointers;
    // This test has to come first: a block without a terminator has 0 strings and 0 differing
    // entries, and would pass the next test without a warning.
    if (!identity.recognised) {
        return "The pointer table does not match the strings, neither at " +
               hex_offset(kPointerTableOffset) +
               " nor 512 bytes before or after it: this is very likely not a ROM of this game. If "
               "you go on, saving "
               "will rebuild the table from the strings.";
    }
    if (p.differing == 0) {
        return {};
    }
    return std::to_string(p.differing) + " of " + std::to_string(p.strings) +
           " pointer entries do not match the strings; the first is entry " +
           std::to_string(p.first_differing) + " (" + hex4(p.first_found) + " in the table, " +
           hex4(p.first_expected) +
           " by the strings). Saving will rebuild the table from the strings.";
}

}  // namespace mf
