#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/entry_marks.h"
#include "table/entry.h"
#include "translate/project.h"

namespace mf::app {

// The rows of the list: the one store of the script's entries between a
// load and the next. The view only shows them; "Apply", Import and Undo
// write through setRow. The entries as last loaded or saved are kept
// beside them, so that a changed row can be told and shown in bold.
//
// In a translation project the rows also hold what the project knows of
// each entry (its original, status, "checked" mark and note) and the
// glossary, with two more columns; what the project file does not hold yet
// counts as changed as well.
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

    // Replaces every row, and the project with `project` (none: a ROM
    // without one); the new entries and project count as loaded.
    void setRows(std::vector<mf::Entry> entries, std::optional<mf::Project> project = std::nullopt);
    const std::vector<mf::Entry>& rows() const { return rows_; }
    const mf::Entry& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }

    // Writes a whole row; false when nothing changed.
    bool setRow(int index, mf::Entry entry);

    // The entries as last loaded or saved.
    const std::vector<mf::Entry>& loadedRows() const { return loaded_; }
    // True when the row, or what the project knows of it, differs from its
    // loaded or saved state.
    bool isChanged(int index) const {
        const auto at = static_cast<std::size_t>(index);
        return changed_.at(at) || projectChanged_.at(at);
    }
    // True when any row does, or the glossary.
    bool isModified() const { return changedCount_ > 0 || glossaryChanged_; }
    // The entries that are changed.
    int changedCount() const { return static_cast<int>(changedCount_); }
    // True when the project differs from its file.
    bool isProjectModified() const { return projectChangedCount_ > 0 || glossaryChanged_; }
    // The rows as they are now are in the file.
    void markSaved();
    // The project as it is now is in its file.
    void markProjectSaved();

    // The project; only while inProject().
    bool inProject() const { return project_.has_value(); }
    const mf::Project& project() const { return *project_; }
    const mf::ProjectEntry& projectEntry(int index) const {
        return project_->entries.at(static_cast<std::size_t>(index));
    }
    EntryMarks marks(int index) const;
    // False when nothing changed.
    bool setMarks(int index, EntryMarks marks);
    bool setNote(int index, std::string note);
    // The marks of the row once `text` is written into it: what
    // Project::entry_applied makes of its status.
    EntryMarks marksApplying(int index, std::string_view text) const;
    mf::Status addTerm(mf::GlossaryTerm term);
    bool removeTerm(std::string_view term);

    // Marks written between hold and release tell of their change once.
    void holdMarks() { ++held_; }
    void releaseMarks();

  signals:
    // Statuses or "checked" marks changed (also by a reset).
    void marksChanged();
    void glossaryChanged();

  private:
    void rowWritten(int index);
    void projectWritten(int index);
    void countChange(bool before, bool after);
    void rowShown(int index);
    void tellMarks();

    std::vector<mf::Entry> rows_;
    std::vector<mf::Entry> loaded_;
    std::vector<bool> changed_;
    std::size_t changedCount_ = 0;
    bool saved_ = false;  // loaded_ comes from a save rather than a load

    std::optional<mf::Project> project_;
    std::optional<mf::Project> savedProject_;
    std::vector<bool> projectChanged_;
    std::size_t projectChangedCount_ = 0;
    bool glossaryChanged_ = false;
    int held_ = 0;
    bool marksPending_ = false;
};

// What the project's status column says of an entry.
QString status_text(const mf::ProjectEntry& entry);

}  // namespace mf::app
