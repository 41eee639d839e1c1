/*
 * Builds the Find and Replace window and hands its commands on as signals, doing no search itself.
 * Whoever receives a signal calls query() for the fields as they stand and showResult() to report
 * back. setOriginalAvailable adds or takes away the choice to look in the originals, and
 * updateButtons turns replacing off while that choice is made.
 */
#include "app/find_replace_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "table/portraits.h"

namespace mf::app {
namespace {

// The place of "Original" in cboLookIn. "Text" is added first at 0 and stays, so the second item,
// if there is one, is this.
constexpr int kLookInOriginal = 1;

template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

FindReplaceDialog::FindReplaceDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReplace"));
    setWindowTitle(QStringLiteral("Find and Replace"));

    txtFindWhat = named(new QLineEdit(this), "txtFindWhat");
    txtReplaceWith = named(new QLineEdit(this), "txtReplaceWith");
    chkMatchCase = named(new QCheckBox(QStringLiteral("Match &case"), this), "chkMatchCase");
    chkWholeWords = named(new QCheckBox(QStringLiteral("&Whole words"), this), "chkWholeWords");
    cboLookIn = named(new QComboBox(this), "cboLookIn");
    cboLookIn->addItem(QStringLiteral("Text"));
    cboSpeaker = named(new QComboBox(this), "cboSpeaker");
    cboSpeaker->addItem(QStringLiteral("Any speaker"));
    for (const mf::Portrait portrait : mf::all_portraits()) {
        // The portrait's index goes along as item data, because the row in the box is off by the
        // "Any speaker" item; query() reads the data back.
        cboSpeaker->addItem(to_qstring(mf::portrait_name(portrait)), mf::portrait_index(portrait));
    }

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Fi&nd what:"), txtFindWhat);
    fields->addRow(QStringLiteral("Replace wit&h:"), txtReplaceWith);
    fields->addRow(QStringLiteral("&Look in:"), cboLookIn);
    fields->addRow(QStringLiteral("&Speaker:"), cboSpeaker);
    auto* options = new QHBoxLayout;
    options->addWidget(chkMatchCase);
    options->addWidget(chkWholeWords);
    options->addStretch();
    fields->addRow(QString(), options);

    cmdFindNext = named(new QPushButton(QStringLiteral("&Find Next"), this), "cmdFindNext");
    cmdReplace = named(new QPushButton(QStringLiteral("&Replace"), this), "cmdReplace");
    cmdReplaceAll = named(new QPushButton(QStringLiteral("Replace &All"), this), "cmdReplaceAll");
    cmdClose = named(new QPushButton(QStringLiteral("Close"), this), "cmdClose");
    // Return in the dialog then starts Find Next.
    cmdFindNext->setDefault(true);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdFindNext, cmdReplace, cmdReplaceAll, cmdClose}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();

    lblResult = named(new QLabel(this), "lblResult");
    lblResult->setWordWrap(true);
    // Lets the result be selected and copied.
    lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(lblResult);

    connect(cmdFindNext, &QPushButton::clicked, this, &FindReplaceDialog::findNextClicked);
    connect(cmdReplace, &QPushButton::clicked, this, &FindReplaceDialog::replaceClicked);
    connect(cmdReplaceAll, &QPushButton::clicked, this, &FindReplaceDialog::replaceAllClicked);
    // Closing only hides the window, as it is not set to delete itself, so the fields keep their
    // contents for the next time.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(txtFindWhat, &QLineEdit::textChanged, this, &FindReplaceDialog::updateButtons);
    connect(cboLookIn, &QComboBox::currentIndexChanged, this, &FindReplaceDialog::updateButtons);
    // The search field starts empty, so the three commands start disabled.
    updateButtons();
}

ReplaceQuery FindReplaceDialog::query() const {
    ReplaceQuery query;
    query.needle = txtFindWhat->text();
    query.replacement = txtReplaceWith->text();
    query.options = {.match_case = chkMatchCase->isChecked(),
                     .whole_words = chkWholeWords->isChecked()};
    // Row 0 is "Any speaker" and holds no data; it leaves the speaker unset, which puts no limit
    // on the search.
    if (cboSpeaker->currentIndex() > 0) {
        query.speaker = mf::portrait_at(cboSpeaker->currentData().toInt());
    }
    query.inOriginal = cboLookIn->currentIndex() == kLookInOriginal;
    return query;
}

void FindReplaceDialog::showResult(const QString& text) {
    lblResult->setText(text);
}

void FindReplaceDialog::setOriginalAvailable(bool available) {
    // More than one item means "Original" is there already. Returning when nothing changes keeps a
    // repeated call from adding it twice or removing an item that does not exist.
    if (available == (cboLookIn->count() > kLookInOriginal)) {
        return;
    }
    if (available) {
        cboLookIn->addItem(QStringLiteral("Original"));
    } else {
        // If "Original" was chosen, the box falls back to "Text", and the change of index runs
        // updateButtons, which allows replacing again.
        cboLookIn->removeItem(kLookInOriginal);
    }
}

// The originals are only searched: a project never changes them.
void FindReplaceDialog::updateButtons() {
    // Only an empty text stops the search; a single blank can be looked for.
    const bool any = !txtFindWhat->text().isEmpty();
    const bool original = cboLookIn->currentIndex() == kLookInOriginal;
    cmdFindNext->setEnabled(any);
    cmdReplace->setEnabled(any && !original);
    cmdReplaceAll->setEnabled(any && !original);
    txtReplaceWith->setEnabled(!original);
}

}  // namespace mf::app
