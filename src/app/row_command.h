#pragma once

#include <QUndoCommand>
#include <functional>
#include <vector>

#include "app/entry_marks.h"
#include "table/entry.h"

namespace mf::app {

class RowModel;

struct RowChange {
    int row;
    mf::Entry before;
    mf::Entry after;
};

// A project's marks of a row, before and after the step.
struct MarksChange {
    int row;
    EntryMarks before;
    EntryMarks after;
};

// An edit of the rows that Undo takes back and Redo makes again: "Apply"
// changes one row, an import many; in a project the statuses they set go
// with them, and marking an entry is a step of its own.
class RowsCommand final : public QUndoCommand {
  public:
    // Called after Undo or Redo has written the rows, with the row to show
    // (-1: the selected one), to refill the editor.
    using Refill = std::function<void(int row)>;

    RowsCommand(const QString& text, RowModel& model, std::vector<RowChange> changes, int shown,
                Refill refill, std::vector<MarksChange> marks = {});

    void undo() override;
    void redo() override;

  private:
    void write(bool after);

    RowModel& model_;
    std::vector<RowChange> changes_;
    std::vector<MarksChange> marks_;
    int shown_;
    Refill refill_;
    // The first redo is the edit itself, made while the editor already
    // shows what it should.
    bool done_ = false;
};

// The rows of `to` that differ from `from`, which has as many.
std::vector<RowChange> row_changes(const std::vector<mf::Entry>& from,
                                   const std::vector<mf::Entry>& to);

}  // namespace mf::app
