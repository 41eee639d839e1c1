#pragma once

// The older, text-level reading of a string, scan-again loops and all: the
// decoded tokens cut into pieces at character-class boundaries, codes
// paired at the odd places of each piece and marked ("@" pause, "#" text
// speed, "$" animation, "%" portrait, "^" colour), then the markers made
// into tags. Slow and easily put out of step, but for every string whose
// codes it pairs correctly its cells are the ones the editor must show.

#include <string>

namespace mf::test {

std::string reference_marked(std::string decoded);
std::string reference_tags(std::string marked);

struct ReferenceCells {
    std::string portrait;
    std::string text;
    std::string coloured;
};
// The cells "Portrait", "Text" and "Coloured" from decoded text.
ReferenceCells reference_cells(const std::string& decoded);

}  // namespace mf::test
