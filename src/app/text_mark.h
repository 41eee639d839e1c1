#pragma once

#include <QList>
#include <QString>

namespace mf::app {

// Characters of a text box marked for a reason that their tooltip tells:
// characters the game has no glyph for, that the ROM cannot store, or that
// the character map gives the game something else for.
struct TextMark {
    enum Kind { NoGlyph, Unstorable, Mapped };
    int start;
    int length;
    QString tip;
    Kind kind = NoGlyph;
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
