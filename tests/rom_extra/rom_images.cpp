/*
 * Builds the images the tests start from: consistent_image gives a ROM whose table fits its
 * strings, with_copier_header and stripped move it 512 bytes either way, and set_entry spoils
 * single pointers.
 */
#include "rom_images.h"

#include <algorithm>

#include "rom/layout.h"

namespace mf::test {

Bytes consistent_image(std::size_t size) {
    RomBuilder builder(size, 0x11);
    for (std::size_t k = 0; k < kMaxStrings; ++k) {
        // The fill stays within 0x20 to 0x47 and so never equals the 0xFF terminator; k = 10 gives
        // one byte 0x2A, and multiples of 9 give empty strings.
        builder.string(Bytes(k % 9, static_cast<std::uint8_t>(0x20 + k % 40)));
    }
    return builder.image();
}

Bytes with_copier_header(const Bytes& image) {
    // Sized at once: g++ 12 at -O2 takes insert() behind a 512-byte vector
    // for an out-of-bounds move (-Warray-bounds).
    Bytes out(512 + image.size(), 0xC0);
    std::copy(image.begin(), image.end(), out.begin() + 512);
    return out;
}

Bytes stripped(const Bytes& image) {
    // The image must hold at least 512 bytes.
    return Bytes(image.begin() + 512, image.end());
}

void set_entry(Bytes& image, std::size_t table_offset, std::size_t k, std::uint16_t value) {
    image[table_offset + 2 * (k - 1)] = static_cast<std::uint8_t>(value & 0xFF);
    image[table_offset + 2 * (k - 1) + 1] = static_cast<std::uint8_t>(value >> 8);
}

Bytes noise(std::size_t size, std::uint32_t seed) {
    Bytes out(size);
    std::uint32_t x = seed;
    for (auto& b : out) {
        x = x * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods.
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return out;
}

}  // namespace mf::test
