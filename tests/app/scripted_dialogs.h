#pragma once

// Answers the window's questions from lists the test fills, and records
// what was asked. An empty list answers like Cancel.

#include <QFileDialog>
#include <QList>
#include <QStringList>

#include "app/dialogs.h"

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
    };
    struct Question {
        QString title;
        QString text;
    };

    // Answers, first one first.
    QStringList files;
    QStringList inputs;
    QList<app::SaveChoice> saveChoices;
    QList<bool> yesNo;  // an empty list answers No

    // What was asked.
    int fileDialogs = 0;
    QString fileDialogTitle;
    QStringList fileDialogFilters;
    QFileDialog::AcceptMode fileDialogMode = QFileDialog::AcceptOpen;
    QList<Input> asked;
    QList<Message> messages;
    int saveQuestions = 0;
    QList<Question> questions;  // Yes or No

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

    void messageBox(QWidget*, app::MessageIcon icon, const QString& title,
                    const QString& text) override {
        messages.append({icon, title, text});
    }

    app::SaveChoice askSaveChanges(QWidget*) override {
        ++saveQuestions;
        return saveChoices.isEmpty() ? app::SaveChoice::Cancel : saveChoices.takeFirst();
    }

    bool askYesNo(QWidget*, const QString& title, const QString& text) override {
        questions.append({title, text});
        return !yesNo.isEmpty() && yesNo.takeFirst();
    }
};

}  // namespace mf::test
