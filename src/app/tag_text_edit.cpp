#include "app/tag_text_edit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextCursor>

#include "app/undo_keys.h"

namespace mf::app {
namespace {

QString line_break_tag() {
    return QStringLiteral("(return)");
}

bool is_one_of(const QKeyEvent& event, const QList<QKeySequence>& keys) {
    const QKeySequence pressed(event.keyCombination());
    return keys.contains(pressed);
}

}  // namespace

TagTextEdit::TagTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // The game has no tab character; Tab walks the window instead.
    setTabChangesFocus(true);
}

void TagTextEdit::insertAtCaret(const QString& text) {
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
}

bool TagTextEdit::event(QEvent* event) {
    // Ctrl+A belongs to the window's "Animation Change", not to select-all.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll)) {
        event->ignore();
        return true;
    }
    // The window's Undo and Redo take the same keys; here they are the
    // text's own, whatever the platform's key bindings say.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (is_one_of(key, undo_keys()) || is_one_of(key, redo_keys())) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void TagTextEdit::keyPressEvent(QKeyEvent* event) {
    if (is_one_of(*event, undo_keys())) {
        undo();
        event->accept();
        return;
    }
    if (is_one_of(*event, redo_keys())) {
        redo();
        event->accept();
        return;
    }
    // Modifiers are not looked at: Shift+Enter is Enter, Shift+Delete is Delete.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            insertAtCaret(line_break_tag());
            event->accept();
            return;
        case Qt::Key_Delete:
            if (deleteTag()) {
                event->accept();
                return;
            }
            break;
        default:
            break;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Delete right before a "(" takes it through the first ")" after it, and the
// caret stays; a "(" that no ")" closes goes alone. The rest of a selection
// that starts there is kept.
bool TagTextEdit::deleteTag() {
    QTextCursor cursor = textCursor();
    const int at = cursor.selectionStart();
    const QString text = toPlainText();
    if (at >= text.size() || text.at(at) != u'(') {
        return false;
    }
    const int close = text.indexOf(u')', at + 1);
    cursor.setPosition(at);
    cursor.setPosition(close < 0 ? at + 1 : close + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    setTextCursor(cursor);
    return true;
}

void TagTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) {
        return;
    }
    QString text = source->text();
    text.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), line_break_tag());
    insertAtCaret(text);
}

}  // namespace mf::app
