/*
 * Builds a made-up 4 MiB ROM image in memory and can write it to a file. Index arithmetic over
 * three small tables gives the entries, which are packed and placed by the same write_script that
 * serves other images. The header follows the script because its checksum has to cover the
 * script's bytes.
 */
#include "rom/demo_rom.h"

#include <array>
#include <string_view>

#include "common/file_io.h"
#include "rom/layout.h"
#include "rom/rom_bytes.h"
#include "rom/saver.h"
#include "rom/snes_header.h"

namespace mf {
namespace {

constexpr std::array<Portrait, 9> kSpeakers{
    Portrait::None, Portrait::Irvela, Portrait::MsOdrun,    Portrait::MrQuillon, Portrait::Tamsel,
    Portrait::Ysa,  Portrait::Veska,  Portrait::MadMsOdrun, Portrait::Unknown};

// Each line has to encode, and 512 of them have to fit in 28,095 bytes, about 54 bytes an entry
// with its terminator: write_script refuses the script as a whole, and demo_rom_image does not
// look at its result.
constexpr std::array<std::string_view, 32> kLines{
    "Welcome to Marrowfen!",
    "The fog is thick(return)on the causeway.",
    "Have you seen my(return)lantern?(Pause:5)",
    "(TextSpeed:8)Slowly...(TextSpeed:1)now fast!",
    "(Animation:1)Ha ha! You're late.",
    "I'll wait by the(return)old mill.",
    "We've got 3 days(return)before the tide.",
    "(Animation:4)Did you hear that?",
    "Room 12 is locked.(Pause:9)",
    "It's cold, isn't it?",
    "(Animation:5)Ow! My ankle...",
    "Bring me 5 reeds(return)and 2 stones.",
    "(Animation:3)Zzz...(Pause:{A})Huh?",
    "The bell rings at 7.",
    "(Animation:2)Hmm.(Pause:3) Perhaps.",
    "Don't step on the(return)moss, it's slippery.",
    "(TextSpeed:{C})Listen carefully...",
    "We'd better hurry!",
    "The heron knows(return)the way home.",
    "(Pause:2)...(Pause:2)...(Pause:2)Well?",
    "You'll need a boat(return)to cross the fen.",
    "I'm not afraid of(return)the marsh lights.",
    "Who's there?(Animation:0)",
    "Ms. Odrun says no.",
    "The ferry costs 10(return)coins. Pay up!",
    "This line is far too long for the little window.",
    "One(return)two(return)three lines won't fit.",
    "An old sign reads{3A}(return)KEEP OUT.",
    "(TextSpeed:2)Run!(TextSpeed:5) Quickly!",
    "Thank you, friend.",
    "Rain again... sigh.",
    "Come back soon!",
};

constexpr std::array<Colour, 4> kColours{Colour::Absent, Colour::Yes, Colour::No, Colour::Absent};

void put_header(std::vector<std::uint8_t>& image) {
    // A LoROM internal header at 0x7FC0.
    constexpr std::size_t kHeader = 0x7FC0;
    // Padded to 21 characters, so that it fills the bytes up to the map mode at 0x15.
    constexpr std::string_view kTitle = "MARROWFEN DEMO       ";
    for (std::size_t i = 0; i < kTitle.size(); ++i) {
        image[kHeader + i] = static_cast<std::uint8_t>(kTitle[i]);
    }
    image[kHeader + 0x15] = 0x20;  // LoROM
    image[kHeader + 0x16] = 0x02;  // ROM and save RAM
    // A power of two in KiB: 1 << 0x0C is 4,096 KiB, which has to agree with kDemoRomSize.
    image[kHeader + 0x17] = 0x0C;  // 4 MiB
    image[kHeader + 0x18] = 0x03;
    image[kHeader + 0x19] = 0x01;
    image[kHeader + 0x1A] = 0x33;
    // A pair that agrees, so that the header is found; then the real sum.
    write_le16(image, kHeader + 0x1C, 0xFFFF);
    write_le16(image, kHeader + 0x1E, 0x0000);
    [[maybe_unused]] const auto fixed = fix_snes_checksum(image);
}

}  // namespace

std::vector<Entry> demo_entries() {
    std::vector<Entry> entries;
    entries.reserve(kMaxStrings);
    for (std::size_t i = 0; i < kMaxStrings; ++i) {
        Entry entry;
        entry.number = i + 1;
        // 7 shares no factor with 9, so nine entries in a row meet every speaker once; i / 9 then
        // turns the order by one. Index 0 takes speaker 0, index 9 takes (63 + 1) % 9 = 1.
        entry.portrait = kSpeakers[(i * 7 + i / 9) % kSpeakers.size()];
        entry.text = std::string(kLines[(i * 5 + i / 32) % kLines.size()]);
        // Colours come in runs of three entries and repeat after twelve.
        entry.colour = kColours[(i / 3) % kColours.size()];
        entries.push_back(std::move(entry));
    }
    // One stray control byte, the kind an editor must keep as it is.
    entries[40].text = "A code I don't know: {7}!";
    return entries;
}

std::vector<std::uint8_t> demo_rom_image() {
    std::vector<std::uint8_t> image(kDemoRomSize, 0);
    PointerTable pointers{};
    // The demo script is ours and always fits.
    [[maybe_unused]] const auto written =
        write_script(image, demo_entries(), pointers, {.shift = 0});
    put_header(image);
    return image;
}

Result<WriteReport> write_demo_rom(const std::string& path) {
    const auto image = demo_rom_image();
    return write_file_atomic(path, image, false);
}

}  // namespace mf
