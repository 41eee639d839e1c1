/*
 * Extends the tree view with a label shown over the row area while there are no rows, and with a
 * signal sent once after rows were painted. The label needs both a text and an empty or absent
 * model to show; setModel ties it to the model's resets, insertions and removals.
 */
#include "app/entry_list.h"

#include <QLabel>
#include <QResizeEvent>

namespace mf::app {

EntryList::EntryList(QWidget* parent) : QTreeView(parent) {
    // A child of the viewport, so it covers the rows' area and not the header.
    emptyText_ = new QLabel(viewport());
    emptyText_->setObjectName(QStringLiteral("lblEmptyList"));
    emptyText_->setWordWrap(true);
    emptyText_->setAlignment(Qt::AlignCenter);
    emptyText_->setTextFormat(Qt::RichText);
    emptyText_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(emptyText_, &QLabel::linkActivated, this, &EntryList::emptyLinkActivated);
    emptyText_->hide();
}

void EntryList::setEmptyText(const QString& text) {
    emptyText_->setText(text);
    placeEmptyText();
    showEmptyText();
}

void EntryList::setModel(QAbstractItemModel* model) {
    // The base class goes first, so that model() in showEmptyText is the new one.
    QTreeView::setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &EntryList::showEmptyText);
        connect(model, &QAbstractItemModel::rowsInserted, this, &EntryList::showEmptyText);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &EntryList::showEmptyText);
    }
    showEmptyText();
}

void EntryList::showEmptyText() {
    const bool empty = !model() || model()->rowCount() == 0;
    emptyText_->setVisible(empty && !emptyText_->text().isEmpty());
}

void EntryList::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (!rowsPainted_ && model() && model()->rowCount() > 0) {
        // Set before the signal, so that a slot causing another paint cannot bring a second one.
        // It is not reset for a later model.
        rowsPainted_ = true;
        emit rowsPainted();
    }
}

void EntryList::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    placeEmptyText();
}

void EntryList::placeEmptyText() {
    const int margin = 16;
    emptyText_->setGeometry(viewport()->rect().adjusted(margin, margin, -margin, -margin));
}

}  // namespace mf::app
