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

bool same_record(const mf::ProjectEntry& a, const mf::ProjectEntry& b) {
    return a.status == b.status && a.checked == b.checked && a.note == b.note;
}

}  // namespace

QString status_text(const mf::ProjectEntry& entry) {
    if (entry.original.text.empty() && entry.status == mf::EntryStatus::Untranslated) {
        return QStringLiteral("empty");
    }
    QString text = to_qstring(mf::status_name(entry.status));
    if (entry.checked) {
        text += QStringLiteral(", checked");
    }
    return text;
}

int RowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : inProject() ? ProjectColumnCount : ColumnCount;
}

QVariant RowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            if (column == Status) {
                return status_text(projectEntry(index.row()));
            }
            if (column == Original) {
                return to_qstring(projectEntry(index.row()).original.text);
            }
            return to_qstring(cell(row(index.row()), column));
        case Qt::FontRole:
            if (isChanged(index.row())) {
                QFont bold;  // only the weight; the view keeps its own font otherwise
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ToolTipRole:
            if (column == Text && changed_[static_cast<std::size_t>(index.row())]) {
                return (saved_ ? QStringLiteral("As saved: ") : QStringLiteral("As loaded: ")) +
                       to_qstring(loaded_[static_cast<std::size_t>(index.row())].text);
            }
            if (column == Status && !projectEntry(index.row()).note.empty()) {
                return QStringLiteral("Note: ") + from_utf8(projectEntry(index.row()).note);
            }
            return {};
        default:
            return {};
    }
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == FirstWidthRole) {
        static constexpr int kWidths[ProjectColumnCount] = {77, 96, 467, 96, 96, 110, 300};
        return section >= 0 && section < columnCount() ? QVariant(kWidths[section]) : QVariant();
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
        case Status:
            return inProject() ? QStringLiteral("Status") : QVariant();
        case Original:
            return inProject() ? QStringLiteral("Original") : QVariant();
        default:
            return {};
    }
}

void RowModel::setRows(std::vector<mf::Entry> entries, std::optional<mf::Project> project) {
    beginResetModel();
    rows_ = std::move(entries);
    loaded_ = rows_;
    changed_.assign(rows_.size(), false);
    changedCount_ = 0;
    saved_ = false;
    project_ = std::move(project);
    savedProject_ = project_;
    projectChanged_.assign(rows_.size(), false);
    projectChangedCount_ = 0;
    glossaryChanged_ = false;
    endResetModel();
    tellMarks();
    emit glossaryChanged();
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

void RowModel::countChange(bool before, bool after) {
    if (before != after) {
        after ? ++changedCount_ : --changedCount_;
    }
}

void RowModel::rowWritten(int index) {
    const auto at = static_cast<std::size_t>(index);
    const bool changed = rows_[at] != loaded_[at];
    if (changed != changed_[at]) {
        const bool before = isChanged(index);
        changed_[at] = changed;
        countChange(before, isChanged(index));
    }
    rowShown(index);
}

void RowModel::rowShown(int index) {
    emit dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
}

void RowModel::markSaved() {
    saved_ = true;
    loaded_ = rows_;
    for (std::size_t at = 0; at < changed_.size(); ++at) {
        if (changed_[at]) {
            const int index = static_cast<int>(at);
            changed_[at] = false;
            countChange(true, isChanged(index));
            rowShown(index);
        }
    }
}

void RowModel::markProjectSaved() {
    if (!project_) {
        return;
    }
    savedProject_ = project_;
    for (std::size_t at = 0; at < projectChanged_.size(); ++at) {
        if (projectChanged_[at]) {
            const int index = static_cast<int>(at);
            projectChanged_[at] = false;
            countChange(true, isChanged(index));
            rowShown(index);
        }
    }
    projectChangedCount_ = 0;
    glossaryChanged_ = false;
}

EntryMarks RowModel::marks(int index) const {
    return marks_of(projectEntry(index));
}

void RowModel::projectWritten(int index) {
    const auto at = static_cast<std::size_t>(index);
    const bool changed = !same_record(project_->entries[at], savedProject_->entries[at]);
    if (changed != projectChanged_[at]) {
        const bool before = isChanged(index);
        projectChanged_[at] = changed;
        changed ? ++projectChangedCount_ : --projectChangedCount_;
        countChange(before, isChanged(index));
    }
    rowShown(index);
}

bool RowModel::setMarks(int index, EntryMarks marks) {
    if (!project_ || this->marks(index) == marks) {
        return false;
    }
    mf::ProjectEntry& entry = project_->entries.at(static_cast<std::size_t>(index));
    entry.status = marks.status;
    entry.checked = marks.checked;
    projectWritten(index);
    tellMarks();
    return true;
}

bool RowModel::setNote(int index, std::string note) {
    if (!project_ || projectEntry(index).note == note) {
        return false;
    }
    project_->entries.at(static_cast<std::size_t>(index)).note = std::move(note);
    projectWritten(index);
    return true;
}

EntryMarks RowModel::marksApplying(int index, std::string_view text) const {
    // The project's own rule, on a copy of the one entry.
    mf::Project probe;
    probe.entries.push_back(projectEntry(index));
    [[maybe_unused]] const auto applied = probe.entry_applied(1, text);
    return marks_of(probe.entries.front());
}

mf::Status RowModel::addTerm(mf::GlossaryTerm term) {
    if (!project_) {
        return mf::make_error(mf::ErrorKind::BadInput, "no project is open");
    }
    auto added = project_->add_term(std::move(term));
    if (added) {
        glossaryChanged_ = project_->glossary != savedProject_->glossary;
        emit glossaryChanged();
    }
    return added;
}

bool RowModel::removeTerm(std::string_view term) {
    if (!project_ || !project_->remove_term(term)) {
        return false;
    }
    glossaryChanged_ = project_->glossary != savedProject_->glossary;
    emit glossaryChanged();
    return true;
}

void RowModel::releaseMarks() {
    if (--held_ == 0 && marksPending_) {
        tellMarks();
    }
}

void RowModel::tellMarks() {
    if (held_ > 0) {
        marksPending_ = true;
        return;
    }
    marksPending_ = false;
    emit marksChanged();
}

}  // namespace mf::app
