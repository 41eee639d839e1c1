/*
 * Prints what is known of a ROM file as labelled lines: its size, copier header, script offsets,
 * internal header, pointer table and use of the script block. run_info loads the file once and
 * hands the identity, or the header found, to small helpers that word one part each. The report
 * goes to out and starts only after the load has succeeded; a failure goes to err.
 */
#include "cli/commands.h"
#include "cli/load_warnings.h"
#include "cli/messages.h"
#include "rom/layout.h"
#include "rom/rom_identity.h"
#include "rom/snes_header.h"

namespace mf::cli {
namespace {

// A header's title is bytes, not text: what is not printable ASCII is shown
// as \xHH.
std::string printable_title(const std::string& title) {
    std::string out;
    for (const char c : title) {
        // Taken through unsigned char because plain char may be signed: a byte such as 0xE9 would
        // then be negative and reach hex as a huge number.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            // hex puts "0x" in front, which substr(2) drops: the byte 0x0A is shown as \x0A.
            out += "\\x" + hex(byte, 2).substr(2);
        }
    }
    return out;
}

std::string offsets_line(const RomIdentity& identity) {
    const std::string places = "pointer table at " + hex(pointer_table_offset(identity.shift), 6) +
                               ", script block at " + hex(script_block_offset(identity.shift), 6);
    if (identity.shift == 0) {
        return "usual (" + places + ")";
    }
    // std::to_string writes the minus of a negative shift itself, so only a positive one needs its
    // sign added: 512 gives "+512", -512 gives "-512".
    return (identity.shift > 0 ? "+" : "") + std::to_string(identity.shift) + " (" + places + ")";
}

std::string pointers_line(const RomIdentity& identity) {
    const PointerCheck& p = identity.pointers;
    // Asked before the counts, so that a ROM that was not recognised gets this answer and not a
    // number of differing entries.
    if (!identity.recognised) {
        return "does not match the strings at any of the three places: very likely not a ROM of "
               "this game";
    }
    if (p.differing == 0) {
        return "matches the strings (" + std::to_string(p.strings) + " entries)";
    }
    return std::to_string(p.differing) + " of " + std::to_string(p.strings) +
           " entries differ from the strings; the first is entry " +
           std::to_string(p.first_differing) + " (" + hex(p.first_found, 4) + " in the table, " +
           hex(p.first_expected, 4) + " by the strings)";
}

void print_header(const SnesHeader& h, std::ostream& out) {
    out << "Internal header: " << layout_name(h.layout) << " at " << hex(h.offset, 6) << '\n';
    out << "Title: " << in_quotes(printable_title(h.title)) << '\n';
    out << "Map mode: " << hex(h.map_mode, 2) << '\n';
    out << "Checksum: " << hex(h.checksum, 4) << ", complement " << hex(h.complement, 4);
    if (h.valid()) {
        out << " (valid)\n";
    } else {
        // The complement is the checksum with its 16 bits flipped: computed 0x1234 gives 0xEDCB.
        out << " (not valid: the bytes give " << hex(h.computed, 4) << ", complement "
            << hex(h.computed ^ 0xFFFFu, 4) << ")\n";
    }
}

}  // namespace

int run_info(const std::string& rom, std::ostream& out, std::ostream& err) {
    auto loaded = load_with_warnings(rom, err, {.whole_file = true, .header = true});
    if (!loaded) {
        return fail(err, loaded.error());
    }
    const RomIdentity& identity = loaded->identity;
    out << "File: " << in_quotes(rom) << '\n';
    out << "Size: " << with_thousands(identity.file_size) << " bytes\n";
    out << "Copier header: " << (identity.copier_header ? "yes (512 bytes)" : "no") << '\n';
    out << "Script offsets: " << offsets_line(identity) << '\n';
    // A missing internal header is no failure: the report names the two places and goes on, and
    // the exit code stays kExitOk.
    if (loaded->snes_header) {
        print_header(*loaded->snes_header, out);
    } else {
        out << "Internal header: none found at " << hex(kLoRomHeader, 4) << " or "
            << hex(kHiRomHeader, 4) << '\n';
    }
    out << "Pointer table: " << pointers_line(identity) << '\n';
    out << "Strings: " << identity.pointers.strings << '\n';
    out << "Used: " << with_thousands(identity.pointers.block_used) << " of "
        << with_thousands(kScriptBlockSize) << " bytes\n";
    return kExitOk;
}

}  // namespace mf::cli
