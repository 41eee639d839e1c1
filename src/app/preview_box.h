#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <vector>

#include "app/text_mark.h"

namespace mf::app {

inline QColor preview_white() {
    return {255, 255, 255};
}
inline QColor preview_coloured() {
    return {160, 168, 232};
}
inline QColor preview_overflow() {
    return {255, 0, 0};
}
// Behind a character the game shows otherwise, in the preview and the text box.
inline QColor mark_background() {
    return {150, 75, 0};
}
// Behind a character the character map gives the game something else for.
inline QColor mapped_background() {
    return {0, 88, 96};
}
inline constexpr double kPreviewPoints = 14.0;

// One column of the game's window in the preview: what the game shows
// there, and the characters of the text box it was written for.
struct PreviewColumn {
    QString glyph;
    int start = 0;  // in the text box
    int length = 0;
    bool overflow = false;
};

// The preview `txtText2`: the game's text window of 20 columns by 2 lines
// drawn as a frame, each column as the game shows it (a two-character
// glyph such as ".." takes one column, as in the game), what does not fit
// in red beyond the frame, marked characters on their mark's background
// with its reason as tooltip. The frame is scaled by whole steps to the
// room there is.
class PreviewBox final : public QFrame {
    Q_OBJECT

  public:
    explicit PreviewBox(QWidget* parent = nullptr);

    void setColumns(std::vector<std::vector<PreviewColumn>> lines);
    const std::vector<std::vector<PreviewColumn>>& lines() const { return lines_; }
    // Marks in positions of the text box.
    void setMarks(QList<TextMark> marks);
    const QList<TextMark>& marks() const { return marks_; }
    void setBaseColour(const QColor& colour);
    const QColor& baseColour() const { return base_; }

    // What the preview shows, a line of the text each line of the window.
    QString toPlainText() const;
    // The colour the glyph of column `column` of line `line` is drawn in.
    QColor colourAt(int line, int column) const;
    // The mark of that column, if any.
    const TextMark* markAt(int line, int column) const;
    // The reason of the mark under `point`, or empty.
    QString markTipAt(QPoint point) const;

    // Where the game's window lies, and how many times its first size.
    QRectF windowFrame() const;
    int scale() const;
    // The fixed-pitch font the glyphs are drawn in, at the scale shown.
    QFont glyphFont() const { return cellFont(scale()); }
    // Where column `column` of line `line` is drawn.
    QRectF columnRect(int line, int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QFont cellFont(int scale) const;
    QSizeF cellSize(int scale) const;
    QSizeF frameSize(int scale) const;
    // The line and column under `point`; -1 for none.
    std::pair<int, int> columnAt(QPoint point) const;

    std::vector<std::vector<PreviewColumn>> lines_;
    QList<TextMark> marks_;
    QColor base_ = preview_white();
};

}  // namespace mf::app
