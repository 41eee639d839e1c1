#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "table/row.h"

namespace mf::app {

// The rows of the list: the one store of the script between a load and the
// next. The view only shows them; "Apply", Import and Undo write through
// setCells and setRow. The rows as last loaded or saved are kept beside
// them, so that a changed row can be told and shown in bold.
class RowModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Number, Portrait, Text, Coloured, PointerValue, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Replaces every row; the new rows count as loaded.
    void setRows(std::vector<mf::Row> rows);
    const std::vector<mf::Row>& rows() const { return rows_; }
    const mf::Row& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }

    // Writes the three cells "Apply" writes; false when nothing changed.
    bool setCells(int index, std::string portrait, std::string text, std::string coloured);
    // Writes a whole row; false when nothing changed.
    bool setRow(int index, mf::Row row);

    // The rows as last loaded or saved.
    const std::vector<mf::Row>& loadedRows() const { return loaded_; }
    // True when the row differs from its loaded or saved state.
    bool isChanged(int index) const { return changed_.at(static_cast<std::size_t>(index)); }
    // True when any row does.
    bool isModified() const { return changedCount_ > 0; }
    // The rows as they are now are in the file.
    void markSaved();

  private:
    void rowWritten(int index);

    std::vector<mf::Row> rows_;
    std::vector<mf::Row> loaded_;
    std::vector<bool> changed_;
    std::size_t changedCount_ = 0;
    bool saved_ = false;  // loaded_ comes from a save rather than a load
};

}  // namespace mf::app
