#pragma once

#include <QTreeView>

class QLabel;

namespace mf::app {

// The list of entries, `lvText`: a report of the rows that tells when it
// first painted rows, and says how to start while it has none.
class EntryList final : public QTreeView {
    Q_OBJECT

  public:
    explicit EntryList(QWidget* parent = nullptr);

    // What the empty list says, as rich text with links.
    void setEmptyText(const QString& text);
    void setModel(QAbstractItemModel* model) override;

  signals:
    // The first paint that showed rows.
    void rowsPainted();
    // A link of the empty text was clicked.
    void emptyLinkActivated(const QString& link);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeEmptyText();
    void showEmptyText();

    QLabel* emptyText_ = nullptr;
    bool rowsPainted_ = false;
};

}  // namespace mf::app
