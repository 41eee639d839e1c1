#include "app/preview_box.h"

#include <QTextCursor>
#include <QTextEdit>
#include <string>

#include "app/qt_text.h"

namespace mf::app {
namespace {

void colour_range(QTextEdit& box, int start, int length, const QColor& colour, double points) {
    QTextCursor cursor(box.document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(colour);
    if (points > 0) {
        format.setFontPointSize(points);
    }
    cursor.mergeCharFormat(format);
}

// The box's text with its paragraph breaks as CR LF; one byte per QChar, so
// that positions map back one to one.
std::string preview_of(const QString& shown) {
    std::string preview;
    preview.reserve(static_cast<std::size_t>(shown.size()) + 16);
    for (const QChar c : shown) {
        if (c == u'\n') {
            preview += "\r\n";
        } else {
            preview += c.unicode() > 0xFF ? '?' : static_cast<char>(c.unicode());
        }
    }
    return preview;
}

}  // namespace

std::vector<std::pair<int, int>> document_ranges(std::string_view preview,
                                                 const std::vector<mf::Range>& ranges) {
    // breaks_before[p]: line breaks whose LF stands before position p; each
    // one is a character less in the document.
    std::vector<int> breaks_before(preview.size() + 1, 0);
    for (std::size_t p = 0; p < preview.size(); ++p) {
        const bool lf_of_break = preview[p] == '\n' && p > 0 && preview[p - 1] == '\r';
        breaks_before[p + 1] = breaks_before[p] + (lf_of_break ? 1 : 0);
    }
    auto to_document = [&](std::size_t p) {
        p = std::min(p, preview.size());
        return static_cast<int>(p) - breaks_before[p];
    };
    std::vector<std::pair<int, int>> out;
    out.reserve(ranges.size());
    for (const auto& r : ranges) {
        const int start = to_document(r.start);
        out.emplace_back(start, to_document(r.start + r.length) - start);
    }
    return out;
}

void set_preview_text(QTextEdit& box, std::string_view preview) {
    QString text = to_qstring(preview);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setPlainText(text);
}

void colour_preview(QTextEdit& box, const QColor& colour, double points) {
    const int length = box.document()->characterCount() - 1;
    colour_range(box, 0, length, colour, points);
}

void mark_overflow(QTextEdit& box) {
    const std::string preview = preview_of(box.toPlainText());
    for (const auto& [start, length] : document_ranges(preview, mf::overflow_ranges(preview))) {
        colour_range(box, start, length, preview_overflow(), 0);
    }
}

}  // namespace mf::app
