/*
 * Switches one label between progress text and the time; whether clock_ runs is the only record of
 * which is shown.
 */
#include "app/progress_panel.h"

#include <QLocale>
#include <QTime>

namespace mf::app {

ProgressPanel::ProgressPanel(QWidget* parent) : QLabel(parent) {
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &ProgressPanel::tick);
    showTime();
}

void ProgressPanel::showText(const QString& text) {
    // Stopped first, or the next tick would overwrite the text.
    clock_.stop();
    setText(text);
    repaint();
}

void ProgressPanel::showTime() {
    // Shows the time now, not a second later at the first timeout.
    tick();
    clock_.start();
}

void ProgressPanel::tick() {
    setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
}

}  // namespace mf::app
