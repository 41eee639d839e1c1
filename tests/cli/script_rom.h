#pragma once

// The nine strings whose rows the string table's worked examples give,
// laid into one synthetic ROM, and small helpers for the CLI tests.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "rom_builder.h"

namespace mf::test {

// Game bytes of plain letters: A-Z are 0x20-0x39, a-z 0x40-0x59, space 0x5F.
inline Bytes letters(const std::string& text) {
    Bytes bytes;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            bytes.push_back(static_cast<std::uint8_t>(c - 'A' + 0x20));
        } else if (c >= 'a' && c <= 'z') {
            bytes.push_back(static_cast<std::uint8_t>(c - 'a' + 0x40));
        } else {
            bytes.push_back(0x5F);
        }
    }
    return bytes;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct KnownEntry {
    Bytes bytes;
    std::string portrait;
    std::string text;
    std::string coloured;
    std::string pointer_value;
};

inline const std::vector<KnownEntry>& known_entries() {
    static const std::vector<KnownEntry> entries{
        // colour 1, portrait 3, "Hello", pause 5, "world."
        {{0x05, 0x01, 0x04, 0x03, 0x27, 0x44, 0x4B, 0x4B, 0x4E, 0x01, 0x05, 0x56, 0x4E, 0x51, 0x4B,
          0x43, 0x5C},
         "Tamsel",
         "Hello(Pause:5)world.",
         "Yes",
         "0004"},
        // colour 0, portrait 0, "I have ", text digit 2, " keys", line break,
        // animation 0x0A, "Ok"
        {Bytes{0x05, 0x00, 0x04, 0x00} + letters("I have ") + Bytes{0x62} + letters(" keys") +
             Bytes{0x0D, 0x03, 0x0A} + letters("Ok"),
         "Irvela", "I have 2 keys(return)(Animation:{A})Ok", "No", "1204"},
        {Bytes{0x05, 0x01, 0x04, 0x0A} + letters("Hi"), "Mad Ms. Odrun", "Hi", "Yes", "2904"},
        {{0x05, 0x01}, "None", "", "Yes", "3004"},
        {{}, "None", "", "?", "3304"},
        {Bytes{0x05, 0x07} + letters("Hi"), "None", "Hi", "", "3404"},  // colour 7
        {Bytes{0x04, 0x08} + letters("Hi"), "?", "Hi", "?", "3904"},    // portrait 8
        {Bytes{0x04, 0x01, 0x04, 0x00} + letters("Hi"), "Ms. Odrun", "Hi", "?", "3E04"},
        {letters("Hi") + Bytes{0x05, 0x01} + letters("yo"), "None", "Hiyo", "Yes", "4504"},
    };
    return entries;
}

// A ROM holding the known entries (then empty ones up to 512 when `full`),
// larger than the script's end, with every byte outside the two regions set
// to a pattern a stray write would break.
inline Bytes make_known_rom_image(bool full) {
    RomBuilder builder(0x310000);
    for (const auto& e : known_entries()) {
        builder.string(e.bytes);
    }
    if (full) {
        builder.pad_to_512();
    }
    Bytes image = builder.image();
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (i < 0x301200 || i >= 0x3083BF) {
            image[i] = static_cast<std::uint8_t>(i * 31 + 7);
        }
    }
    return image;
}

inline const Bytes& known_rom_image(bool full = false) {
    static const Bytes short_image = make_known_rom_image(false);
    static const Bytes full_image = make_known_rom_image(true);
    return full ? full_image : short_image;
}

inline std::string text_of(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

inline nlohmann::json entry(const std::string& portrait, const std::string& text,
                            const std::string& coloured) {
    return {{"portrait", portrait}, {"text", text}, {"coloured", coloured}};
}

inline std::string script_of(const std::vector<nlohmann::json>& entries) {
    return nlohmann::json{{"entries", entries}}.dump();
}

}  // namespace mf::test
