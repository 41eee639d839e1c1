/*
 * Paints the message itself so that one too long for its space is elided, while the tooltip holds
 * the full text. Each change of message rebuilds the tooltip, and an empty message drops the
 * details. messageRect() gives the width both for painting and for telling whether the message is
 * cut.
 */
#include "app/status_bar.h"

#include <QLayout>
#include <QPainter>
#include <QStyleOption>

namespace mf::app {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    connect(this, &QStatusBar::messageChanged, this, &StatusBar::messageShown);
}

void StatusBar::showMessageWithDetails(const QString& text, const QString& details, int timeout) {
    details_ = details;
    showMessage(text, timeout);
    // The signal reports only a changed message, so the same text with new details needs this call
    // to update the tooltip.
    messageShown(text);
}

void StatusBar::messageShown(const QString& text) {
    if (text.isEmpty()) {
        details_.clear();
    }
    setToolTip(fullMessage());
}

QString StatusBar::fullMessage() const {
    const QString text = currentMessage();
    if (text.isEmpty() || details_.isEmpty()) {
        return text;
    }
    return text + u'\n' + details_;
}

// From the left edge to the first panel that shows: while a message shows,
// only the permanent ones do.
QRect StatusBar::messageRect() const {
    // In a bar 400 wide with a visible panel at x 300, right falls from 396 to 296 and the
    // rectangle is 290 wide.
    int right = width() - 4;
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible()) {
            right = std::min(right, child->x() - 4);
        }
    }
    return QRect(6, 0, std::max(0, right - 6), height());
}

bool StatusBar::messageElided() const {
    const QString text = currentMessage();
    return fontMetrics().horizontalAdvance(text) > messageRect().width();
}

void StatusBar::paintEvent(QPaintEvent* event) {
    const QString text = currentMessage();
    if (text.isEmpty()) {
        QStatusBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    const QRect rect = messageRect();
    painter.setPen(palette().windowText().color());
    painter.drawText(rect, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
}

}  // namespace mf::app
