#pragma once

#include <QUndoCommand>
#include <functional>

#include "session/edit.h"

namespace mf::app {

class RowModel;

// A step of the session (Apply, Replace, an import, a status, a glossary
// term, a character mapping) that Undo takes back and Redo makes again.
class SessionCommand final : public QUndoCommand {
  public:
    // Called after Undo or Redo has changed the rows, with the row to show
    // (-1: the selected one), to refill the editor.
    using Refill = std::function<void(int row)>;

    SessionCommand(const QString& text, RowModel& model, mf::Edit edit, int shown, Refill refill);

    void undo() override;
    void redo() override;

  private:
    RowModel& model_;
    mf::Edit edit_;
    int shown_;
    Refill refill_;
    // The first redo is the edit itself, made while the editor already
    // shows what it should.
    bool done_ = false;
};

}  // namespace mf::app
