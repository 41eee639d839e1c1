/*
 * Turns decoded script text into the cells of a row by repeated passes over the string, as a
 * yardstick for the real markup code. The text is cut into pieces where the kind of character
 * changes, and digits at the even indexes of a piece are made into markers if an argument follows.
 * The cell function then takes the colour and portrait markers out of the marked text and hands
 * the rest on to be made into tags. That order matters, as the tag pass knows nothing of "^" and
 * "%".
 */
#include "reference_markup.h"

#include <string_view>
#include <vector>

#include "table/portraits.h"

namespace mf::test {
namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

bool word(char c) {
    return c == '?' || c == '\'' || c == '!' || c == '(' || c == ')' || c == ',' || c == ' ' ||
           (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool word_or_dot(char c) {
    return word(c) || c == '.';
}

// There is no cut between a digit and a following "{", so that a code keeps its escape argument,
// as in "3{A}". Characters such as "&" and ">" belong to no class and never cause a cut.
bool boundary(char x, char y) {
    return (digit(x) && word(y)) || (word(x) && digit(y)) || (x == '.' && digit(y)) ||
           (digit(x) && y == '.') || (x == '}' && word_or_dot(y)) || (word_or_dot(x) && y == '{');
}

// Only a single letter from A to F counts: "{A}" is an argument, "{1F}" and "{5}" are not.
bool escape_arg(std::string_view s, std::size_t at) {
    return at + 2 < s.size() && s[at] == '{' && s[at + 1] >= 'A' && s[at + 1] <= 'F' &&
           s[at + 2] == '}';
}

}  // namespace

std::string reference_marked(std::string text) {
    // Step 1: insert a separator, scan again from the start, until no pair
    // matches. Separators never match.
    for (bool again = true; again;) {
        again = false;
        for (std::size_t p = 0; p + 1 < text.size(); ++p) {
            if (text[p] != '|' && text[p + 1] != '|' && boundary(text[p], text[p + 1])) {
                text.insert(p + 1, "|");
                again = true;
                break;
            }
        }
    }
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (c == '|') {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty() || !text.empty()) {
        pieces.push_back(piece);
    }
    std::string joined;
    for (auto& pc : pieces) {
        // Codes are expected in steps of two from the start of a piece. "5143Hello15world." is cut
        // into "5143", "Hello", "15" and "world."; in the first, index 0 gives "^1" and index 2
        // gives "%3". A code with an escape, such as "2{A}", is four characters long and so keeps
        // the step.
        for (std::size_t q = 0; q < pc.size(); q += 2) {
            const bool pair = q + 1 < pc.size() && digit(pc[q]) && digit(pc[q + 1]);
            const bool esc = digit(pc[q]) && escape_arg(pc, q + 1);
            if (pair || esc) {
                static constexpr char kMarkers[] = "?@#$%^";
                // Digits other than 1 to 5 get no marker, but their pair still uses up two places.
                // The "?" only fills index 0.
                if (pc[q] >= '1' && pc[q] <= '5') {
                    pc[q] = kMarkers[pc[q] - '0'];
                }
            }
        }
        joined += pc;
    }
    return joined;
}

std::string reference_tags(std::string text) {
    for (bool again = true; again;) {
        again = false;
        for (std::size_t p = 0; p < text.size(); ++p) {
            const char m = text[p];
            const char* opening = m == '@'   ? "(Pause:"
                                  : m == '#' ? "(TextSpeed:"
                                  : m == '$' ? "(Animation:"
                                             : nullptr;
            if (!opening) {
                continue;
            }
            std::size_t len = 0;
            if (p + 1 < text.size() && digit(text[p + 1])) {
                len = 1;
            } else if (escape_arg(text, p + 1)) {
                len = 3;
            }
            if (len) {
                // The new tag contains no marker character, so each round leaves one marker fewer
                // and the scan ends. In "@@5" the first "@" has no argument and stays, giving
                // "@(Pause:5)".
                text.replace(p, 1 + len, std::string(opening) + text.substr(p + 1, len) + ")");
                again = true;
                break;
            }
        }
    }
    std::string out;
    for (char c : text) {
        // The "&" marks go last: dropped earlier, "@&5" would become "@5" and turn into a pause.
        if (c != '&') {
            out += c;
        }
    }
    return out;
}

ReferenceCells reference_cells(const std::string& decoded) {
    std::string t = reference_marked(decoded);
    ReferenceCells row;
    if (auto p = t.find('^'); p != std::string::npos) {
        const char a = p + 1 < t.size() ? t[p + 1] : '\0';
        row.coloured = a == '0' ? "No" : a == '1' ? "Yes" : "";
        // At the end of the text erase takes only what is there, so a "^" without an argument is
        // removed as well.
        t.erase(p, 2);
    } else {
        row.coloured = "?";
    }
    if (auto p = t.find('%'); p != std::string::npos) {
        // This argument is three characters long instead of one, so four characters go with the
        // marker.
        if (t.compare(p + 1, 3, "{A}") == 0) {
            row.portrait = "Mad Ms. Odrun";
            t.erase(p, 4);
        } else {
            const char a = p + 1 < t.size() ? t[p + 1] : '\0';
            row.portrait = a >= '0' && a <= '5' ? std::string(portrait_name(*portrait_at(a - '0')))
                                                : std::string("?");
            t.erase(p, 2);
        }
    } else {
        row.portrait = "None";
    }
    // Only the first marker of each kind fills a cell; later ones are removed with the character
    // behind them. "^" goes before "%" wherever they stand: "a%^1b" becomes "a%b" and then "a",
    // while the other order would leave "a1b".
    for (std::size_t p; (p = t.find_first_of("^%")) != std::string::npos;) {
        const std::size_t caret = t.find('^');
        t.erase(caret != std::string::npos ? caret : p, 2);
    }
    row.text = reference_tags(t);
    return row;
}

}  // namespace mf::test
