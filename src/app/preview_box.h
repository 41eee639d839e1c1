#pragma once

// The preview box shows the core's preview texts, whose lines are split by
// CR LF, as a QTextDocument, where a paragraph break is one character.

#include <QColor>
#include <QTextEdit>
#include <string_view>
#include <utility>
#include <vector>

#include "app/text_mark.h"
#include "edit/preview.h"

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
inline constexpr double kPreviewPoints = 14.0;

// The preview `txtText2`: the game's text window of 20 by 2 characters
// drawn as a frame, and a tooltip on each marked character.
class PreviewBox final : public QTextEdit {
    Q_OBJECT

  public:
    explicit PreviewBox(QWidget* parent = nullptr);

    // Marks in document positions.
    void setMarks(QList<TextMark> marks);
    const QList<TextMark>& marks() const { return marks_; }
    // The reason of the mark under `point` of the viewport, or empty.
    QString markTipAt(QPoint point) const;

    // Where the game's window lies in the viewport.
    QRectF windowFrame() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    QList<TextMark> marks_;
};

// Ranges of `preview` (CR LF counts two) as document ranges {start, length}.
std::vector<std::pair<int, int>> document_ranges(std::string_view preview,
                                                 const std::vector<mf::Range>& ranges);

// The preview of the text box's text `text`: its characters as they stand,
// also those the ROM cannot store, and CR LF for each line break.
QString preview_of_box_text(const QString& text);

void set_preview_text(QTextEdit& box, const QString& preview);

// Gives the whole text `colour`, and the size `points` when it is above 0.
void colour_preview(QTextEdit& box, const QColor& colour, double points = 0);

// Marks red, in the text the box holds, what the game's window cannot show.
void mark_overflow(QTextEdit& box);

// Gives the marks' characters the mark background.
void mark_characters(QTextEdit& box, const QList<TextMark>& marks);

}  // namespace mf::app
