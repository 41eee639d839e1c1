/*
 * Takes the place of the person at the dialogs, so that tests can run the window's commands
 * without anyone clicking. A test queues answers before it triggers a command; each call from the
 * window first records what it was given, then takes the first answer off the matching list.
 * Afterwards the test reads the records, which grow in the order of the calls. On request a
 * question or message is also built as a real box, to measure whether it fits the screen.
 */
#pragma once

// Answers the window's questions from lists the test fills, and records
// what was asked. An empty list answers like Cancel.

#include <QFileDialog>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QStringList>

#include "app/dialogs.h"
#include "app/qt_dialogs.h"

namespace mf::test {

class ScriptedDialogs final : public app::Dialogs {
  public:
    struct Input {
        QString prompt;
        QString title;
        QString answer;
    };
    struct Message {
        app::MessageIcon icon;
        QString title;
        QString text;
        QString details;
    };
    struct Question {
        QString title;
        QString text;
        QString details;
    };
    using SaveQuestion = app::SaveQuestion;

    // Answers, first one first.
    QStringList files;
    // Each list belongs to one kind of dialog, so answers must be in order within a list but not
    // between lists.
    QStringList inputs;
    QList<app::SaveChoice> saveChoices;
    QList<app::UnappliedAnswer> unappliedAnswers;
    QList<bool> yesNo;  // an empty list answers No

    // What was asked.
    int fileDialogs = 0;
    QString fileDialogTitle;
    QStringList fileDialogFilters;
    // This and the title and filters above hold the latest file dialog only; the counter covers
    // them all.
    QFileDialog::AcceptMode fileDialogMode = QFileDialog::AcceptOpen;
    QList<Input> asked;
    QList<Message> messages;
    int saveQuestions = 0;
    QList<SaveQuestion> saveAsked;
    QList<app::UnappliedQuestion> unappliedAsked;
    QList<Question> questions;  // Yes or No

    // When set, each question and message is also built as the box a
    // person would see, shown, and its frame kept with the screen's room.
    bool buildBoxes = false;
    QList<QRect> boxFrames;
    QList<QRect> screens;

    // The dialog is never shown: its settings are read and the queued name is returned in its
    // place. An empty string stands for a cancelled dialog.
    QString chooseFile(QFileDialog& dialog) override {
        ++fileDialogs;
        fileDialogTitle = dialog.windowTitle();
        fileDialogFilters = dialog.nameFilters();
        fileDialogMode = dialog.acceptMode();
        return files.isEmpty() ? QString() : files.takeFirst();
    }

    QString inputBox(QWidget*, const QString& prompt, const QString& title,
                     const QString& answer) override {
        asked.append({prompt, title, answer});
        return inputs.isEmpty() ? QString() : inputs.takeFirst();
    }

    void messageBox(QWidget* parent, app::MessageIcon icon, const QString& title,
                    const app::Message& message) override {
        messages.append({icon, title, message.text, message.details});
        measure(parent, title, message);
    }

    app::SaveChoice askSaveChanges(QWidget*, const SaveQuestion& question) override {
        ++saveQuestions;
        saveAsked.append(question);
        return saveChoices.isEmpty() ? app::SaveChoice::Cancel : saveChoices.takeFirst();
    }

    app::UnappliedAnswer askUnapplied(QWidget*, const app::UnappliedQuestion& question) override {
        unappliedAsked.append(question);
        return unappliedAnswers.isEmpty() ? app::UnappliedAnswer{app::ApplyChoice::Cancel}
                                          : unappliedAnswers.takeFirst();
    }

    bool askYesNo(QWidget* parent, const QString& title, const app::Message& question) override {
        questions.append({title, question.text, question.details});
        measure(parent, title, question);
        // The list is checked first because takeFirst() must not be called on an empty one.
        return !yesNo.isEmpty() && yesNo.takeFirst();
    }

  private:
    void measure(QWidget* parent, const QString& title, const app::Message& message) {
        if (!buildBoxes) {
            return;
        }
        // Messages are measured with the same icon and buttons as questions.
        auto box = app::message_box(parent, QMessageBox::Question, title, message,
                                    QMessageBox::Yes | QMessageBox::No);
        // The box is shown before its frame is read, since layout and window frame are settled
        // only then. show() returns at once, so no one has to close it.
        box->show();
        boxFrames.append(box->frameGeometry());
        // Added together with the frame, so the same index in both lists belongs to the same box.
        // The available geometry leaves out room taken by task bars and the like.
        screens.append(box->screen()->availableGeometry());
        box->close();
    }
};

}  // namespace mf::test
