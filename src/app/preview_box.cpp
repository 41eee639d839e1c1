/*
 * Draws the preview's lines as a grid of equal cells, with the game window's frame over them. The
 * setters store new content and request a repaint; the geometry is not stored but worked out from
 * contentsRect() when needed, from scale() through cellSize() and windowFrame() to columnRect().
 * Painting and the tooltip's hit test use the same geometry, so a cell is found where it is drawn.
 * Marks are in text box positions and meet the cells through each column's start and length.
 */
#include "app/preview_box.h"

#include <QFontDatabase>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "edit/preview.h"

namespace mf::app {
namespace {

constexpr int kColumns = static_cast<int>(mf::kPreviewColumns);
constexpr int kLines = static_cast<int>(mf::kPreviewLines);
// Room around the frame, in cells at scale 1: overflow shows beyond it.
constexpr double kMarginCells = 1.0;
// Cells reserved for overflow, to the right of the window and below it; what reaches past the
// widget's contents is clipped.
constexpr int kExtraColumns = 4;
constexpr int kExtraLines = 1;

}  // namespace

PreviewBox::PreviewBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Fills the widget with the palette's Window colour before paintEvent() runs, which is where
    // the black comes from.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Leaves the marks as they are: they are matched to cells at each paint, so either may be set
// first.
void PreviewBox::setColumns(std::vector<std::vector<PreviewColumn>> lines) {
    lines_ = std::move(lines);
    update();
}

void PreviewBox::setMarks(QList<TextMark> marks) {
    marks_ = std::move(marks);
    update();
}

void PreviewBox::setBaseColour(const QColor& colour) {
    base_ = colour;
    update();
}

// A two-character glyph adds both characters, so a line's text can be longer than its number of
// columns.
QString PreviewBox::toPlainText() const {
    QStringList lines;
    for (const auto& line : lines_) {
        QString text;
        for (const PreviewColumn& column : line) {
            text += column.glyph;
        }
        lines.append(text);
    }
    return lines.join(u'\n');
}

// The place must exist: at() throws std::out_of_range otherwise.
QColor PreviewBox::colourAt(int line, int column) const {
    const auto& cell =
        lines_.at(static_cast<std::size_t>(line)).at(static_cast<std::size_t>(column));
    return cell.overflow ? preview_overflow() : base_;
}

const TextMark* PreviewBox::markAt(int line, int column) const {
    const auto& cell =
        lines_.at(static_cast<std::size_t>(line)).at(static_cast<std::size_t>(column));
    for (const TextMark& mark : marks_) {
        // Two ranges overlap when each starts before the other ends. A column of length 0 counts
        // as one character: at start 5 it meets a mark on 5, but not one of start 3 and length 2,
        // which ends before 5. Where marks overlap, the first in the list wins.
        if (mark.start < cell.start + std::max(cell.length, 1) &&
            cell.start < mark.start + mark.length) {
            return &mark;
        }
    }
    return nullptr;
}

QFont PreviewBox::cellFont(int scale) const {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"),
                      QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(kPreviewPoints * scale);
    return font;
}

// The pitch is fixed, so one letter's advance serves for all columns. The metrics are taken for
// this widget, to match its resolution when painting.
QSizeF PreviewBox::cellSize(int scale) const {
    const QFontMetricsF metrics(cellFont(scale), this);
    return {metrics.horizontalAdvance(u'M'), metrics.height()};
}

QSizeF PreviewBox::frameSize(int scale) const {
    const QSizeF cell = cellSize(scale);
    return {cell.width() * kColumns, cell.height() * kLines};
}

// One step needs 20 + 4 + 2 = 26 cells across and 2 + 1 + 1 = 4 down. Room for 60 by 9 cells gives
// 2 both ways, so scale 2. The result is at least 1, so in a smaller widget the preview is
// clipped, not shrunk.
int PreviewBox::scale() const {
    const QSizeF cell = cellSize(1);
    const QRectF room = contentsRect();
    const double wide = cell.width() * (kColumns + kExtraColumns + 2 * kMarginCells);
    const double high = cell.height() * (kLines + kExtraLines + kMarginCells);
    const int by_width = static_cast<int>(room.width() / wide);
    const int by_height = static_cast<int>(room.height() / high);
    return std::max(1, std::min(by_width, by_height));
}

QRectF PreviewBox::windowFrame() const {
    const int k = scale();
    const QSizeF cell = cellSize(k);
    const QSizeF frame = frameSize(k);
    const QRectF room = contentsRect();
    // Centred across, with the overflow's room to its right; at the top.
    const double left =
        room.left() + std::max(cell.width() * kMarginCells,
                               (room.width() - frame.width() - cell.width() * kExtraColumns) / 2);
    // Half the margin goes above the frame; scale() counts one whole margin for top and bottom
    // together.
    const double top = room.top() + cell.height() * kMarginCells / 2;
    return {QPointF(left, top), frame};
}

// Places beyond the window are valid: column 20 starts at the frame's right edge, where overflow
// is drawn.
QRectF PreviewBox::columnRect(int line, int column) const {
    const QSizeF cell = cellSize(scale());
    const QRectF frame = windowFrame();
    return {frame.left() + cell.width() * column, frame.top() + cell.height() * line, cell.width(),
            cell.height()};
}

// Asks for the same cells that scale() counts for one step, plus the frame's border on both sides.
QSize PreviewBox::sizeHint() const {
    const QSizeF cell = cellSize(1);
    return QSize(static_cast<int>(cell.width() * (kColumns + kExtraColumns + 2 * kMarginCells)),
                 static_cast<int>(cell.height() * (kLines + kExtraLines + kMarginCells))) +
           QSize(2 * frameWidth(), 2 * frameWidth());
}

QSize PreviewBox::minimumSizeHint() const {
    // The window itself, and a line of what overflows it.
    const QSizeF cell = cellSize(1);
    return QSize(static_cast<int>(cell.width() * (kColumns + 1)),
                 static_cast<int>(cell.height() * (kLines + kExtraLines))) +
           QSize(2 * frameWidth(), 2 * frameWidth());
}

std::pair<int, int> PreviewBox::columnAt(QPoint point) const {
    const QRectF frame = windowFrame();
    const QSizeF cell = cellSize(scale());
    // Rounds down rather than toward zero: a point 3 pixels above the frame must give line -1,
    // while a plain cast would give 0.
    const int line = static_cast<int>(std::floor((point.y() - frame.top()) / cell.height()));
    const int column = static_cast<int>(std::floor((point.x() - frame.left()) / cell.width()));
    // The limits are those of the text, not of the window, so overflowing columns are found too,
    // each line by its own length.
    if (line < 0 || column < 0 || line >= static_cast<int>(lines_.size()) ||
        column >= static_cast<int>(lines_[static_cast<std::size_t>(line)].size())) {
        return {-1, -1};
    }
    return {line, column};
}

QString PreviewBox::markTipAt(QPoint point) const {
    const auto [line, column] = columnAt(point);
    // Must come before markAt(), which throws for a place that does not exist.
    if (line < 0) {
        return {};
    }
    const TextMark* mark = markAt(line, column);
    return mark ? mark->tip : QString();
}

void PreviewBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Keeps overflow from being drawn across the widget's border.
    painter.setClipRect(contentsRect());
    const int k = scale();
    const QFont font = cellFont(k);
    painter.setFont(font);
    const QSizeF cell = cellSize(k);
    const QRectF frame = windowFrame();
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        for (std::size_t c = 0; c < lines_[l].size(); ++c) {
            const PreviewColumn& column = lines_[l][c];
            const QRectF box = columnRect(static_cast<int>(l), static_cast<int>(c));
            // The background goes down first, so that the glyph stands on it.
            if (const TextMark* mark = markAt(static_cast<int>(l), static_cast<int>(c))) {
                painter.fillRect(
                    box, mark->kind == TextMark::Mapped ? mapped_background() : mark_background());
            }
            painter.setPen(colourAt(static_cast<int>(l), static_cast<int>(c)));
            // A glyph of two characters, or an escape, takes its one column
            // as the game's own does.
            const double advance = QFontMetricsF(font, this).horizontalAdvance(column.glyph);
            painter.save();
            painter.translate(box.topLeft());
            // Squeezes sideways from the cell's left edge, now the origin: a glyph 20 wide in a
            // cell of 10 is scaled by 0.5, and its 20-wide box below lands on exactly one cell.
            // Narrower glyphs keep their shape and are centred.
            if (advance > cell.width()) {
                painter.scale(cell.width() / advance, 1.0);
            }
            painter.drawText(QRectF(0, 0, std::max(advance, cell.width()), cell.height()),
                             Qt::AlignCenter, column.glyph);
            painter.restore();
        }
    }
    // Drawn after the cells, so that no mark's background covers the frame; the rectangle is
    // widened a little to stay clear of the outer glyphs.
    painter.setPen(QPen(QColor(110, 110, 110), 1));
    painter.drawRect(frame.adjusted(-2.5, -0.5, 2.5, 0.5));
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = contentsRect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

bool PreviewBox::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = markTipAt(help->pos());
        if (tip.isEmpty()) {
            QToolTip::hideText();
            // An ignored tooltip event is offered to the parent widget by Qt, even though true is
            // returned here.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QFrame::event(event);
}

// The release of any mouse button counts as a click.
void PreviewBox::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    emit clicked();
}

}  // namespace mf::app
