#include "rom/percent_text.h"

#include <algorithm>
#include <limits>
#include <numeric>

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

unsigned long next_percent_change(unsigned long part, unsigned long whole) {
    if (whole == 0) {
        return std::numeric_limits<unsigned long>::max();
    }
    // The text is made of the tenths of the percentage and of whether the
    // percentage is whole; the first changes at the next tenth, the second
    // at multiples of `step` and right after them.
    const unsigned long tenths = 1000 * part / whole;
    const unsigned long next_tenth = ((tenths + 1) * whole + 999) / 1000;
    const unsigned long step = whole / std::gcd(whole, 100ul);
    const unsigned long next_whole = (part / step + 1) * step;
    const unsigned long after_whole = part % step == 0 ? part + 1 : next_whole;
    return std::min({next_tenth, next_whole, after_whole});
}

}  // namespace mf
