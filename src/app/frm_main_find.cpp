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
#include "app/row_model.h"
#include "app/tag_text_edit.h"
#include "common/latin1.h"
#include "edit/find.h"
#include "edit/lint.h"
#include "edit/replace.h"
#include "translate/project_check.h"

namespace mf::app {
namespace {

// Searches the entries for text or problems and replaces what it finds. The searches settle the
// editor first, so that the stored text they read agrees with the text box in which the hit is
// selected. Hits are ranges of UTF-8 bytes, while Qt's cursors count UTF-16 units, so text_range
// converts them before a selection is made. Find Next in the replace dialog leaves its hit in
// replaceHit_, and Replace changes the text only if that hit still holds; otherwise it searches
// again.
QString wrapped_text() {
    return QStringLiteral("Passed the last entry; went on from the first.");
}

QString times(std::size_t n) {
    return n == 1 ? QStringLiteral("1 time") : QStringLiteral("%1 times").arg(thousands(n));
}

// The searches take no value as "nothing selected"; cast directly, -1 would become a huge index.
std::optional<std::size_t> row_index(int row) {
    return row < 0 ? std::nullopt : std::optional<std::size_t>(row);
}

// A range of bytes of the UTF-8 form of `text` as positions in it.
std::pair<int, int> text_range(const QString& text, const mf::Range& bytes) {
    // In "äb" the first letter takes two bytes, so the byte range with start 2 and length 1
    // becomes position 1, length 1. A byte past the end is held to the list's last position.
    const std::vector<int> at = utf8_positions(text);
    auto position = [&](std::size_t byte) { return at[std::min(byte, at.size() - 1)]; };
    const int start = position(bytes.start);
    return {start, position(bytes.end()) - start};
}

void select_range(QPlainTextEdit& box, int start, int length) {
    // textCursor returns a copy: the first setPosition places the anchor, the second moves only
    // the caret, and nothing shows until setTextCursor hands the copy back.
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    box.ensureCursorVisible();
}

}  // namespace

// The row is selected and the editor filled first, because the hit's bytes are converted with the
// text then in the box. Without `box` the hit is selected in txtText; without `hit` only the entry
// is shown.
void frmMain::showHit(int row, const std::optional<mf::Range>& hit, bool wrapped,
                      QPlainTextEdit* box) {
    selectRow(row);
    UpdateTextEdit();
    if (hit && box) {
        const auto [start, length] = text_range(box->toPlainText(), *hit);
        select_range(*box, start, length);
    } else if (hit) {
        const auto [start, length] = text_range(txtText->toPlainText(), *hit);
        txtText->selectRange(start, length);
    }
    // Comes last, as filling the editor can clear the status bar.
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
    // An empty answer has emptied FindText, and Find Next then returns at once.
    mnuFindFindNext_Click();
}

// The search reads the rows, so the editor's text is applied (or dropped)
// first, and it goes on past the last row from the first.
void frmMain::mnuFindFindNext_Click() {
    if (busy_ || FindText.isEmpty() || !settleEditor()) {
        return;
    }
    const std::string needle = to_utf8(FindText);
    std::vector<std::string> owned;
    owned.reserve(session_->size());
    for (std::size_t i = 0; i < session_->size(); ++i) {
        owned.push_back(session_->text(i));
    }
    // The views point into `owned`, which must stay unchanged until the search is over.
    const std::vector<std::string_view> texts(owned.begin(), owned.end());
    const std::optional<mf::RowHit> hit = mf::find_next(texts, row_index(selectedRow()), needle);
    if (!hit) {
        dialogs_.messageBox(this, MessageIcon::Information, QStringLiteral("Find"),
                            u'\'' + FindText + QStringLiteral("' wasn't found."));
        return;
    }
    const int row = static_cast<int>(hit->row);
    // The search over the rows gives only the row and whether it wrapped, so the place within the
    // text is looked up here.
    showHit(row, mf::find_in_preview(owned[hit->row], needle), hit->wrapped);
}

void frmMain::mnuFindNextProblem_Click() {
    if (busy_ || !settleEditor()) {
        return;
    }
    // From the row after the selected one down, as Find Next searches. In
    // a project the translations are also checked against their originals
    // and the glossary, all at once, as the problems of one entry may lie
    // in another (the same original translated two ways).
    const auto rows = model_->rows();
    std::optional<mf::ScriptLint> checked;
    std::vector<const mf::EntryProblems*> found;
    if (model_->inProject()) {
        checked = mf::check_project(model_->project());
        // One pointer for each row, null where there is no problem. They point into `checked`,
        // which therefore has to outlive the search. Entries are numbered from 1: entry 3 goes to
        // found[2], and a number of 0 or past the rows is skipped before it can be used as an
        // index.
        found.assign(rows.size(), nullptr);
        for (const mf::EntryProblems& entry : checked->entries) {
            if (entry.number >= 1 && entry.number <= rows.size()) {
                found[entry.number - 1] = &entry;
            }
        }
    }
    std::vector<mf::Problem> problems;
    // The test leaves the problems of the row it last looked at in `problems`; as the search stops
    // at its hit, those are the ones reported below.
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
    // Wrapping is not passed on, because showHit's message would only be replaced by the status
    // built below, which mentions it itself.
    showHit(row, std::nullopt, false);
    QString text = QStringLiteral("Entry %1: ").arg(row + 1) + from_utf8(problems.front().message);
    // The status line has room for the first problem and a count: three problems give "(+2 more)".
    // The details name them all.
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
    // Text selected in the editor replaces what the dialog held; the text last searched for only
    // fills an empty field.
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

// A replacement that would make or break a tag is refused in the dialog;
// one the entries cannot hold is refused where it would go.
bool frmMain::replaceQueryRefused(const ReplaceQuery& query) {
    QString why;
    if (!model_->inProject() && !fits_latin1(query.replacement)) {
        // A project's character map may spell what a ROM alone cannot hold.
        why = QStringLiteral("The ROM cannot store some of these characters.");
    } else if (const auto refusal = mf::refuse_replacement(to_utf8(query.replacement))) {
        why = error_listing(*refusal).text;
    }
    if (why.isEmpty()) {
        return false;
    }
    // Written in the dialog as well, so that the reason can still be read there once the message
    // is closed.
    replaceDialog().showResult(why);
    dialogs_.messageBox(&replaceDialog(), MessageIcon::Warning, QStringLiteral("Replace"), why);
    return true;
}

// In a project only translations are replaced: an untranslated entry's
// text is its original.
bool frmMain::replaceMatches(const ReplaceQuery& query, int row) const {
    if (model_->inProject() && !model_->projectEntry(row).translation) {
        return false;
    }
    const mf::Entry& entry = model_->row(row);
    // A query without a speaker takes every portrait.
    return !query.speaker || entry.portrait == *query.speaker;
}

void frmMain::cmdReplaceFindNext_Click() {
    const ReplaceQuery query = replaceDialog().query();
    if (busy_ || query.needle.isEmpty() || !settleEditor()) {
        return;
    }
    // Only a project has originals apart from its rows; without one the option is passed over and
    // the rows are searched.
    if (query.inOriginal && model_->inProject()) {
        findInOriginals(query);
        return;
    }
    const std::string needle = to_utf8(query.needle);
    // Past the hit shown in the editor's row, then in the rows after it.
    const int here = editorRow_ >= 0 ? editorRow_ : selectedRow();
    if (here >= 0 && replaceMatches(query, here)) {
        const QTextCursor cursor = txtText->textCursor();
        // With a hit selected, the search starts one position past the hit's start, not at its
        // end, so the same hit is not found again but an overlapping one is: for "aa" in "aaa",
        // the hit at 0 is followed by the one at 1.
        const int caret = cursor.hasSelection() ? cursor.selectionStart() + 1 : cursor.position();
        // The caret is a position in the box, while next_hit wants bytes, so the text before it is
        // measured in UTF-8: a caret after "ä" gives 2.
        const std::size_t from = to_utf8(txtText->toPlainText().left(caret)).size();
        const std::string text = session_->text(static_cast<std::size_t>(here));
        if (const auto hit = mf::next_hit(text, needle, from, query.options)) {
            replaceHit_ = ReplaceHit{here, *hit};
            const auto [start, length] = text_range(txtText->toPlainText(), *hit);
            txtText->selectRange(start, length);
            replaceDialog().showResult(QStringLiteral("Entry %1.").arg(here + 1));
            return;
        }
    }
    std::optional<mf::Range> found;
    // Other rows are searched from byte 0. Should the search come round to `here`, a hit before
    // the caret is therefore found too. `found` is set anew for each row tried and ends up with
    // the range of the row that hit.
    const auto hit = mf::next_row(model_->rows().size(), row_index(here), [&](std::size_t row) {
        if (!replaceMatches(query, static_cast<int>(row))) {
            return false;
        }
        found = mf::next_hit(session_->text(row), needle, 0, query.options);
        return found.has_value();
    });
    if (!hit) {
        // Without this, Replace could still act on a hit from an earlier search.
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
    // Originals are never replaced, so a hit among them must not leave an older one for Replace to
    // use.
    replaceHit_.reset();
    const std::string needle = to_utf8(query.needle);
    auto original = [this](int row) {
        // The original is held in Latin-1, where "é" is one byte; in UTF-8 it is two. Converting
        // it makes the needle and the byte offsets agree with what the box shows.
        return mf::latin1_to_utf8(model_->projectEntry(row).original.text);
    };
    // Every original may be searched, translated or not.
    auto speaks = [&](int row) {
        return !query.speaker || model_->projectEntry(row).original.portrait == *query.speaker;
    };
    const int here = editorRow_ >= 0 ? editorRow_ : selectedRow();
    if (here >= 0 && speaks(here)) {
        const QTextCursor cursor = txtOriginal->textCursor();
        const int caret = cursor.hasSelection() ? cursor.selectionStart() + 1 : cursor.position();
        const std::size_t from = to_utf8(txtOriginal->toPlainText().left(caret)).size();
        if (const auto hit = mf::next_hit(original(here), needle, from, query.options)) {
            const auto [start, length] = text_range(txtOriginal->toPlainText(), *hit);
            select_range(*txtOriginal, start, length);
            replaceDialog().showResult(QStringLiteral("Entry %1, in the original.").arg(here + 1));
            return;
        }
    }
    std::optional<mf::Range> found;
    const auto hit = mf::next_row(model_->rows().size(), row_index(here), [&](std::size_t row) {
        if (!speaks(static_cast<int>(row))) {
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
    // The box is named so that the selection lands in the original and not in the text being
    // edited.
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
    const std::string needle = to_utf8(query.needle);
    // The remembered hit counts only if its row is still in the editor, the query still takes that
    // entry, and a search from the hit's start gives the very same range. If the needle, the
    // options or the text have changed since, the last test fails and this click only finds the
    // next hit. The first test guards the others, which read the hit.
    const bool current =
        replaceHit_ && replaceHit_->row == editorRow_ && replaceMatches(query, editorRow_) &&
        mf::next_hit(session_->text(static_cast<std::size_t>(editorRow_)), needle,
                     replaceHit_->range.start, query.options) == replaceHit_->range;
    if (!current) {
        cmdReplaceFindNext_Click();
        return;
    }
    const int row = replaceHit_->row;
    std::string changed = session_->text(static_cast<std::size_t>(row));
    const std::string replacement = to_utf8(query.replacement);
    changed.replace(replaceHit_->range.start, replaceHit_->range.length, replacement);
    // The whole new text is planned as an edit, so a text the entry cannot hold is refused here,
    // before anything has changed.
    auto edit = session_->plan_texts({{static_cast<std::size_t>(row), changed}});
    if (!edit) {
        showMessage(MessageIcon::Warning, QStringLiteral("Replace"), edit.error(),
                    QStringLiteral("Entry %1 was not changed.").arg(row + 1));
        return;
    }
    // Worked out while the hit is still known: a hit at byte 4 replaced by 3 bytes gives 7. Going
    // on from there keeps the search out of the new text; otherwise replacing "a" with "aa" would
    // find its own result again and again.
    const std::size_t after = replaceHit_->range.start + replacement.size();
    pushEdit(QStringLiteral("Replace in Entry %1").arg(row + 1), std::move(*edit), row);
    // The box must hold the new text before the caret is placed, since `after` counts bytes of
    // that text.
    fillEditor(row);
    replaceHit_.reset();
    // A length of 0 sets a bare caret. Find Next then starts exactly there, whereas with a
    // selection it would skip one position.
    const auto [caret, none] = text_range(txtText->toPlainText(), {after, 0});
    txtText->selectRange(caret, none);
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
    const std::string needle = to_utf8(query.needle);
    const std::string replacement = to_utf8(query.replacement);
    std::size_t replaced = 0;
    std::size_t inTags = 0;
    QStringList refused;
    mf::Edit edit;
    std::size_t entries = 0;
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (!replaceMatches(query, row)) {
            continue;
        }
        mf::Replaced out = mf::replace_all_in(session_->text(static_cast<std::size_t>(row)), needle,
                                              replacement, query.options);
        // Counted before the row can be skipped, so that entries whose only hits lie inside tags
        // are reported too.
        inTags += out.in_tags;
        if (out.replaced == 0) {
            continue;
        }
        // Each entry is planned by itself, so that a refusal costs only that entry. Nothing is
        // pushed inside the loop; the changes are gathered in `edit`, which makes the whole run a
        // single Undo step.
        auto one = session_->plan_texts({{static_cast<std::size_t>(row), std::move(out.text)}});
        if (!one) {
            refused.append(error_listing(one.error()).text);
            continue;
        }
        replaced += out.replaced;
        // An entry whose plan holds no change is not counted as an entry replaced.
        entries += one->entries.empty() ? 0 : 1;
        for (mf::EntryChange& change : one->entries) {
            edit.entries.push_back(std::move(change));
        }
    }
    // Read before `edit` is moved into the undo step, after which its contents can no longer be
    // relied on.
    const bool none = edit.empty();
    QString result;
    if (none) {
        result = QStringLiteral("\"%1\" wasn't found where it can be replaced.").arg(query.needle);
    } else {
        result = QStringLiteral("Replaced \"%1\" %2 in %3.")
                     .arg(query.needle, times(replaced), entry_count(entries));
        pushEdit(QStringLiteral("Replace in %1").arg(entry_count(entries)), std::move(edit), -1);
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
    // The rows may have new texts, in which the old byte range would mean something else.
    replaceHit_.reset();
    replaceDialog().showResult(result);
    // The reasons for the refused entries go into the details, one to a line; the result itself
    // gives only their number.
    showStatus(result, -1, refused.join(u'\n'));
}

}  // namespace mf::app
