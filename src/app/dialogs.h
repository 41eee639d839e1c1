#pragma once

// Every question the window puts to the user goes through this seam, so that
// tests can answer in place of a person.

#include <QString>
#include <utility>

class QFileDialog;
class QWidget;

namespace mf::app {

enum class SaveChoice { Save, Discard, Cancel };
enum class ApplyChoice { Apply, Discard, Cancel };
enum class MessageIcon { Information, Warning };

// A message with a long list behind it: `text` is short enough for any
// screen, `details` (one line each) go into a scrolled area.
struct Message {
    Message(QString text = {}, QString details = {})  // NOLINT: a text alone is a message
        : text(std::move(text)), details(std::move(details)) {}
    QString text;
    QString details;
};

// What to do with the editor's text that was not applied yet.
struct UnappliedQuestion {
    int entry;             // 1-based
    bool canApply = true;  // false where applying would undo what is asked for
};
// What would be lost: `changed` entries of the ROM file `file`; in a
// project whose file differs from what the window holds, `project` names
// that file (the count then takes in entries whose status, mark or note
// changed).
struct SaveQuestion {
    QString file;
    int changed = 0;
    QString project;
};

struct UnappliedAnswer {
    ApplyChoice choice;
    bool alwaysApply = false;  // "from now on, apply without asking"
};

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
                            const Message& message) = 0;

    // Asked before unsaved rows, or a project's unsaved changes, would be
    // lost.
    virtual SaveChoice askSaveChanges(QWidget* parent, const SaveQuestion& question) = 0;

    // Asked before the editor's unapplied text would be lost.
    virtual UnappliedAnswer askUnapplied(QWidget* parent, const UnappliedQuestion& question) = 0;

    // A question with Yes and No; true for Yes. No is the safe answer.
    virtual bool askYesNo(QWidget* parent, const QString& title, const Message& question) = 0;
};

}  // namespace mf::app
