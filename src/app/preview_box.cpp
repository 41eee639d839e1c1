#include "app/preview_box.h"

#include "app/mark_tip.h"

#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QToolTip>
#include <string>

#include "app/qt_text.h"

namespace mf::app {
namespace {

void format_range(QTextEdit& box, int start, int length, const QTextCharFormat& format) {
    QTextCursor cursor(box.document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
}

void colour_range(QTextEdit& box, int start, int length, const QColor& colour, double points) {
    QTextCharFormat format;
    format.setForeground(colour);
    if (points > 0) {
        format.setFontPointSize(points);
    }
    format_range(box, start, length, format);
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

PreviewBox::PreviewBox(QWidget* parent) : QTextEdit(parent) {}

void PreviewBox::setMarks(QList<TextMark> marks) {
    marks_ = std::move(marks);
}

// As wide as 20 of the preview's characters and as tall as 2 of its
// lines, taken from the text as laid out where there is enough of it.
QRectF PreviewBox::windowFrame() const {
    QFont font = document()->defaultFont();
    font.setPointSizeF(kPreviewPoints);
    const QFontMetricsF metrics(font, viewport());
    qreal width = metrics.horizontalAdvance(QString(int(mf::kPreviewColumns), u'M'));
    qreal line = metrics.height();
    const QTextBlock first = document()->firstBlock();
    if (first.layout() && first.layout()->lineCount() > 0) {
        const QTextLine top = first.layout()->lineAt(0);
        line = top.height();
        if (top.textLength() >= int(mf::kPreviewColumns)) {
            width = top.cursorToX(int(mf::kPreviewColumns)) - top.cursorToX(0);
        }
    }
    const qreal margin = document()->documentMargin();
    return {margin - horizontalScrollBar()->value(), margin - verticalScrollBar()->value(), width,
            line * qreal(mf::kPreviewLines)};
}

void PreviewBox::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(QPen(QColor(110, 110, 110), 1));
    // Just outside the characters, so that it touches none.
    painter.drawRect(windowFrame().adjusted(-2.5, -0.5, 2.5, 0.5));
}

QString PreviewBox::markTipAt(QPoint point) const {
    return mark_tip(marks_, character_at(*this, point));
}

bool PreviewBox::viewportEvent(QEvent* event) {
    return show_mark_tip(event, viewport(), [this](QPoint at) { return markTipAt(at); }) ||
           QTextEdit::viewportEvent(event);
}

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

QString preview_of_box_text(const QString& text) {
    // Characters the ROM cannot store stand in as "?", which has no meaning
    // to the markup, and come back as they were.
    const mf::MappedPreview mapped = mf::map_edit_preview(to_latin1(text));
    QString preview;
    preview.reserve(static_cast<qsizetype>(mapped.text.size()));
    for (std::size_t i = 0; i < mapped.text.size(); ++i) {
        const char c = mapped.text[i];
        preview += c == '\r' || c == '\n' ? QChar(QLatin1Char(c))
                                          : text.at(static_cast<qsizetype>(mapped.source[i].start));
    }
    return preview;
}

void set_preview_text(QTextEdit& box, const QString& preview) {
    QString text = preview;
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

void mark_characters(QTextEdit& box, const QList<TextMark>& marks) {
    QTextCharFormat format;
    format.setBackground(mark_background());
    for (const TextMark& mark : marks) {
        format_range(box, mark.start, mark.length, format);
    }
}

}  // namespace mf::app
