/*
 * Presents a session that the caller owns as a table: reads go straight to the session, and only
 * its pointer and a saved flag are kept here. data() turns entries into cell text, bold type and
 * tooltips. Changes enter through perform() and setNote(), which alter the session first and then
 * emit signals, so that whoever listens reads the new state. setSession() resets the whole table,
 * and saved() has it redrawn after a save.
 */
#include "app/row_model.h"

#include <QFont>

#include "app/qt_text.h"
#include "table/entry_cells.h"

namespace mf::app {

QString status_text(const mf::ProjectEntry& entry) {
    // With nothing to translate, the entry reads "empty" and its draft and checked marks are not
    // looked at. Otherwise they follow the status name in this order, so an entry with both ends
    // in ", draft, checked".
    if (entry.original.text.empty() && entry.status == mf::EntryStatus::Untranslated) {
        return QStringLiteral("empty");
    }
    QString text = to_qstring(mf::status_name(entry.status));
    if (entry.draft) {
        text += QStringLiteral(", draft");
    }
    if (entry.checked) {
        text += QStringLiteral(", checked");
    }
    return text;
}

int RowModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() || !session_ ? 0 : static_cast<int>(session_->size());
}

int RowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : inProject() ? ProjectColumnCount : ColumnCount;
}

std::span<const mf::Entry> RowModel::rows() const {
    return session_ ? session_->entries() : std::span<const mf::Entry>();
}

std::span<const mf::Entry> RowModel::loadedRows() const {
    return session_ ? session_->saved_entries() : std::span<const mf::Entry>();
}

QString RowModel::text(int index) const {
    return from_utf8(session_->text(static_cast<std::size_t>(index)));
}

bool RowModel::isChanged(int index) const {
    return session_ && session_->changed(static_cast<std::size_t>(index));
}

bool RowModel::isModified() const {
    return session_ && session_->modified();
}

int RowModel::changedCount() const {
    return session_ ? static_cast<int>(session_->changed_count()) : 0;
}

bool RowModel::isProjectModified() const {
    return session_ && session_->project_modified();
}

EntryMarks RowModel::marks(int index) const {
    return marks_of(projectEntry(index));
}

QVariant RowModel::data(const QModelIndex& index, int role) const {
    // rowCount() is 0 without a session, so this test also keeps the code below from using a null
    // session_.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const int row = index.row();
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole: {
            if (column == Status) {
                return status_text(projectEntry(row));
            }
            if (column == Original) {
                return to_qstring(projectEntry(row).original.text);
            }
            if (column == Text) {
                return text(row);
            }
            const mf::EntryCells cells = mf::entry_cells(this->row(row));
            // Status, Original and Text have returned by now, which leaves PointerValue for the
            // last arm.
            return to_qstring(column == Number     ? cells.number
                              : column == Portrait ? cells.portrait
                              : column == Coloured ? cells.coloured
                                                   : cells.pointer_value);
        }
        case Qt::FontRole:
            if (isChanged(row)) {
                QFont bold;  // only the weight; the view keeps its own font otherwise
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ToolTipRole:
            if (column == Text && isChanged(row)) {
                return (saved_ ? QStringLiteral("As saved: ") : QStringLiteral("As loaded: ")) +
                       to_qstring(session_->saved_entry(static_cast<std::size_t>(row)).text);
            }
            if (column == Status && inProject()) {
                const mf::ProjectEntry& e = projectEntry(row);
                QStringList tip;
                if (e.draft) {
                    tip << QStringLiteral("Draft, not taken: ") + from_utf8(*e.draft);
                }
                if (!e.note.empty()) {
                    tip << QStringLiteral("Note: ") + from_utf8(e.note);
                }
                // An invalid QVariant means no tooltip, where an empty string would still count as
                // a value.
                return tip.isEmpty() ? QVariant() : QVariant(tip.join(u'\n'));
            }
            return {};
        default:
            return {};
    }
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == FirstWidthRole) {
        static constexpr int kWidths[ProjectColumnCount] = {77, 96, 467, 96, 96, 110, 300};
        // Section 5 gives 110 in a project and nothing outside one, where columnCount() is 5.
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
            return inProject() ? QStringLiteral("Translation") : QStringLiteral("Text");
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

void RowModel::setSession(mf::Session* session) {
    // The column count can change with the session, between 5 and 7, so the views need a full
    // reset. The signals wait until it has ended, when the model already answers for the new
    // session.
    beginResetModel();
    session_ = session;
    saved_ = false;
    endResetModel();
    emit marksChanged();
    emit glossaryChanged();
    emit charsChanged();
}

void RowModel::rowShown(int index) {
    emit dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
}

void RowModel::perform(const mf::Edit& edit, bool forward) {
    if (!session_) {
        return;
    }
    forward ? session_->redo(edit) : session_->undo(edit);
    // With a character change the whole table is announced and the list of entries is not walked;
    // otherwise each listed row is announced by itself.
    if (edit.chars) {
        // Every working entry may have changed.
        if (rowCount() > 0) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        }
        emit charsChanged();
    } else {
        for (const mf::EntryChange& change : edit.entries) {
            rowShown(static_cast<int>(change.index));
        }
    }
    if (edit.glossary) {
        emit glossaryChanged();
    }
    // Sent for any changed entry of a project, even if only its text differs, since the edit is
    // not searched for status changes.
    if (inProject() && !edit.entries.empty()) {
        emit marksChanged();
    }
}

bool RowModel::setNote(int index, std::string note) {
    // An equal note leaves the session untouched, and false tells the caller so. The row is
    // announced after a real change because the Status tooltip shows the note.
    if (!inProject() || projectEntry(index).note == note) {
        return false;
    }
    session_->set_note(static_cast<std::size_t>(index), std::move(note));
    rowShown(index);
    return true;
}

void RowModel::saved() {
    saved_ = true;
    // saved_ only switches the tooltip's wording; bold type follows the session's own comparison,
    // which the views ask for again on this signal. An empty table has no corner cells to name.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

}  // namespace mf::app
