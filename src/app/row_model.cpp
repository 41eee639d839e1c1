#include "app/row_model.h"

#include "app/qt_text.h"

namespace mf::app {
namespace {

const std::string& cell(const mf::Row& row, int column) {
    switch (column) {
        case RowModel::Number:
            return row.number;
        case RowModel::Portrait:
            return row.portrait;
        case RowModel::Text:
            return row.text;
        case RowModel::Coloured:
            return row.coloured;
        default:
            return row.pointer_value;
    }
}

}  // namespace

int RowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) {
        return {};
    }
    return to_qstring(cell(row(index.row()), index.column()));
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
        case Number:
            return QStringLiteral("Number");
        case Portrait:
            return QStringLiteral("Portrait");
        case Text:
            return QStringLiteral("Text");
        case Coloured:
            return QStringLiteral("Coloured");
        case PointerValue:
            return QStringLiteral("Pointer Value");
        default:
            return {};
    }
}

void RowModel::setRows(std::vector<mf::Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    modified_ = false;
    endResetModel();
}

bool RowModel::setCells(int index, std::string portrait, std::string text, std::string coloured) {
    mf::Row& target = rows_.at(static_cast<std::size_t>(index));
    if (target.portrait == portrait && target.text == text && target.coloured == coloured) {
        return false;
    }
    target.portrait = std::move(portrait);
    target.text = std::move(text);
    target.coloured = std::move(coloured);
    modified_ = true;
    emit dataChanged(this->index(index, Portrait), this->index(index, Coloured));
    return true;
}

}  // namespace mf::app
