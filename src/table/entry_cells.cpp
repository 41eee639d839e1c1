/*
 * Turns an entry into the text cells that show it, and reads a colour or pointer cell back into
 * its value.
 */
#include "table/entry_cells.h"

#include "common/number_text.h"
#include "table/portraits.h"

namespace mf {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

}  // namespace

EntryCells entry_cells(const Entry& entry) {
    return {std::to_string(entry.number), std::string(portrait_name(entry.portrait)), entry.text,
            std::string(colour_cell(entry.colour)), pointer_cell(entry.pointer)};
}

std::string_view colour_cell(Colour colour) {
    switch (colour) {
        case Colour::Yes:
            return "Yes";
        case Colour::No:
            return "No";
        case Colour::Absent:
            return "?";
        case Colour::Unspecified:
            break;
    }
    return "";
}

// Asks colour_cell for each colour's text, so reading and writing cannot drift apart. An empty
// cell gives Unspecified, not nothing.
std::optional<Colour> colour_named(std::string_view cell) {
    for (const Colour c : {Colour::Yes, Colour::No, Colour::Absent, Colour::Unspecified}) {
        if (colour_cell(c) == cell) {
            return c;
        }
    }
    return std::nullopt;
}

std::string pointer_cell(std::uint16_t pointer) {
    // The low byte's digits go first: 1024 is 0x0400, low 00 and high 04, so the cell reads
    // "0004".
    const unsigned low = pointer & 0xFF;
    const unsigned high = pointer >> 8;
    return {kHex[low >> 4], kHex[low & 15], kHex[high >> 4], kHex[high & 15]};
}

std::optional<std::uint16_t> pointer_of_cell(std::string_view cell) {
    if (cell.size() != 4) {
        return std::nullopt;
    }
    unsigned digits[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const int d = hex_digit(cell[i]);
        if (d < 0) {
            return std::nullopt;
        }
        digits[i] = static_cast<unsigned>(d);
    }
    // The first pair is the low byte: "0004" gives low 0 and high 4, and 4 << 8 is 1024 again.
    const unsigned low = digits[0] * 16 + digits[1];
    const unsigned high = digits[2] * 16 + digits[3];
    return static_cast<std::uint16_t>(high << 8 | low);
}

}  // namespace mf
