// Find, Find Next, Find Next Problem, and Find and Replace.

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUndoStack>
#include <string_view>

#include "app/dialogs.h"
#include "app/find_replace_dialog.h"
#include "app/frm_main.h"
#include "app/number_text.h"
#include "app/qt_text.h"
#include "app/row_command.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "edit/find.h"
#include "edit/lint.h"
#include "edit/replace.h"
#include "table/typed_entry.h"
#include "translate/project_check.h"

namespace mf::app {
namespace {

QString wrapped_text() {
    return QStringLiteral("Passed the last entry; went on from the first.");
}

QString times(std::size_t n) {
    return n == 1 ? QStringLiteral("1 time") : QStringLiteral("%1 times").arg(thousands(n));
}

std::optional<std::size_t> row_index(int row) {
    return row < 0 ? std::nullopt : std::optional<std::size_t>(row);
}

void select_range(QPlainTextEdit& box, int start, int length) {
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    box.ensureCursorVisible();
}

}  // namespace

void frmMain::showHit(int row, const std::optional<mf::Range>& hit, bool wrapped,
                      QPlainTextEdit* box) {
    selectRow(row);
    UpdateTextEdit();
    if (hit && box) {
        select_range(*box, static_cast<int>(hit->start), static_cast<int>(hit->length));
    } else if (hit) {
        txtText->selectRange(static_cast<int>(hit->start), static_cast<int>(hit->length));
    }
    if (wrapped) {
        showStatus(wrapped_text());
    }
}

void frmMain::mnuFindFind_Click() {
    if (busy_) {
        return;
    }
    FindText = dialogs_.inputBox(this, QStringLiteral("Please enter the text to search for:"),
                                 QString(), QString());
    mnuFindFindNext_Click();
}

// The search reads the rows, so the editor's text is applied (or dropped)
// first, and it goes on past the last row from the first.
void frmMain::mnuFindFindNext_Click() {
    if (busy_ || FindText.isEmpty() || !settleEditor()) {
        return;
    }
    std::optional<mf::RowHit> hit;
    // A text the ROM cannot hold is in no row.
    const std::string needle = to_latin1(FindText);
    if (fits_latin1(FindText)) {
        std::vector<std::string_view> texts;
        texts.reserve(model_->rows().size());
        for (const mf::Entry& entry : model_->rows()) {
            texts.emplace_back(entry.text);
        }
        hit = mf::find_next(texts, row_index(selectedRow()), needle);
    }
    if (!hit) {
        dialogs_.messageBox(this, MessageIcon::Information, QStringLiteral("Find"),
                            u'\'' + FindText + QStringLiteral("' wasn't found."));
        return;
    }
    const int row = static_cast<int>(hit->row);
    showHit(row, mf::find_in_preview(model_->row(row).text, needle), hit->wrapped);
}

void frmMain::mnuFindNextProblem_Click() {
    if (busy_ || !settleEditor()) {
        return;
    }
    // From the row after the selected one down, as Find Next searches. In
    // a project the translations are also checked against their originals
    // and the glossary, all at once, as the problems of one entry may lie
    // in another (the same original translated two ways).
    const auto& rows = model_->rows();
    std::optional<mf::ScriptLint> checked;
    std::vector<const mf::EntryProblems*> found;
    if (model_->inProject()) {
        checked = mf::check_project(model_->project(), rows);
        found.assign(rows.size(), nullptr);
        for (const mf::EntryProblems& entry : checked->entries) {
            if (entry.number >= 1 && entry.number <= rows.size()) {
                found[entry.number - 1] = &entry;
            }
        }
    }
    std::vector<mf::Problem> problems;
    const auto hit = mf::next_row(rows.size(), row_index(selectedRow()), [&](std::size_t row) {
        if (checked) {
            problems = found[row] ? found[row]->problems : std::vector<mf::Problem>();
        } else {
            problems = mf::lint_entry(rows[row]);
        }
        return !problems.empty();
    });
    if (!hit) {
        dialogs_.messageBox(this, MessageIcon::Information, QStringLiteral("Find"),
                            QStringLiteral("No more problems."));
        return;
    }
    const int row = static_cast<int>(hit->row);
    showHit(row, std::nullopt, false);
    QString text = QStringLiteral("Entry %1: ").arg(row + 1) + from_utf8(problems.front().message);
    if (problems.size() > 1) {
        text += QStringLiteral(" (+%1 more)").arg(problems.size() - 1);
    }
    QStringList details;
    for (const mf::Problem& problem : problems) {
        details.append(sentence(from_utf8(problem.message)) + u'.');
    }
    if (hit->wrapped) {
        details.append(wrapped_text());
        text = QStringLiteral("From the first entry again: ") + text;
    }
    showStatus(text, row, details.join(u'\n'));
}

// Opens Find and Replace with the text last searched for.
void frmMain::mnuFindReplace_Click() {
    if (busy_ || RomPath.isEmpty()) {
        return;
    }
    FindReplaceDialog& dialog = replaceDialog();
    const QString selected = txtText->textCursor().selectedText();
    if (!selected.isEmpty()) {
        dialog.txtFindWhat->setText(selected);
    } else if (dialog.txtFindWhat->text().isEmpty()) {
        dialog.txtFindWhat->setText(FindText);
    }
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    dialog.txtFindWhat->setFocus();
    dialog.txtFindWhat->selectAll();
}

// A needle or replacement the ROM cannot hold, or a replacement that would
// make or break a tag, is refused in the dialog.
bool frmMain::replaceQueryRefused(const ReplaceQuery& query) {
    QString why;
    if (!fits_latin1(query.needle) || !fits_latin1(query.replacement)) {
        why = QStringLiteral("The ROM cannot store some of these characters.");
    } else if (const auto refusal = mf::refuse_replacement(to_latin1(query.replacement))) {
        why = error_listing(*refusal).text;
    }
    if (why.isEmpty()) {
        return false;
    }
    replaceDialog().showResult(why);
    dialogs_.messageBox(&replaceDialog(), MessageIcon::Warning, QStringLiteral("Replace"), why);
    return true;
}

bool frmMain::replaceMatches(const ReplaceQuery& query, int row) const {
    const mf::Entry& entry = model_->row(row);
    return !query.speaker || entry.portrait == *query.speaker;
}

void frmMain::cmdReplaceFindNext_Click() {
    const ReplaceQuery query = replaceDialog().query();
    if (busy_ || query.needle.isEmpty() || !settleEditor()) {
        return;
    }
    if (query.inOriginal && model_->inProject()) {
        findInOriginals(query);
        return;
    }
    if (!fits_latin1(query.needle)) {
        replaceDialog().showResult(u'"' + query.needle + QStringLiteral("\" is in no entry."));
        return;
    }
    const std::string needle = to_latin1(query.needle);
    // Past the hit shown in the editor's row, then in the rows after it.
    const int here = editorRow_ >= 0 ? editorRow_ : selectedRow();
    if (here >= 0 && replaceMatches(query, here)) {
        const QTextCursor cursor = txtText->textCursor();
        const std::size_t from = static_cast<std::size_t>(
            cursor.hasSelection() ? cursor.selectionStart() + 1 : cursor.position());
        if (const auto hit = mf::next_hit(model_->row(here).text, needle, from, query.options)) {
            replaceHit_ = ReplaceHit{here, *hit};
            txtText->selectRange(static_cast<int>(hit->start), static_cast<int>(hit->length));
            replaceDialog().showResult(QStringLiteral("Entry %1.").arg(here + 1));
            return;
        }
    }
    std::optional<mf::Range> found;
    const auto hit = mf::next_row(model_->rows().size(), row_index(here), [&](std::size_t row) {
        if (!replaceMatches(query, static_cast<int>(row))) {
            return false;
        }
        found = mf::next_hit(model_->row(static_cast<int>(row)).text, needle, 0, query.options);
        return found.has_value();
    });
    if (!hit) {
        replaceHit_.reset();
        replaceDialog().showResult(u'"' + query.needle + QStringLiteral("\" wasn't found."));
        return;
    }
    const int row = static_cast<int>(hit->row);
    replaceHit_ = ReplaceHit{row, *found};
    showHit(row, found, hit->wrapped);
    replaceDialog().showResult(QStringLiteral("Entry %1.").arg(row + 1) +
                               (hit->wrapped ? u' ' + wrapped_text() : QString()));
}

// Find Next over the project's originals: the hit is selected in the
// original's box, past the one selected there, then in the rows after it.
void frmMain::findInOriginals(const ReplaceQuery& query) {
    replaceHit_.reset();
    if (!fits_latin1(query.needle)) {
        replaceDialog().showResult(u'"' + query.needle + QStringLiteral("\" is in no original."));
        return;
    }
    const std::string needle = to_latin1(query.needle);
    auto original = [this](int row) -> const std::string& {
        return model_->projectEntry(row).original.text;
    };
    const int here = editorRow_ >= 0 ? editorRow_ : selectedRow();
    if (here >= 0 && replaceMatches(query, here)) {
        const QTextCursor cursor = txtOriginal->textCursor();
        const std::size_t from = static_cast<std::size_t>(
            cursor.hasSelection() ? cursor.selectionStart() + 1 : cursor.position());
        if (const auto hit = mf::next_hit(original(here), needle, from, query.options)) {
            select_range(*txtOriginal, static_cast<int>(hit->start), static_cast<int>(hit->length));
            replaceDialog().showResult(QStringLiteral("Entry %1, in the original.").arg(here + 1));
            return;
        }
    }
    std::optional<mf::Range> found;
    const auto hit = mf::next_row(model_->rows().size(), row_index(here), [&](std::size_t row) {
        if (!replaceMatches(query, static_cast<int>(row))) {
            return false;
        }
        found = mf::next_hit(original(static_cast<int>(row)), needle, 0, query.options);
        return found.has_value();
    });
    if (!hit) {
        replaceDialog().showResult(u'"' + query.needle +
                                   QStringLiteral("\" wasn't found in the originals."));
        return;
    }
    const int row = static_cast<int>(hit->row);
    showHit(row, found, hit->wrapped, txtOriginal);
    replaceDialog().showResult(QStringLiteral("Entry %1, in the original.").arg(row + 1) +
                               (hit->wrapped ? u' ' + wrapped_text() : QString()));
}

// Replaces the hit that Find Next showed, as one step that Undo takes back,
// and goes on to the next one.
void frmMain::cmdReplace_Click() {
    const ReplaceQuery query = replaceDialog().query();
    if (busy_ || query.needle.isEmpty() || query.inOriginal || replaceQueryRefused(query) ||
        !settleEditor()) {
        return;
    }
    const std::string needle = to_latin1(query.needle);
    const bool current =
        replaceHit_ && replaceHit_->row == editorRow_ && replaceMatches(query, editorRow_) &&
        mf::next_hit(model_->row(editorRow_).text, needle, replaceHit_->range.start,
                     query.options) == replaceHit_->range;
    if (!current) {
        cmdReplaceFindNext_Click();
        return;
    }
    const int row = replaceHit_->row;
    mf::Entry changed = model_->row(row);
    changed.text.replace(replaceHit_->range.start, replaceHit_->range.length,
                         to_latin1(query.replacement));
    if (const auto refusal = mf::refuse_typed_entry(
            changed, model_->loadedRows().at(static_cast<std::size_t>(row)))) {
        showMessage(MessageIcon::Warning, QStringLiteral("Replace"), *refusal,
                    QStringLiteral("Entry %1 was not changed.").arg(row + 1));
        return;
    }
    const std::size_t after = replaceHit_->range.start + query.replacement.size();
    std::vector<MarksChange> marks = appliedMarks(row, changed.text);
    std::vector<RowChange> change{{row, model_->row(row), std::move(changed)}};
    undoStack_->push(new RowsCommand(
        QStringLiteral("Replace in Entry %1").arg(row + 1), *model_, std::move(change), row,
        [this](int shown) { showUndone(shown); }, std::move(marks)));
    fillEditor(row);
    replaceHit_.reset();
    txtText->selectRange(static_cast<int>(after), 0);
    cmdReplaceFindNext_Click();
}

// Every hit in every entry the query takes, as one step that Undo takes
// back. Entries whose new text would be refused are left as they are.
void frmMain::cmdReplaceAll_Click() {
    const ReplaceQuery query = replaceDialog().query();
    if (busy_ || query.needle.isEmpty() || query.inOriginal || replaceQueryRefused(query) ||
        !settleEditor()) {
        return;
    }
    const std::string needle = to_latin1(query.needle);
    const std::string replacement = to_latin1(query.replacement);
    std::vector<RowChange> changes;
    std::vector<MarksChange> marks;
    std::size_t replaced = 0;
    std::size_t inTags = 0;
    QStringList refused;
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (!replaceMatches(query, row)) {
            continue;
        }
        const mf::Entry& entry = model_->row(row);
        mf::Replaced out = mf::replace_all_in(entry.text, needle, replacement, query.options);
        inTags += out.in_tags;
        if (out.replaced == 0) {
            continue;
        }
        mf::Entry changed = entry;
        changed.text = std::move(out.text);
        if (const auto refusal = mf::refuse_typed_entry(
                changed, model_->loadedRows().at(static_cast<std::size_t>(row)))) {
            refused.append(error_listing(*refusal).text);
            continue;
        }
        replaced += out.replaced;
        for (MarksChange& mark : appliedMarks(row, changed.text)) {
            marks.push_back(mark);
        }
        changes.push_back({row, entry, std::move(changed)});
    }
    QString result;
    if (changes.empty()) {
        result = QStringLiteral("\"%1\" wasn't found where it can be replaced.").arg(query.needle);
    } else {
        result = QStringLiteral("Replaced \"%1\" %2 in %3.")
                     .arg(query.needle, times(replaced), entry_count(changes.size()));
        const QString what = QStringLiteral("Replace in %1").arg(entry_count(changes.size()));
        undoStack_->push(new RowsCommand(
            what, *model_, std::move(changes), -1, [this](int shown) { showUndone(shown); },
            std::move(marks)));
        UpdateTextEdit();
    }
    if (inTags > 0) {
        result += inTags == 1 ? QStringLiteral(
                                    " 1 more, inside a tag or an escape, was left as "
                                    "it is.")
                              : QStringLiteral(
                                    " %1 more, inside tags or escapes, were left as "
                                    "they are.")
                                    .arg(thousands(inTags));
    }
    if (!refused.isEmpty()) {
        result += QStringLiteral(" %1 left as they are, since their new text would be refused.")
                      .arg(entry_count(static_cast<std::size_t>(refused.size())));
    }
    replaceHit_.reset();
    replaceDialog().showResult(result);
    showStatus(result, -1, refused.join(u'\n'));
}

}  // namespace mf::app
