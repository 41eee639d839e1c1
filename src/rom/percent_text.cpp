#include "rom/percent_text.h"

namespace mf {

std::string percent_text(unsigned long part, unsigned long whole) {
    if (whole == 0) {
        return "0";
    }
    // Exact arithmetic: the quotient's shortest decimal text, cut to three
    // characters, is its whole part, a point and the first decimal.
    const unsigned long scaled = 100 * part;
    const unsigned long units = scaled / whole;
    const unsigned long rest = scaled % whole;
    std::string text = std::to_string(units);
    if (rest != 0 && text.size() < 3) {
        text += '.';
        if (text.size() < 3) {
            text += static_cast<char>('0' + rest * 10 / whole);
        }
    }
    return text.substr(0, 3);
}

}  // namespace mf
