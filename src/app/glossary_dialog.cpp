/*
 * Shows the glossary as a three-column list with buttons to add, remove and close. The dialog
 * keeps no terms of its own beyond the rows: setTerms refills the list from what it is given, and
 * the Add and Remove buttons only pass the request on as signals. A removed term therefore stays
 * in sight until setTerms is called again. The selected row is the state that ties the parts
 * together, since it decides both which term Remove names and whether that button is enabled.
 */
#include "app/glossary_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/number_text.h"
#include "app/qt_text.h"

namespace mf::app {
namespace {

// Returns the pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

GlossaryDialog::GlossaryDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGlossary"));
    setWindowTitle(QStringLiteral("Glossary"));

    lstTerms = named(new QTreeWidget(this), "lstTerms");
    lstTerms->setHeaderLabels(
        {QStringLiteral("Term"), QStringLiteral("Rendering"), QStringLiteral("Note")});
    lstTerms->setRootIsDecorated(false);
    lstTerms->setSelectionMode(QAbstractItemView::SingleSelection);
    lstTerms->setAllColumnsShowFocus(true);
    lstTerms->header()->setStretchLastSection(true);
    lstTerms->setColumnWidth(0, 140);
    lstTerms->setColumnWidth(1, 140);

    cmdAddTerm = named(new QPushButton(QStringLiteral("&Add..."), this), "cmdAddTerm");
    cmdRemoveTerm = named(new QPushButton(QStringLiteral("&Remove"), this), "cmdRemoveTerm");
    cmdClose = named(new QPushButton(QStringLiteral("Close"), this), "cmdClose");
    lblCount = named(new QLabel(this), "lblCount");

    // This layout and the next have no parent yet; addLayout hands each to its outer layout, and
    // the outermost belongs to the dialog.
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdAddTerm, cmdRemoveTerm, cmdClose}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(lstTerms, 1);
    top->addLayout(buttons);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(lblCount);
    resize(520, 300);

    connect(cmdAddTerm, &QPushButton::clicked, this, &GlossaryDialog::addClicked);
    connect(cmdRemoveTerm, &QPushButton::clicked, this, [this] {
        if (const QString term = selectedTerm(); !term.isEmpty()) {
            emit removeClicked(term);
        }
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(lstTerms, &QTreeWidget::itemSelectionChanged, this, &GlossaryDialog::updateButtons);
    // No selection signal has come yet, so this call is what makes Remove start out disabled.
    updateButtons();
}

void GlossaryDialog::setTerms(const std::vector<mf::GlossaryTerm>& terms) {
    // Read before clear() deletes the rows. The selection is found again by the term's text; if
    // that term is gone, no row is picked and Remove ends up disabled.
    const QString selected = selectedTerm();
    lstTerms->clear();
    for (const mf::GlossaryTerm& term : terms) {
        auto* item = new QTreeWidgetItem(
            lstTerms, {from_utf8(term.term), from_utf8(term.rendering), from_utf8(term.note)});
        item->setToolTip(2, from_utf8(term.note));
        if (item->text(0) == selected) {
            lstTerms->setCurrentItem(item);
        }
    }
    // The three wordings are for 0, 1 and more terms: one term gives "1 term; Find Next
    // Problem...", two give "2 terms; ...".
    lblCount->setText(terms.empty()
                          ? QStringLiteral("No terms yet: select one in the original and choose "
                                           "Edit > Add Glossary Term.")
                          : QStringLiteral("%1; Find Next Problem (F4) finds the translations that "
                                           "lack their rendering.")
                                .arg(terms.size() == 1
                                         ? QStringLiteral("1 term")
                                         : thousands(terms.size()) + QStringLiteral(" terms")));
    updateButtons();
}

// An empty result stands for no selection, and both the Remove handler and updateButtons rely on
// that.
QString GlossaryDialog::selectedTerm() const {
    const QList<QTreeWidgetItem*> selected = lstTerms->selectedItems();
    return selected.isEmpty() ? QString() : selected.constFirst()->text(0);
}

void GlossaryDialog::updateButtons() {
    cmdRemoveTerm->setEnabled(!selectedTerm().isEmpty());
}

}  // namespace mf::app
