#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/entry_marks.h"
#include "session/session.h"
#include "table/entry.h"
#include "translate/project.h"

namespace mf::app {

// The rows of the list: a view of the session's entries, which are the
// one store of the script between a load and the next. The view only shows
// them; Apply, Import, Undo and the project's marks change the session
// through perform(), which tells the view what changed. Rows that differ
// from what was last loaded or saved are bold.
//
// In a translation project two more columns show each entry's status and
// original; the Text column shows the translation as the translator wrote
// it (the original while there is none).
class RowModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    // Status and Original are there in a project only.
    enum Column { Number, Portrait, Text, Coloured, PointerValue, Status, Original };
    static constexpr int ColumnCount = 5;
    static constexpr int ProjectColumnCount = 7;
    // headerData(): a column's width at the first start, in pixels.
    static constexpr int FirstWidthRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Shows `session` (none: no ROM), which stays the caller's.
    void setSession(mf::Session* session);
    bool hasSession() const { return session_ != nullptr; }
    mf::Session& session() { return *session_; }
    const mf::Session& session() const { return *session_; }

    // The entries as the working ROM holds them now, and as last loaded or
    // saved.
    std::span<const mf::Entry> rows() const;
    const mf::Entry& row(int index) const {
        return session_->entry(static_cast<std::size_t>(index));
    }
    std::span<const mf::Entry> loadedRows() const;
    // What the editor shows of a row: its text, in a project its
    // translation (or original), as typed.
    QString text(int index) const;

    bool isChanged(int index) const;
    bool isModified() const;
    int changedCount() const;
    bool isProjectModified() const;

    bool inProject() const { return session_ && session_->in_project(); }
    const mf::Project& project() const { return session_->project(); }
    const mf::ProjectEntry& projectEntry(int index) const {
        return session_->stored(static_cast<std::size_t>(index));
    }
    EntryMarks marks(int index) const;

    // Does (`forward`) or takes back an edit of the session, and tells the
    // views.
    void perform(const mf::Edit& edit, bool forward);
    bool setNote(int index, std::string note);
    // The session was saved: nothing is bold any more.
    void saved();

  signals:
    // Statuses or "checked" marks changed (also by a reset).
    void marksChanged();
    void glossaryChanged();
    void charsChanged();

  private:
    void rowShown(int index);

    mf::Session* session_ = nullptr;
    bool saved_ = false;  // the session was saved since it was loaded
};

// What the project's status column says of an entry.
QString status_text(const mf::ProjectEntry& entry);

}  // namespace mf::app
