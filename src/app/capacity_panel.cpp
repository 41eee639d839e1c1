/*
 * Puts the use of the script block into words and shows it in a status bar label. capacity_text
 * adds a part for bytes over and one for entries not encodable only when there are such; showTally
 * shows that text and sets the over state, colour and tooltip from the same tally.
 */
#include "app/capacity_panel.h"

#include "app/number_text.h"
#include "rom/layout.h"

namespace mf::app {
QString capacity_text(const mf::ScriptTally& tally) {
    QString text = QStringLiteral("Used %1 of %2 bytes")
                       .arg(thousands(tally.used), thousands(mf::kScriptBlockSize));
    if (tally.used > mf::kScriptBlockSize) {
        text += QStringLiteral(", ") + counted(tally.used - mf::kScriptBlockSize,
                                               QStringLiteral("byte over"),
                                               QStringLiteral("bytes over"));
    }
    if (tally.unencodable > 0) {
        text +=
            QStringLiteral(", ") + counted(tally.unencodable, QStringLiteral("entry not encodable"),
                                           QStringLiteral("entries not encodable"));
    }
    return text;
}

CapacityPanel::CapacityPanel(QWidget* parent) : QLabel(parent) {}

void CapacityPanel::showTally(const mf::ScriptTally& tally) {
    // A block filled to the last byte is not over; capacity_text makes the same comparison, so
    // colour and words agree.
    over_ = tally.used > mf::kScriptBlockSize;
    setText(capacity_text(tally));
    if (over_) {
        // Starts from the present palette, so only the text colour changes.
        QPalette red = palette();
        red.setColor(QPalette::WindowText, Qt::red);
        setPalette(red);
    } else {
        setPalette(QPalette());  // the status bar's own colours again
    }
    setToolTip(tally.unencodable > 0
                   ? QStringLiteral("Entries that cannot be encoded are not counted, and Save "
                                    "refuses them; Find Next Problem (F4) goes to them.")
                   : QString());
}

}  // namespace mf::app
