#pragma once

#include <QList>
#include <QPlainTextEdit>

#include "app/text_mark.h"

namespace mf::app {

// The entry text box. Its text is script markup, so typing keeps the tags
// whole: Enter writes the line-break tag, Delete in front of a tag and
// Backspace behind one remove the whole tag, and pasted line breaks become
// line-break tags. Tags and escapes show in colours of their own, and
// marked characters on the mark background with their reason as tooltip.
class TagTextEdit final : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit TagTextEdit(QWidget* parent = nullptr);

    // Replaces the selection with `text` and leaves the caret behind it.
    void insertAtCaret(const QString& text);

    // Marks in positions of the text.
    void setMarks(QList<TextMark> marks);
    const QList<TextMark>& marks() const { return marks_; }
    // The reason of the mark under `point` of the viewport, or empty.
    QString markTipAt(QPoint point) const;

    // Selects characters `start` to `start + length` and shows them.
    void selectRange(int start, int length);

  protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    bool deleteTag();
    bool backspaceTag();
    void decorate();

    QList<TextMark> marks_;
};

// The colours of tags and escapes in the text box.
QColor tag_colour();
QColor escape_colour();

}  // namespace mf::app
