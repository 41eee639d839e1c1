#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mf {

// The speaker portrait of an entry, by its place in the catalogue.
enum class Portrait : std::int8_t {
    None = -1,  // no portrait code
    Irvela = 0,
    MsOdrun = 1,
    MrQuillon = 2,
    Tamsel = 3,
    Ysa = 4,
    Veska = 5,
    Unknown = 6,  // "?": a portrait the catalogue does not know; none is written
    MadMsOdrun = 7,
};

// The colour code at the head of an entry.
enum class Colour : std::uint8_t {
    Absent,       // "?": no colour code
    No,           // colour code with argument 0
    Yes,          // colour code with argument 1
    Unspecified,  // "": a colour code of no known kind; written with argument 0
};

// Pointers count from the pointer table's first byte, and the script block
// follows the table's 1,024 bytes: string 1 is at 1024.
inline constexpr std::uint16_t kPointerBase = 1024;

// One string of the script, as the list, the editor and the files know it.
struct Entry {
    std::size_t number = 0;  // from 1
    Portrait portrait = Portrait::None;
    Colour colour = Colour::Absent;
    std::string text;  // markup, one 8-bit character per element
    // Where the string began in the script block when it was loaded, and the
    // pointer that says so; a save does not change them.
    std::uint16_t offset = 0;
    std::uint16_t pointer = kPointerBase;

    bool operator==(const Entry&) const = default;
};

// The same portrait, colour and text: what a save writes of an entry.
inline bool same_content(const Entry& a, const Entry& b) {
    return a.portrait == b.portrait && a.colour == b.colour && a.text == b.text;
}

}  // namespace mf
