#include "app/row_model.h"

#include <QFont>

#include "app/qt_text.h"
#include "table/entry_cells.h"

namespace mf::app {
namespace {

std::string cell(const mf::Entry& entry, int column) {
    mf::EntryCells cells = mf::entry_cells(entry);
    switch (column) {
        case RowModel::Number:
            return std::move(cells.number);
        case RowModel::Portrait:
            return std::move(cells.portrait);
        case RowModel::Text:
            return std::move(cells.text);
        case RowModel::Coloured:
            return std::move(cells.coloured);
        default:
            return std::move(cells.pointer_value);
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
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return to_qstring(cell(row(index.row()), index.column()));
        case Qt::FontRole:
            if (isChanged(index.row())) {
                QFont bold;  // only the weight; the view keeps its own font otherwise
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ToolTipRole:
            if (index.column() == Text && isChanged(index.row())) {
                return (saved_ ? QStringLiteral("As saved: ") : QStringLiteral("As loaded: ")) +
                       to_qstring(loaded_[static_cast<std::size_t>(index.row())].text);
            }
            return {};
        default:
            return {};
    }
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == FirstWidthRole) {
        static constexpr int kWidths[ColumnCount] = {77, 96, 467, 96, 96};
        return section >= 0 && section < ColumnCount ? QVariant(kWidths[section]) : QVariant();
    }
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

void RowModel::setRows(std::vector<mf::Entry> entries) {
    beginResetModel();
    rows_ = std::move(entries);
    loaded_ = rows_;
    changed_.assign(rows_.size(), false);
    changedCount_ = 0;
    saved_ = false;
    endResetModel();
}

bool RowModel::setRow(int index, mf::Entry entry) {
    mf::Entry& target = rows_.at(static_cast<std::size_t>(index));
    if (target == entry) {
        return false;
    }
    target = std::move(entry);
    rowWritten(index);
    return true;
}

void RowModel::rowWritten(int index) {
    const auto at = static_cast<std::size_t>(index);
    const bool changed = rows_[at] != loaded_[at];
    if (changed != changed_[at]) {
        changed_[at] = changed;
        changed ? ++changedCount_ : --changedCount_;
    }
    emit dataChanged(this->index(index, 0), this->index(index, ColumnCount - 1));
}

void RowModel::markSaved() {
    saved_ = true;
    if (changedCount_ == 0) {
        return;
    }
    loaded_ = rows_;
    for (std::size_t at = 0; at < changed_.size(); ++at) {
        if (changed_[at]) {
            changed_[at] = false;
            const int index = static_cast<int>(at);
            emit dataChanged(this->index(index, 0), this->index(index, ColumnCount - 1));
        }
    }
    changedCount_ = 0;
}

}  // namespace mf::app
