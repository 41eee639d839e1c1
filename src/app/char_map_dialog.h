#pragma once

#include <QDialog>

#include "codec/char_map.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace mf::app {

// "Characters": the project's character map beside the main window. Each
// row is a character the translations may hold and what the game gets for
// it: a spelling in the game's own characters, or a byte the team drew a
// glyph for. Mappings are set and removed here; the map of the language to
// start from and the team's font table (.tbl) come in here too.
class CharMapDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit CharMapDialog(QWidget* parent = nullptr);

    void setMap(const mf::CharMap& map);
    // The character of the selected row; empty when none is.
    QString selectedCharacter() const;

    QTreeWidget* lstChars = nullptr;
    QLineEdit* txtCharacter = nullptr;
    QRadioButton* optSpelling = nullptr;
    QLineEdit* txtSpelling = nullptr;
    QRadioButton* optByte = nullptr;
    QLineEdit* txtByte = nullptr;
    QPushButton* cmdSet = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblCount = nullptr;

  signals:
    // `byte` is -1 for a spelling.
    void setClicked(const QString& character, const QString& spelling, int byte);
    void removeClicked(const QString& character);
    void startClicked();
    void importClicked();
    void exportClicked();

  private:
    void fillFields();
    void updateButtons();
};

}  // namespace mf::app
