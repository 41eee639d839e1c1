/*
 * Asks the user through modal Qt dialogs and turns their results into the values of the Dialogs
 * interface. The message boxes come from message_box(); each caller adds its default button or
 * further text where needed and runs the box with exec(), which blocks until it is answered. A
 * dismissed question comes back as the answer that changes nothing: an empty string, Cancel or
 * false.
 */
#include "app/qt_dialogs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>

#include "app/app_title.h"
#include "app/number_text.h"

namespace mf::app {

// The box comes back not yet shown and owned by the caller, who can still set it up before exec().
std::unique_ptr<QMessageBox> message_box(QWidget* parent, QMessageBox::Icon icon,
                                         const QString& title, const Message& message,
                                         QMessageBox::StandardButtons buttons) {
    auto box = std::make_unique<QMessageBox>(icon, title, message.text, buttons, parent);
    if (!message.details.isEmpty()) {
        box->setDetailedText(message.details);
    }
    return box;
}

void hide_completions(QWidget& dialog) {
    // The search goes through children at any depth, so completers inside nested widgets are found
    // too.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>()) {
        if (completer->popup()->isVisible()) {
            completer->popup()->hide();
        }
    }
}

QString QtDialogs::chooseFile(QFileDialog& dialog) {
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Runs after a cancel as well, since a list can be left open either way.
    hide_completions(dialog);
    // An empty result means cancelled or nothing selected; of several files only the first is
    // returned.
    if (!accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QString QtDialogs::inputBox(QWidget* parent, const QString& prompt, const QString& title,
                            const QString& answer) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title.isEmpty() ? app_title() : title,
                                               prompt, QLineEdit::Normal, answer, &ok);
    // Cancel gives an empty string, so a caller that tests isEmpty() treats it like OK on an empty
    // box.
    return ok ? text : QString();
}

void QtDialogs::messageBox(QWidget* parent, MessageIcon icon, const QString& title,
                           const Message& message) {
    message_box(parent,
                icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                title, message, QMessageBox::Ok)
        ->exec();
}

QString save_changes_text(const SaveQuestion& question) {
    const QString entries = entry_count(static_cast<std::size_t>(question.changed));
    if (question.project.isEmpty()) {
        // Both values go into one arg() call, which replaces them in a single pass, so a "%1" or
        // "%2" inside a file name is left alone.
        return QStringLiteral("%1 of %2 changed since it was last loaded or saved.")
            .arg(entries, question.file);
    }
    // With a project and no changed entry, the glossary is taken to be what changed. The case
    // without a project is settled above and gives its count even when it is 0.
    if (question.changed == 0) {
        return QStringLiteral("The glossary of the project %1 changed since it was last saved.")
            .arg(question.project);
    }
    return QStringLiteral(
               "%1 of %2 changed since it was last loaded or saved (texts, statuses or notes); "
               "Save writes the ROM and its project %3.")
        .arg(entries, question.file, question.project);
}

SaveChoice QtDialogs::askSaveChanges(QWidget* parent, const SaveQuestion& question) {
    auto box =
        message_box(parent, QMessageBox::Question, app_title(), QStringLiteral("Save changes?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    const QString text = save_changes_text(question);
    box->setInformativeText(text);
    box->setDefaultButton(QMessageBox::Save);
    switch (box->exec()) {
        case QMessageBox::Save:
            return SaveChoice::Save;
        case QMessageBox::Discard:
            return SaveChoice::Discard;
        // Escape and closing the box end here too, so neither discards changes.
        default:
            return SaveChoice::Cancel;
    }
}

UnappliedAnswer QtDialogs::askUnapplied(QWidget* parent, const UnappliedQuestion& question) {
    // NoButton is 0, so without canApply the Apply button is simply left out.
    const QMessageBox::StandardButtons buttons =
        (question.canApply ? QMessageBox::Apply : QMessageBox::NoButton) | QMessageBox::Discard |
        QMessageBox::Cancel;
    auto box = message_box(
        parent, QMessageBox::Question, app_title(),
        QStringLiteral("Entry %1 has text that was not applied.").arg(question.entry), buttons);
    box->setInformativeText(question.canApply
                                ? QStringLiteral("Apply it to the entry, or discard it?")
                                : QStringLiteral("Discard it?"));
    // Stays null when applying is not possible; otherwise the box takes ownership of it.
    QCheckBox* always = nullptr;
    if (question.canApply) {
        always = new QCheckBox(QStringLiteral("Apply without asking from now on"));
        box->setCheckBox(always);
    }
    // Enter applies where that is possible; where it is not, it cancels, so that a stray key does
    // not discard the text.
    box->setDefaultButton(question.canApply ? QMessageBox::Apply : QMessageBox::Cancel);
    const int answer = box->exec();
    // Read while the box, and with it the check box, still exists.
    const bool remember = always && always->isChecked();
    switch (answer) {
        case QMessageBox::Apply:
            return {ApplyChoice::Apply, remember};
        case QMessageBox::Discard:
            // The tick counts only together with Apply; with Discard or Cancel it is dropped.
            return {ApplyChoice::Discard, false};
        default:
            return {ApplyChoice::Cancel, false};
    }
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& title, const Message& question) {
    auto box = message_box(parent, QMessageBox::Question, title, question,
                           QMessageBox::Yes | QMessageBox::No);
    // Enter alone must not confirm, so Yes has to be chosen on purpose.
    box->setDefaultButton(QMessageBox::No);
    return box->exec() == QMessageBox::Yes;
}

}  // namespace mf::app
