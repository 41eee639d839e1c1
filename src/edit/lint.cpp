#include "edit/lint.h"

#include <map>

#include "codec/char_table.h"
#include "codec/encoder.h"
#include "edit/preview.h"
#include "rom/layout.h"
#include "table/portraits.h"

namespace mf {
namespace {

std::string hex2(unsigned v) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[(v >> 4) & 15], kHex[v & 15]};
}

std::string escape_of(unsigned byte) {
    std::string token(toascii(static_cast<std::uint8_t>(byte)));
    return token.front() == '{' ? token : "{" + hex2(byte) + "}";
}

void lint_overflow(const std::string& text, std::vector<Problem>& out) {
    const std::string preview = edit_preview(text);
    std::size_t line_start = 0;
    for (std::size_t line = 1;; ++line) {
        const std::size_t end = preview.find("\r\n", line_start);
        const std::size_t line_end = end == std::string::npos ? preview.size() : end;
        const std::string shown = preview.substr(line_start, line_end - line_start);
        if (line > kPreviewLines) {
            out.push_back({ProblemKind::Overflow, "line " + std::to_string(line) + " \"" + shown +
                                                      "\" is beyond the window's " +
                                                      std::to_string(kPreviewLines) + " lines"});
        } else if (shown.size() > kPreviewColumns) {
            out.push_back({ProblemKind::Overflow,
                           "line " + std::to_string(line) + " has " + std::to_string(shown.size()) +
                               " characters; \"" + shown.substr(kPreviewColumns) +
                               "\" is beyond the " + std::to_string(kPreviewColumns) + "th"});
        }
        if (end == std::string::npos) {
            break;
        }
        line_start = end + 2;
    }
}

void lint_strays(const std::vector<StrayCharacter>& strays, std::vector<Problem>& out) {
    // Each character once, at its first place.
    std::map<unsigned char, std::pair<std::uint8_t, std::size_t>> seen;
    for (const auto& s : strays) {
        seen.try_emplace(s.character, s.byte, s.position);
    }
    for (const auto& [character, info] : seen) {
        const auto [byte, position] = info;
        std::string shown =
            is_glyph_byte(byte) ? "\"" + std::string(toascii(byte)) + "\"" : "no glyph at all";
        std::string name = character >= 32 && character < 127
                               ? "\"" + std::string(1, static_cast<char>(character)) + "\""
                               : "character " + std::to_string(character);
        out.push_back(
            {ProblemKind::NoGlyph, name + " (first at position " + std::to_string(position + 1) +
                                       ") has no glyph in the game; it is written as byte " +
                                       hex2(byte) + ", which the game shows as " + shown});
    }
}

bool recognised_argument(std::uint8_t arg) {
    return arg <= 12 || arg == 14 || arg == 15;
}

void lint_codes(const std::string& body, std::vector<Problem>& out) {
    for (std::size_t i = 0; i < body.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(body[i]);
        if (byte > 9) {
            continue;
        }
        if (byte >= 1 && byte <= 5) {
            if (i + 1 < body.size() &&
                recognised_argument(static_cast<std::uint8_t>(body[i + 1]))) {
                ++i;
                continue;
            }
            const std::string after = i + 1 < body.size()
                                          ? "its argument " +
                                                hex2(static_cast<std::uint8_t>(body[i + 1])) +
                                                " is none of 0 to F other than D"
                                          : "it has no argument";
            out.push_back({ProblemKind::UnknownCode,
                           "code " + escape_of(byte) + " is not recognised: " + after});
        } else {
            out.push_back({ProblemKind::UnknownCode,
                           "byte " + escape_of(byte) + " is not a code the editor knows"});
        }
    }
}

}  // namespace

std::vector<Problem> lint_entry(const Row& row) {
    std::vector<Problem> problems;
    if (!is_portrait_name(row.portrait)) {
        problems.push_back({ProblemKind::CannotEncode,
                            "portrait \"" + row.portrait + "\" is not in the catalogue"});
    }
    std::vector<StrayCharacter> strays;
    auto body = encode_body(row.text, &strays);
    if (!body) {
        problems.push_back({ProblemKind::CannotEncode, body.error().message});
    } else {
        lint_strays(strays, problems);
        lint_codes(*body, problems);
    }
    lint_overflow(row.text, problems);
    return problems;
}

ScriptLint lint_script(std::span<const Row> rows) {
    ScriptLint lint;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto problems = lint_entry(rows[i]);
        auto encoded =
            StringtoMF(GetPortraitNumber(rows[i].portrait), rows[i].coloured, rows[i].text);
        if (encoded) {
            lint.used += encoded->size();
        }
        if (!problems.empty()) {
            lint.entries.push_back({i + 1, std::move(problems)});
        }
    }
    lint.too_long = lint.used > kScriptBlockSize || rows.size() > kMaxStrings;
    return lint;
}

}  // namespace mf
