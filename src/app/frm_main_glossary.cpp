// The project's glossary: terms added from the original's selected text,
// shown and removed in a small window of their own.

#include <QPlainTextEdit>
#include <QTextCursor>

#include "app/dialogs.h"
#include "app/frm_main.h"
#include "app/glossary_dialog.h"
#include "app/qt_text.h"
#include "app/row_model.h"
#include "app/tag_text_edit.h"

namespace mf::app {
namespace {

// A selection's paragraph ends are the line breaks it spans.
QString selected_text(const QPlainTextEdit& box) {
    return box.textCursor().selectedText().replace(QChar::ParagraphSeparator, u' ').trimmed();
}

const mf::GlossaryTerm* term_named(const mf::Project& project, const std::string& term) {
    for (const mf::GlossaryTerm& t : project.glossary) {
        if (t.term == term) {
            return &t;
        }
    }
    return nullptr;
}

}  // namespace

GlossaryDialog& frmMain::glossaryDialog() {
    if (!frmGlossary) {
        frmGlossary = new GlossaryDialog(this);
        connect(frmGlossary, &GlossaryDialog::addClicked, this, &frmMain::mnuEditAddTerm_Click);
        connect(frmGlossary, &GlossaryDialog::removeClicked, this,
                &frmMain::cmdGlossaryRemove_Click);
        glossaryShown();
    }
    return *frmGlossary;
}

void frmMain::glossaryShown() {
    setCaption();
    if (frmGlossary && model_->inProject()) {
        frmGlossary->setTerms(model_->project().glossary);
    }
}

void frmMain::mnuEditGlossary_Click() {
    if (busy_ || !model_->inProject()) {
        return;
    }
    GlossaryDialog& dialog = glossaryDialog();
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

// The term is what is selected in the original (or, with nothing
// selected there, what the person types); the rendering every translation
// of it must hold is asked for, offering what is selected in the text box.
void frmMain::mnuEditAddTerm_Click() {
    if (busy_ || !model_->inProject()) {
        return;
    }
    const QString title = QStringLiteral("Add Glossary Term");
    QWidget* parent =
        frmGlossary && frmGlossary->isVisible() ? static_cast<QWidget*>(frmGlossary) : this;
    QString term = selected_text(*txtOriginal);
    if (term.isEmpty()) {
        term = dialogs_
                   .inputBox(parent,
                             QStringLiteral("The term, as the originals write it (select it in "
                                            "the original to take it from there):"),
                             title, QString())
                   .trimmed();
        if (term.isEmpty()) {
            return;
        }
    }
    // The originals are the ROM's 8-bit texts: a term beyond them is in none.
    if (!fits_latin1(term)) {
        dialogs_.messageBox(parent, MessageIcon::Warning, title,
                            QStringLiteral("\"%1\" is no term the originals can hold: the ROM "
                                           "cannot store some of its characters.")
                                .arg(term));
        return;
    }
    const mf::GlossaryTerm* existing = term_named(model_->project(), to_utf8(term));
    const QString offered = existing ? from_utf8(existing->rendering) : selected_text(*txtText);
    const QString rendering =
        dialogs_
            .inputBox(parent,
                      QStringLiteral("The rendering that every translation of an entry "
                                     "holding \"%1\" must hold:")
                          .arg(term),
                      title, offered)
            .trimmed();
    if (rendering.isEmpty()) {
        return;
    }
    // An empty answer is no note.
    const QString note = dialogs_.inputBox(
        parent, QStringLiteral("A note on \"%1\" for the team (or nothing):").arg(term), title,
        existing ? from_utf8(existing->note) : QString());
    auto added =
        session_->plan_add_term({to_utf8(term), to_utf8(rendering), to_utf8(note.trimmed())});
    if (!added) {
        showMessage(MessageIcon::Warning, title, added.error());
        return;
    }
    if (!added->empty()) {
        pushEdit(QStringLiteral("Glossary Term \"%1\"").arg(term), std::move(*added), -1);
    }
    showStatus(QStringLiteral("Glossary: \"%1\" is rendered \"%2\"; Find Next Problem (F4) goes "
                              "to the translations that lack it.")
                   .arg(term, rendering));
}

void frmMain::cmdGlossaryRemove_Click(const QString& term) {
    if (busy_ || !model_->inProject()) {
        return;
    }
    if (!dialogs_.askYesNo(frmGlossary, QStringLiteral("Glossary"),
                           QStringLiteral("Remove the term \"%1\" from the glossary?").arg(term))) {
        return;
    }
    if (mf::Edit edit = session_->plan_remove_term(to_utf8(term)); !edit.empty()) {
        pushEdit(QStringLiteral("Remove Glossary Term \"%1\"").arg(term), std::move(edit), -1);
        showStatus(QStringLiteral("Removed \"%1\" from the glossary.").arg(term));
    }
}

}  // namespace mf::app
