#pragma once

#include <QDialog>
#include <optional>

#include "edit/replace.h"
#include "table/entry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mf::app {

// What Find and Replace looks for, and where.
struct ReplaceQuery {
    QString needle;
    QString replacement;
    mf::SearchOptions options;
    std::optional<mf::Portrait> speaker;  // only entries of this portrait
    // Search the project's originals instead of the texts; nothing is
    // replaced in them.
    bool inOriginal = false;
};

// "Find and Replace" (Ctrl+H): a window beside the main one that asks it to
// find, replace one hit or replace all, across every entry.
class FindReplaceDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit FindReplaceDialog(QWidget* parent = nullptr);

    ReplaceQuery query() const;
    // What the last command did, shown in the dialog.
    void showResult(const QString& text);
    // "Look in" offers the originals while a project is open.
    void setOriginalAvailable(bool available);

    QLineEdit* txtFindWhat = nullptr;
    QLineEdit* txtReplaceWith = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QCheckBox* chkWholeWords = nullptr;
    // Where to look: the entries' text, or in a project their originals.
    QComboBox* cboLookIn = nullptr;
    QComboBox* cboSpeaker = nullptr;
    QPushButton* cmdFindNext = nullptr;
    QPushButton* cmdReplace = nullptr;
    QPushButton* cmdReplaceAll = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblResult = nullptr;

  signals:
    void findNextClicked();
    void replaceClicked();
    void replaceAllClicked();

  private:
    void updateButtons();
};

}  // namespace mf::app
