#pragma once

#include <QStatusBar>

namespace mf::app {

// The window's status bar. A message takes the bar's whole width beside
// the permanent panels; one that does not fit ends in "…", and the whole
// of it, with any details, is the bar's tooltip while it shows.
class StatusBar final : public QStatusBar {
    Q_OBJECT

  public:
    explicit StatusBar(QWidget* parent = nullptr);

    // `details` (lines of their own) show in the tooltip only.
    void showMessageWithDetails(const QString& text, const QString& details, int timeout = 0);
    // The tooltip's text: the message and its details.
    QString fullMessage() const;
    // True when the message is cut short where it shows.
    bool messageElided() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void messageShown(const QString& text);
    QRect messageRect() const;

    QString details_;
};

}  // namespace mf::app
