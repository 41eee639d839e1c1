#pragma once

// Every question the window puts to the user goes through this seam, so that
// tests can answer in place of a person.

#include <QString>

class QFileDialog;
class QWidget;

namespace mf::app {

enum class SaveChoice { Save, Discard, Cancel };
enum class MessageIcon { Information, Warning };

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // The file chosen in `dialog`, or empty when the user cancelled.
    virtual QString chooseFile(QFileDialog& dialog) = 0;

    // The answer typed, or empty when the user cancelled. An empty title
    // stands for the application's own.
    virtual QString inputBox(QWidget* parent, const QString& prompt, const QString& title,
                             const QString& answer) = 0;

    virtual void messageBox(QWidget* parent, MessageIcon icon, const QString& title,
                            const QString& text) = 0;

    // Asked before unsaved rows would be lost.
    virtual SaveChoice askSaveChanges(QWidget* parent) = 0;

    // A question with Yes and No; true for Yes. No is the safe answer.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
};

}  // namespace mf::app
