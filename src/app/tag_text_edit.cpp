#include "app/tag_text_edit.h"

#include "app/mark_tip.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

#include "app/preview_box.h"
#include "app/qt_text.h"
#include "app/undo_keys.h"
#include "edit/markup_parts.h"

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

QColor tag_colour() {
    return {120, 200, 255};
}

QColor escape_colour() {
    return {230, 200, 110};
}

TagTextEdit::TagTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // The game has no tab character; Tab walks the window instead.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &TagTextEdit::decorate);
}

void TagTextEdit::insertAtCaret(const QString& text) {
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
}

void TagTextEdit::setMarks(QList<TextMark> marks) {
    marks_ = std::move(marks);
    decorate();
}

void TagTextEdit::selectRange(int start, int length) {
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Extra selections colour without touching the document, so that neither
// the text's undo nor its change signal sees them. Two that touch with the
// same format are drawn as one: the second of such a pair would not show.
void TagTextEdit::decorate() {
    const QString text = toPlainText();
    const std::string markup = position_markup(text);
    QList<QTextEdit::ExtraSelection> decorations;
    int lastEnd = -1;
    auto add = [&](int start, int length, const QTextCharFormat& format) {
        if (!decorations.isEmpty() && lastEnd == start &&
            decorations.constLast().format == format) {
            decorations.last().cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        } else {
            QTextEdit::ExtraSelection selection;
            selection.cursor = QTextCursor(document());
            selection.cursor.setPosition(start);
            selection.cursor.setPosition(start + length, QTextCursor::KeepAnchor);
            selection.format = format;
            decorations.append(selection);
        }
        lastEnd = start + length;
    };
    QTextCharFormat tag;
    tag.setForeground(tag_colour());
    QTextCharFormat escape;
    escape.setForeground(escape_colour());
    for (const mf::Range& part : mf::whole_parts(markup)) {
        add(static_cast<int>(part.start), static_cast<int>(part.length),
            markup[part.start] == '(' ? tag : escape);
    }
    QTextCharFormat marked;
    marked.setBackground(mark_background());
    QTextCharFormat mapped;
    mapped.setBackground(mapped_background());
    lastEnd = -1;
    for (const TextMark& mark : marks_) {
        if (mark.start + mark.length <= text.size()) {
            add(mark.start, mark.length, mark.kind == TextMark::Mapped ? mapped : marked);
        }
    }
    setExtraSelections(decorations);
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

QString TagTextEdit::markTipAt(QPoint point) const {
    return mark_tip(marks_, character_at(*this, point));
}

bool TagTextEdit::viewportEvent(QEvent* event) {
    return show_mark_tip(event, viewport(), [this](QPoint at) { return markTipAt(at); }) ||
           QPlainTextEdit::viewportEvent(event);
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
    // Modifiers are not looked at: Shift+Enter is Enter, Shift+Delete is
    // Delete. Ctrl+Enter is the window's Apply and never comes here.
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
        case Qt::Key_Backspace:
            if (event->modifiers() == Qt::NoModifier && backspaceTag()) {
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
    const auto tag = mf::group_starting_at(position_markup(text), static_cast<std::size_t>(at));
    cursor.setPosition(at);
    cursor.setPosition(tag ? static_cast<int>(tag->end()) : at + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    setTextCursor(cursor);
    return true;
}

// Backspace right behind a tag takes the whole tag; with a selection it
// removes the selection, as always.
bool TagTextEdit::backspaceTag() {
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        return false;
    }
    const auto tag = mf::group_ending_at(position_markup(toPlainText()),
                                         static_cast<std::size_t>(cursor.position()));
    if (!tag) {
        return false;
    }
    cursor.setPosition(static_cast<int>(tag->start));
    cursor.setPosition(static_cast<int>(tag->end()), QTextCursor::KeepAnchor);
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
