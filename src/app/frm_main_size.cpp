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
#include "edit/editor_preview.h"
#include "table/portraits.h"

namespace mf::app {

void frmMain::sizesReset() {
    sizes_.assign(model_->rows());
    // An entry the session cannot make into bytes counts as one that
    // cannot be encoded, whatever its last good bytes were.
    if (session_) {
        for (std::size_t i = 0; i < session_->size(); ++i) {
            if (session_->unencodable(i)) {
                sizes_.set(i, std::nullopt);
            }
        }
    }
    updateCapacity();
    setCaption();
}

void frmMain::sizesChanged(const QModelIndex& top, const QModelIndex& bottom) {
    for (int row = top.row(); row <= bottom.row(); ++row) {
        const auto index = static_cast<std::size_t>(row);
        sizes_.set(index, session_->unencodable(index) ? std::nullopt
                                                       : mf::encoded_size(model_->row(row)));
        // A status changed by an import or an undo takes the row out of
        // the filter's choice, or into it.
        filterRow(row);
    }
    updateCapacity();
    setCaption();
}

mf::EditorInput frmMain::editorInput() const {
    return {mf::portrait_at(hsPortrait->value()).value_or(mf::Portrait::None),
            chkColoured->isChecked(), to_utf8(txtText->toPlainText())};
}

mf::Result<mf::Edit> frmMain::editorEdit() const {
    if (!session_ || editorRow_ < 0 || editorRow_ >= model_->rowCount()) {
        return mf::Edit{};
    }
    return session_->plan_apply(static_cast<std::size_t>(editorRow_), editorInput());
}

// Nothing when the editor shows its row as filled; otherwise the size of
// what "Apply" would write, nothing inside when that cannot be encoded.
std::optional<std::optional<std::size_t>> frmMain::editorSize() const {
    const auto edit = editorEdit();
    if (edit && edit->empty()) {
        return std::nullopt;
    }
    if (!edit) {
        return std::optional<std::size_t>();
    }
    const auto entry = session_->working_of(edit->entries.front().after);
    if (!entry) {
        return std::optional<std::size_t>();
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
        showEditorPreview();
    }
}

// The preview shows what the game shows of the text box's text; the
// characters it shows otherwise are marked there and in the text box, the
// first one's reason in the status bar with all of them in its tooltip.
void frmMain::showEditorPreview() {
    const QString text = txtText->toPlainText();
    const std::vector<int> at = utf8_positions(text);
    auto position = [&](std::size_t byte) { return at[std::min(byte, at.size() - 1)]; };
    const mf::EditorPreview preview =
        mf::editor_preview(to_utf8(text), model_->inProject() ? &model_->project().chars : nullptr);
    QList<TextMark> marks;
    for (const mf::TextMarkInfo& mark : preview.marks) {
        const int start = position(mark.range.start);
        const TextMark::Kind kind = mark.kind == mf::MarkKind::Mapped    ? TextMark::Mapped
                                    : mark.kind == mf::MarkKind::NoGlyph ? TextMark::NoGlyph
                                                                         : TextMark::Unstorable;
        QString tip = sentence(from_utf8(mark.reason)) + u'.';
        if (kind == TextMark::NoGlyph && model_->inProject()) {
            tip += QStringLiteral(" Edit > Characters... can map it.");
        }
        marks.append({start, position(mark.range.end()) - start, tip, kind});
    }
    txtText->setMarks(marks);
    std::vector<std::vector<PreviewColumn>> lines;
    lines.reserve(preview.lines.size());
    for (const auto& line : preview.lines) {
        auto& shown = lines.emplace_back();
        shown.reserve(line.size());
        for (const mf::PreviewCell& cell : line) {
            const int start = position(cell.source.start);
            shown.push_back(
                {from_utf8(cell.glyph), start, position(cell.source.end()) - start, cell.overflow});
        }
    }
    txtText2->setColumns(std::move(lines));
    txtText2->setMarks(marks);

    QString status;
    QStringList all;
    for (const TextMark& mark : marks) {
        if (mark.kind != TextMark::Mapped && !all.contains(mark.tip)) {
            all.append(mark.tip);
        }
    }
    if (!preview.encodable && !preview.refusal.empty()) {
        all.prepend(sentence(from_utf8(preview.refusal)) + u'.');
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
