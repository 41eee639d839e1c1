#pragma once

#include <QPlainTextEdit>

namespace mf::app {

// The entry text box. Its text is script markup, so typing keeps the tags
// whole: Enter writes the line-break tag, Delete in front of a tag removes
// the whole tag, and pasted line breaks become line-break tags.
class TagTextEdit final : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit TagTextEdit(QWidget* parent = nullptr);

    // Replaces the selection with `text` and leaves the caret behind it.
    void insertAtCaret(const QString& text);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    bool deleteTag();
};

}  // namespace mf::app
