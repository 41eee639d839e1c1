/*
 * Builds a before-and-after pair of ROM images in memory. Fourteen texts replace those of demo
 * entries at even steps, and write_script then saves the whole script into a copy, so the original
 * image stays as it was for comparison.
 */
#include "translated_rom.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "rom/demo_rom.h"
#include "rom/layout.h"
#include "rom/saver.h"

namespace mf::bench {
namespace {

// Entry k of the translation replaces entry 1 + 36 k.
constexpr std::array<std::string_view, 14> kTexts{
    "Bienvenue a Marrowfen,(return)voyageur fatigue!",
    "Vite!",
    "As-tu vu ma lanterne?(return)Je l'ai perdue hier.(Pause:5)",
    "Non.",
    "(Animation:1)Ha ha! Tu es en(return)retard, comme toujours.",
    "Merci.",
    "Nous avons trois jours(return)avant la grande maree.",
    "Chut!",
    "La salle 12 est fermee(return)a clef depuis l'hiver.(Pause:9)",
    "Froid...",
    "Apporte-moi cinq roseaux(return)et deux pierres plates.",
    "Hmm.",
    "La cloche sonne a sept(return)heures, chaque soir.",
    "Reviens!",
};

}  // namespace

Translation translated_demo_rom() {
    Translation t;
    t.original = demo_rom_image();
    auto rows = demo_entries();
    for (std::size_t k = 0; k < kTexts.size(); ++k) {
        // Only the text changes; the entry's other fields stay. The last index is 36 * 13 = 468,
        // so at least 469 rows must exist.
        rows[36 * k].text = std::string(kTexts[k]);
    }
    // The table is read from the original image, before write_script changes the copy.
    PointerTable pointers{};
    std::copy_n(t.original.begin() + kPointerTableOffset, pointers.size(), pointers.begin());
    t.translated = t.original;
    auto saved = write_script(t.translated, rows, pointers);
    if (!saved) {
        throw std::logic_error(error_text(saved.error()));
    }
    return t;
}

}  // namespace mf::bench
