/*
 * Plays a stored set of row and mark changes in either direction as one undo step. row_changes()
 * collects the before and after of each differing row, and write() puts one of the two sides into
 * the model, rows first and then marks. The refill callback follows, except after the first redo.
 */
#include "app/row_command.h"

#include "app/row_model.h"

namespace mf::app {

RowsCommand::RowsCommand(const QString& text, RowModel& model, std::vector<RowChange> changes,
                         int shown, Refill refill, std::vector<MarksChange> marks)
    : QUndoCommand(text),
      model_(model),
      changes_(std::move(changes)),
      marks_(std::move(marks)),
      shown_(shown),
      refill_(std::move(refill)) {}

void RowsCommand::undo() {
    write(false);
    refill_(shown_);
}

void RowsCommand::redo() {
    write(true);
    if (done_) {
        refill_(shown_);
    }
    done_ = true;
}

void RowsCommand::write(bool after) {
    for (const RowChange& change : changes_) {
        model_.setRow(change.row, after ? change.after : change.before);
    }
    model_.holdMarks();
    for (const MarksChange& change : marks_) {
        model_.setMarks(change.row, after ? change.after : change.before);
    }
    model_.releaseMarks();
}

std::vector<RowChange> row_changes(const std::vector<mf::Entry>& from,
                                   const std::vector<mf::Entry>& to) {
    std::vector<RowChange> changes;
    // Compares only the indexes both lists have: with 3 and 5 entries, rows 0 to 2.
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (from[i] != to[i]) {
            changes.push_back({static_cast<int>(i), from[i], to[i]});
        }
    }
    return changes;
}

}  // namespace mf::app
