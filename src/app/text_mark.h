#pragma once

#include <QList>
#include <QString>

namespace mf::app {

// Characters of a text box marked for a reason that their tooltip tells:
// characters the game has no glyph for, or that the ROM cannot store.
struct TextMark {
    int start;
    int length;
    QString tip;
};

// The tip of the mark over character `position`, or empty.
inline QString mark_tip(const QList<TextMark>& marks, int position) {
    for (const TextMark& mark : marks) {
        if (position >= mark.start && position < mark.start + mark.length) {
            return mark.tip;
        }
    }
    return {};
}

}  // namespace mf::app
