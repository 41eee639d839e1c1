/*
 * Makes the preview of a text's markup and finds what of it lies outside the window. Previews are
 * built in two passes: each "(return)" becomes a blank or a CR LF, then every remaining group is
 * taken out. The mapped variants do the same while carrying along, for each character, the markup
 * it came from. overflow_ranges() works on a finished preview and relies on its CR LF line breaks.
 */
#include "edit/preview.h"

namespace mf {

// Replacing the first "(" through the next ")" leaves no "(" before the
// cut, so one scan from left to right replaces every group.
std::string replace_groups(std::string_view text, std::string_view with) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (true) {
        const std::size_t open = text.find('(', from);
        const std::size_t close = open == std::string_view::npos ? open : text.find(')', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        out.append(text.substr(from, open - from));
        out.append(with);
        from = close + 1;
    }
    // The rest is copied as it stands, so a "(" that is never closed stays visible.
    out.append(text.substr(from));
    return out;
}

namespace {

constexpr std::string_view kReturn = "(return)";

std::string replace_returns(std::string_view text, std::string_view with) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(kReturn); at != std::string_view::npos;
         at = text.find(kReturn, from)) {
        out.append(text.substr(from, at - from));
        out.append(with);
        from = at + kReturn.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string remove_groups(std::string_view text) {
    return replace_groups(text, "");
}

// The line breaks first, then the groups of what that leaves, as
// remove_groups(replace_returns()) does.
MappedPreview map_preview(std::string_view text, std::string_view line_break) {
    // from runs beside replaced, one Range for each character; both must grow together.
    std::string replaced;
    std::vector<Range> from;
    replaced.reserve(text.size());
    from.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, kReturn.size()) == kReturn) {
            // Each character of the break gets the range of the whole tag. With CR LF,
            // "a(return)b" gives four characters with the sources {0, 1}, {1, 8}, {1, 8} and {9,
            // 1}.
            for (const char c : line_break) {
                replaced += c;
                from.push_back({i, kReturn.size()});
            }
            i += kReturn.size();
        } else {
            replaced += text[i];
            from.push_back({i, 1});
            ++i;
        }
    }
    MappedPreview out;
    out.text.reserve(replaced.size());
    out.source.reserve(replaced.size());
    // Copies a half-open stretch of text and sources alike, which keeps the two lists equally
    // long.
    auto keep = [&](std::size_t begin, std::size_t end) {
        out.text.append(replaced, begin, end - begin);
        out.source.insert(out.source.end(), from.begin() + static_cast<std::ptrdiff_t>(begin),
                          from.begin() + static_cast<std::ptrdiff_t>(end));
    };
    std::size_t kept = 0;
    while (true) {
        const std::size_t open = replaced.find('(', kept);
        const std::size_t close = open == std::string::npos ? open : replaced.find(')', open + 1);
        if (close == std::string::npos) {
            break;
        }
        keep(kept, open);
        kept = close + 1;
    }
    keep(kept, replaced.size());
    return out;
}

}  // namespace

MappedPreview map_visible_text(std::string_view text) {
    return map_preview(text, " ");
}

MappedPreview map_edit_preview(std::string_view text) {
    return map_preview(text, "\r\n");
}

std::string visible_text(std::string_view text) {
    // The returns must go first: remove_groups() would take "(return)" for a group and leave no
    // blank between the words.
    return remove_groups(replace_returns(text, " "));
}

std::string edit_preview(std::string_view text) {
    return remove_groups(replace_returns(text, "\r\n"));
}

std::vector<Range> overflow_ranges(std::string_view preview) {
    std::vector<Range> ranges;
    std::size_t line_start = 0;
    std::size_t line = 0;
    while (true) {
        const std::size_t end = preview.find("\r\n", line_start);
        const std::size_t line_end = end == std::string_view::npos ? preview.size() : end;
        // Tested for equality so that the rest of the text is marked once, at the third line. A
        // later line that is too wide still adds its own range inside this one.
        if (line == kPreviewLines) {
            ranges.push_back({line_start, preview.size() - line_start});
        }
        const std::size_t length = line_end - line_start;
        if (length > kPreviewColumns) {
            const std::size_t from = line_start + kPreviewColumns;
            // Takes in the one character behind the line, if there is one. A first line of 23
            // characters gives {20, 4} before a CR LF, and {20, 3} at the end of the text.
            const std::size_t to = std::min(line_end + 1, preview.size());
            ranges.push_back({from, to - from});
        }
        if (end == std::string_view::npos) {
            break;
        }
        line_start = end + 2;
        ++line;
    }
    return ranges;
}

}  // namespace mf
