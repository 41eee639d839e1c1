#pragma once

#include <QLabel>
#include <QTimer>

namespace mf::app {

// The status bar's second panel: the texts of a running load or save, and
// the time of day otherwise.
class ProgressPanel final : public QLabel {
    Q_OBJECT

  public:
    explicit ProgressPanel(QWidget* parent = nullptr);

    // Shows `text` and paints it at once: loads and saves run without
    // returning to the event loop.
    void showText(const QString& text);
    void showTime();
    bool showsTime() const { return clock_.isActive(); }

  private:
    void tick();

    QTimer clock_;
};

}  // namespace mf::app
