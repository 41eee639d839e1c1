/*
 * Replays one stored session edit through RowModel::perform(), backward for undo and forward for
 * redo. Except on the first redo, the refill callback then runs with the rows already changed.
 */
#include "app/session_command.h"

#include "app/row_model.h"

namespace mf::app {

SessionCommand::SessionCommand(const QString& text, RowModel& model, mf::Edit edit, int shown,
                               Refill refill)
    : QUndoCommand(text),
      model_(model),
      edit_(std::move(edit)),
      shown_(shown),
      refill_(std::move(refill)) {}

void SessionCommand::undo() {
    model_.perform(edit_, false);
    refill_(shown_);
}

void SessionCommand::redo() {
    model_.perform(edit_, true);
    if (done_) {
        refill_(shown_);
    }
    done_ = true;
}

}  // namespace mf::app
