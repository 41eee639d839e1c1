/*
 * Builds the character map dialog and turns what is done in it into signals, without keeping or
 * changing a map itself. setMap fills the list from a map; selecting a row makes fillFields read
 * the row's text back into the fields; Set and Remove emit what the fields or the selection hold.
 * The list therefore changes only when setMap is called again. updateButtons runs after each of
 * these steps, so that the buttons match the fields and the selection.
 */
#include "app/char_map_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/number_text.h"
#include "app/qt_text.h"
#include "codec/char_table.h"

namespace mf::app {
namespace {

// Gives back the widget in its own type, so that making, naming and storing it fit in one
// expression.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QString target_text(const mf::CharTarget& to) {
    // A byte wins over a spelling. fillFields takes these texts apart again, so their forms must
    // change in both places: byte {80}, "ae" in its quotes, or (nothing). The quotes also keep a
    // spelling from being taken for one of the other two.
    if (to.byte) {
        return QStringLiteral("byte %1").arg(to_qstring(mf::escape_of(*to.byte)));
    }
    return to.text.empty() ? QStringLiteral("(nothing)") : u'"' + to_qstring(to.text) + u'"';
}

}  // namespace

CharMapDialog::CharMapDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCharMap"));
    setWindowTitle(QStringLiteral("Characters"));

    lstChars = named(new QTreeWidget(this), "lstChars");
    lstChars->setHeaderLabels({QStringLiteral("Character"), QStringLiteral("The game gets")});
    lstChars->setRootIsDecorated(false);
    lstChars->setSelectionMode(QAbstractItemView::SingleSelection);
    lstChars->setAllColumnsShowFocus(true);
    lstChars->header()->setStretchLastSection(true);
    lstChars->setColumnWidth(0, 110);

    txtCharacter = named(new QLineEdit(this), "txtCharacter");
    txtCharacter->setMaxLength(8);
    optSpelling = named(new QRadioButton(QStringLiteral("&Spelling:"), this), "optSpelling");
    txtSpelling = named(new QLineEdit(this), "txtSpelling");
    txtSpelling->setToolTip(
        QStringLiteral("In the game's own characters: \"ae\" for \"\u00E4\", nothing to leave the "
                       "character out."));
    optByte = named(new QRadioButton(QStringLiteral("&Byte:"), this), "optByte");
    txtByte = named(new QLineEdit(this), "txtByte");
    // At most two hexadecimal digits can be typed, so the value stays between 0 and 255. The empty
    // text has to pass as well, or the field could not be cleared.
    txtByte->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,2}")), txtByte));
    txtByte->setPlaceholderText(QStringLiteral("80"));
    txtByte->setToolTip(
        QStringLiteral("A byte in hexadecimal that the team drew a glyph for in the ROM's font."));
    optSpelling->setChecked(true);

    auto* form = new QFormLayout;
    auto* characterLabel = new QLabel(QStringLiteral("C&haracter:"), this);
    characterLabel->setBuddy(txtCharacter);
    form->addRow(characterLabel, txtCharacter);
    form->addRow(optSpelling, txtSpelling);
    form->addRow(optByte, txtByte);

    cmdSet = named(new QPushButton(QStringLiteral("S&et"), this), "cmdSet");
    cmdRemove = named(new QPushButton(QStringLiteral("&Remove"), this), "cmdRemove");
    cmdStart = named(new QPushButton(QStringLiteral("&Add the Language's Map"), this), "cmdStart");
    cmdStart->setToolTip(QStringLiteral(
        "Adds the spellings this program starts a project of the language with (quotes, dashes, "
        "the language's letters) where the map has none yet."));
    cmdImport = named(new QPushButton(QStringLiteral("&Import Table..."), this), "cmdImport");
    cmdImport->setToolTip(QStringLiteral(
        "Takes the bytes of a Thingy table (.tbl) that the team's font hack gives characters."));
    cmdExport = named(new QPushButton(QStringLiteral("E&xport Table..."), this), "cmdExport");
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    lblCount = named(new QLabel(this), "lblCount");

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdSet, cmdRemove, cmdStart, cmdImport, cmdExport}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* left = new QVBoxLayout;
    left->addWidget(lstChars, 1);
    left->addLayout(form);
    left->addWidget(lblCount);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(buttons);
    resize(460, 380);

    connect(lstChars, &QTreeWidget::itemSelectionChanged, this, &CharMapDialog::fillFields);
    connect(txtCharacter, &QLineEdit::textChanged, this, &CharMapDialog::updateButtons);
    connect(optByte, &QRadioButton::toggled, this, &CharMapDialog::updateButtons);
    // textChanged also reports text set by the program, so clearing the field in fillFields comes
    // through here; the test for empty text keeps that from choosing Byte.
    connect(txtByte, &QLineEdit::textChanged, this, [this] {
        if (!txtByte->text().isEmpty()) {
            optByte->setChecked(true);
        }
        updateButtons();
    });
    // textEdited reports typing only. With textChanged, the clear() that fillFields does for a
    // byte mapping could switch the choice back to Spelling.
    connect(txtSpelling, &QLineEdit::textEdited, this, [this] { optSpelling->setChecked(true); });
    connect(cmdSet, &QPushButton::clicked, this, [this] {
        // "80" is read in base 16 as 128. An empty field would read as 0, but updateButtons keeps
        // Set disabled while Byte is chosen without digits.
        const int byte = optByte->isChecked() ? txtByte->text().toInt(nullptr, 16) : -1;
        emit setClicked(txtCharacter->text(), txtSpelling->text(), byte);
    });
    connect(cmdRemove, &QPushButton::clicked, this, [this] {
        if (const QString c = selectedCharacter(); !c.isEmpty()) {
            emit removeClicked(c);
        }
    });
    connect(cmdStart, &QPushButton::clicked, this, &CharMapDialog::startClicked);
    connect(cmdImport, &QPushButton::clicked, this, &CharMapDialog::importClicked);
    connect(cmdExport, &QPushButton::clicked, this, &CharMapDialog::exportClicked);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    // No signal has come yet, so the buttons get their first state here: with empty fields and no
    // selection, Set and Remove are disabled.
    updateButtons();
}

