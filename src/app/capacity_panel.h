#pragma once

#include <QLabel>

#include "edit/script_size.h"

namespace mf::app {

// The status bar's third panel: how much of the script block the rows take,
// "Used 27,512 of 28,095 bytes", red and saying by how much when over.
class CapacityPanel final : public QLabel {
    Q_OBJECT

  public:
    explicit CapacityPanel(QWidget* parent = nullptr);

    void showTally(const mf::ScriptTally& tally);
    bool isOver() const { return over_; }

  private:
    bool over_ = false;
};

// The panel's text for `tally`.
QString capacity_text(const mf::ScriptTally& tally);

}  // namespace mf::app
