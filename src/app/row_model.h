#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "table/row.h"

namespace mf::app {

// The rows of the list: the one store of the script between a load and the
// next. The view only shows them; "Apply" writes through setCells.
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

    // Replaces every row; the new rows count as saved.
    void setRows(std::vector<mf::Row> rows);
    const std::vector<mf::Row>& rows() const { return rows_; }
    const mf::Row& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }

    // Writes the three cells "Apply" writes; false when nothing changed.
    bool setCells(int index, std::string portrait, std::string text, std::string coloured);

    // True when a row was changed since the last setRows or markSaved.
    bool isModified() const { return modified_; }
    void markSaved() { modified_ = false; }

  private:
    std::vector<mf::Row> rows_;
    bool modified_ = false;
};

}  // namespace mf::app
