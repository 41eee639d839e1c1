#pragma once

#include <QMessageBox>
#include <memory>

#include "app/dialogs.h"

namespace mf::app {

// The dialogs a person sees.
class QtDialogs final : public Dialogs {
  public:
    QString chooseFile(QFileDialog& dialog) override;
    QString inputBox(QWidget* parent, const QString& prompt, const QString& title,
                     const QString& answer) override;
    void messageBox(QWidget* parent, MessageIcon icon, const QString& title,
                    const Message& message) override;
    SaveChoice askSaveChanges(QWidget* parent, const SaveQuestion& question) override;
    UnappliedAnswer askUnapplied(QWidget* parent, const UnappliedQuestion& question) override;
    bool askYesNo(QWidget* parent, const QString& title, const Message& question) override;
};

// The message box for `message`: its details in the box's scrolled details
// area, so that the box fits the screen however long the list.
std::unique_ptr<QMessageBox> message_box(QWidget* parent, QMessageBox::Icon icon,
                                         const QString& title, const Message& message,
                                         QMessageBox::StandardButtons buttons);

// What "Save changes?" says would be lost.
QString save_changes_text(const SaveQuestion& question);

// Hides the completion lists of a file dialog's name box, which Enter on a
// completed name leaves open over the window.
void hide_completions(QWidget& dialog);

}  // namespace mf::app