void CharMapDialog::setMap(const mf::CharMap& map) {
    // Taken before clear() drops the selection, so that the same character can be selected again
    // below. If the new map no longer has it, no row is selected.
    const QString selected = selectedCharacter();
    lstChars->clear();
    for (const mf::CharMapping& m : map.mappings()) {
        auto* item = new QTreeWidgetItem(lstChars, {from_utf8(m.from), target_text(m.to)});
        if (from_utf8(m.from) == selected) {
            // Selecting the row also runs fillFields, so the fields take the mapping as it now
            // stands.
            lstChars->setCurrentItem(item);
        }
    }
    lblCount->setText(QStringLiteral("%1 in the map")
                          .arg(counted(map.mappings().size(), QStringLiteral("character"),
                                       QStringLiteral("characters"))));
    updateButtons();
}

QString CharMapDialog::selectedCharacter() const {
    const QTreeWidgetItem* item = lstChars->currentItem();
    // An item can be current without being selected, so both are tested.
    return item && item->isSelected() ? item->text(0) : QString();
}

// The selected mapping in the fields below, to change it.
void CharMapDialog::fillFields() {
    const QTreeWidgetItem* item = lstChars->currentItem();
    if (item && item->isSelected()) {
        txtCharacter->setText(item->text(0));
        const QString to = item->text(1);
        // A spelling starts with a quote in the list, so this prefix marks byte mappings alone.
        if (to.startsWith(QStringLiteral("byte {"))) {
            optByte->setChecked(true);
            // byte {80} has 9 characters: 6 stand before the digits and 1 after, so mid(6, 2)
            // gives 80.
            txtByte->setText(to.mid(6, to.size() - 7));
            txtSpelling->clear();
        } else {
            optSpelling->setChecked(true);
            // Strips the quotes: "ae" has 4 characters, so mid(1, 2) gives ae.
            txtSpelling->setText(to == QStringLiteral("(nothing)") ? QString()
                                                                   : to.mid(1, to.size() - 2));
            txtByte->clear();
        }
    }
    // Needed even when the fields did not change and sent no signal, because Remove depends on the
    // selection.
    updateButtons();
}

void CharMapDialog::updateButtons() {
    // An empty spelling is allowed, as it leaves the character out; an empty byte is not.
    const bool byteOk = !optByte->isChecked() || !txtByte->text().isEmpty();
    cmdSet->setEnabled(!txtCharacter->text().isEmpty() && byteOk);
    cmdRemove->setEnabled(!selectedCharacter().isEmpty());
}

}  // namespace mf::app
