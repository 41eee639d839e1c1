#pragma once

// The tooltip of a marked character, for both text boxes that mark them.

#include <QEvent>
#include <QHelpEvent>
#include <QTextCursor>
#include <QToolTip>
#include <QWidget>

namespace mf::app {

// The character under `point` in a text box: the caret nearest the
// pointer stands after the character when the pointer is in its right half.
template <class TextBox>
int character_at(const TextBox& box, QPoint point) {
    const QTextCursor cursor = box.cursorForPosition(point);
    int position = cursor.position();
    if (position > 0 && point.x() < box.cursorRect(cursor).x()) {
        --position;
    }
    return position;
}

// Shows what `tip_at` gives for a tooltip event's place (or hides the tip
// where it gives nothing); false for any other event.
template <class TipAt>
bool show_mark_tip(QEvent* event, QWidget* viewport, TipAt tip_at) {
    if (event->type() != QEvent::ToolTip) {
        return false;
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = tip_at(help->pos());
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), tip, viewport);
    }
    return true;
}

}  // namespace mf::app
