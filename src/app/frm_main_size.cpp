// What the editor holds, made into an entry once for everything that needs
// it: the third status panel (how much of the script block the rows take,
// with the editor in place of its row), the caption, and the characters
// the game shows otherwise.

#include <QCheckBox>
#include <QScrollBar>
#include <algorithm>

#include "app/capacity_panel.h"
#include "app/frm_main.h"
#include "app/preview_box.h"
#include "app/qt_text.h"
#include "app/row_model.h"
#include "app/status_bar.h"
#include "app/tag_text_edit.h"
#include "edit/glyph_marks.h"
#include "table/portraits.h"

namespace mf::app {

void frmMain::sizesReset() {
    sizes_.assign(model_->rows());
    updateCapacity();
    setCaption();
}

void frmMain::sizesChanged(const QModelIndex& top, const QModelIndex& bottom) {
    for (int row = top.row(); row <= bottom.row(); ++row) {
        sizes_.set(static_cast<std::size_t>(row), mf::encoded_size(model_->row(row)));
        // A status changed by an import or an undo takes the row out of
        // the filter's choice, or into it.
        filterRow(row);
    }
    updateCapacity();
    setCaption();
}

std::optional<mf::EditorState> frmMain::editorState() const {
    const QString text = txtText->toPlainText();
    if (!fits_latin1(text)) {
        return std::nullopt;
    }
    return mf::EditorState{mf::portrait_at(hsPortrait->value()).value_or(mf::Portrait::None),
                           chkColoured->isChecked(), to_latin1(text)};
}

std::optional<mf::Entry> frmMain::editorEntry() const {
    if (editorRow_ < 0 || editorRow_ >= model_->rowCount()) {
        return std::nullopt;
    }
    const auto editor = editorState();
    if (!editor) {
        return std::nullopt;
    }
    return mf::entry_from_editor(model_->row(editorRow_), *editor);
}

// Nothing when the editor shows its row as filled; otherwise the size of
// what "Apply" would write, nothing inside when that cannot be encoded.
std::optional<std::optional<std::size_t>> frmMain::editorSize() const {
    if (!hasUnapplied()) {
        return std::nullopt;
    }
    const auto entry = editorEntry();
    if (!entry) {
        return std::optional<std::size_t>();  // the text cannot be stored at all
    }
    return mf::encoded_size(*entry);
}

void frmMain::updateCapacity() {
    if (sizes_.entries() == 0) {
        sbPanel3->clear();
        return;
    }
    const auto editor = editorRow_ >= 0 ? editorSize() : std::nullopt;
    sbPanel3->showTally(editor ? sizes_.tally_with(static_cast<std::size_t>(editorRow_), *editor)
                               : sizes_.tally());
}

void frmMain::editorChanged() {
    updateCapacity();
    setCaption();
    if (editorRow_ >= 0) {
        markCharacters();
    }
}

namespace {

QString stored_nowhere_tip(const QString& character) {
    const auto code = static_cast<uint>(character.toUcs4().value(0));
    return QStringLiteral("\"%1\" (U+%2) is no character the ROM can store; Apply refuses it.")
        .arg(character, QString::number(code, 16).toUpper().rightJustified(4, u'0'));
}

}  // namespace

// Marks, in the text box and the preview, each character the game shows
// otherwise and each the ROM cannot store; the first one's reason goes to
// the status bar, with all of them in its tooltip.
void frmMain::markCharacters() {
    const QString text = txtText->toPlainText();
    // What Apply would make of the text, with "?" (a glyph, so unmarked)
    // standing in for what the ROM cannot store at all.
    const mf::EditorState state{mf::portrait_at(hsPortrait->value()).value_or(mf::Portrait::None),
                                chkColoured->isChecked(), to_latin1(text)};
    const mf::Entry entry = mf::entry_from_editor(model_->row(editorRow_), state);
    QList<TextMark> marks;
    for (const mf::GlyphMark& mark : mf::glyph_marks(entry.text)) {
        marks.append({static_cast<int>(mark.position), 1,
                      sentence(from_utf8(mf::glyph_mark_reason(mark))) + u'.'});
    }
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() > 0xFF) {
            const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            marks.append({i, length, stored_nowhere_tip(text.mid(i, length))});
            i += length - 1;
        }
    }
    std::sort(marks.begin(), marks.end(),
              [](const TextMark& a, const TextMark& b) { return a.start < b.start; });
    txtText->setMarks(marks);

    // The same characters in the preview, found through where each of its
    // characters comes from.
    const mf::MappedPreview preview = mf::map_edit_preview(to_latin1(text));
    QList<TextMark> shown;
    int breaks = 0;
    for (std::size_t i = 0; i < preview.text.size(); ++i) {
        if (preview.text[i] == '\n') {
            ++breaks;  // the CR LF is one character in the box
            continue;
        }
        const QString tip = mark_tip(marks, static_cast<int>(preview.source[i].start));
        if (!tip.isEmpty()) {
            shown.append({static_cast<int>(i) - breaks, 1, tip});
        }
    }
    mark_characters(*txtText2, shown);
    txtText2->setMarks(shown);

    QString status;
    QStringList all;
    for (const TextMark& mark : marks) {
        if (!all.contains(mark.tip)) {
            all.append(mark.tip);
        }
    }
    if (!all.isEmpty()) {
        status = QStringLiteral("Entry %1: ").arg(editorRow_ + 1) + all.constFirst();
        if (all.size() > 1) {
            status += QStringLiteral(" (+%1 more)").arg(all.size() - 1);
        }
    }
    if (status != markStatus_) {
        markStatus_ = status;
        if (status.isEmpty()) {
            if (statusRow_ == editorRow_) {
                sbStatusBar->clearMessage();
                statusRow_ = -1;
            }
        } else {
            showStatus(status, editorRow_, all.join(u'\n'));
        }
    }
}

}  // namespace mf::app
