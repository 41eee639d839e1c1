#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "table/entry.h"

namespace mf::app {

// The rows of the list: the one store of the script's entries between a
// load and the next. The view only shows them; "Apply", Import and Undo
// write through setRow. The entries as last loaded or saved are kept
// beside them, so that a changed row can be told and shown in bold.
class RowModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Number, Portrait, Text, Coloured, PointerValue, ColumnCount };
    // headerData(): a column's width at the first start, in pixels.
    static constexpr int FirstWidthRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Replaces every row; the new entries count as loaded.
    void setRows(std::vector<mf::Entry> entries);
    const std::vector<mf::Entry>& rows() const { return rows_; }
    const mf::Entry& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }

    // Writes a whole row; false when nothing changed.
    bool setRow(int index, mf::Entry entry);

    // The entries as last loaded or saved.
    const std::vector<mf::Entry>& loadedRows() const { return loaded_; }
    // True when the row differs from its loaded or saved state.
    bool isChanged(int index) const { return changed_.at(static_cast<std::size_t>(index)); }
    // True when any row does.
    bool isModified() const { return changedCount_ > 0; }
    int changedCount() const { return static_cast<int>(changedCount_); }
    // The rows as they are now are in the file.
    void markSaved();

  private:
    void rowWritten(int index);

    std::vector<mf::Entry> rows_;
    std::vector<mf::Entry> loaded_;
    std::vector<bool> changed_;
    std::size_t changedCount_ = 0;
    bool saved_ = false;  // loaded_ comes from a save rather than a load
};

}  // namespace mf::app
