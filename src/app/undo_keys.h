#pragma once

// The keys of the Edit menu's Undo and Redo, which the entry text box keeps
// for its own undo while it has the focus.

#include <QKeySequence>
#include <QList>

namespace mf::app {

inline QList<QKeySequence> undo_keys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

inline QList<QKeySequence> redo_keys() {
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

}  // namespace mf::app
