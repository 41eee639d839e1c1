/*
 * Converts between script markup, where "(return)" stands for a line break, and text that also
 * carries real line breaks for people to read. Writing goes through with_return_breaks; reading
 * goes through returns_of_line_breaks, which first calls without_return_breaks and then turns the
 * breaks that are left into markup.
 */
#include "translate/return_breaks.h"

namespace mf {
namespace {

constexpr std::string_view kReturn = "(return)";

}  // namespace

// "a(return)b" becomes "a(return)\nb", while "a(return)" stays as it is. without_return_breaks
// undoes this exactly.
std::string with_return_breaks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t copied = 0;
    for (std::size_t at = text.find(kReturn); at != std::string_view::npos;
         at = text.find(kReturn, copied)) {
        const std::size_t end = at + kReturn.size();
        out.append(text.substr(copied, end - copied));
        if (end < text.size()) {
            out += '\n';
        }
        copied = end;
    }
    out.append(text.substr(copied));
    return out;
}

std::string without_return_breaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t at = text.find(kReturn); at != std::string_view::npos;
         at = text.find(kReturn, copied)) {
        // At most one break is dropped per "(return)", and a lone CR is kept. The second break of
        // "a(return)\n\nb" therefore survives and means a line of its own.
        const std::size_t end = at + kReturn.size();
        out.append(text.substr(copied, end - copied));
        copied = end;
        if (text.substr(end).starts_with("\r\n")) {
            copied += 2;
        } else if (text.substr(end).starts_with("\n")) {
            copied += 1;
        }
    }
    out.append(text.substr(copied));
    return out;
}

std::string returns_of_line_breaks(std::string_view text) {
    const std::string kept = without_return_breaks(text);
    if (kept.find_first_of("\r\n") == std::string::npos) {
        return kept;
    }
    std::string out;
    out.reserve(kept.size() + 32);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] == '\r' || kept[i] == '\n') {
            out += kReturn;
            // CR LF is one break, so its LF is skipped; otherwise "a\r\nb" would give two
            // "(return)"s.
            if (kept[i] == '\r' && i + 1 < kept.size() && kept[i + 1] == '\n') {
                ++i;
            }
            continue;
        }
        out += kept[i];
    }
    return out;
}

}  // namespace mf
