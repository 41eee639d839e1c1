/*
 * Holds the wording of the prompts that ask for a tag's value, and wraps the answer into the tag.
 * Each factory function fills one InsertPrompt; prompt() then gives the two lines to show and
 * tagText() the text to insert.
 */
#pragma once

#include <QString>

namespace mf::app {

// A tag the Insert menu asks a value for.
struct InsertPrompt {
    QString firstLine;
    QString secondLine;
    QString title;
    QString tag;  // the tag's name, as in "(Pause:5)"

    QString prompt() const { return firstLine + u'\n' + secondLine; }
    // The answer goes in as it stands: "12" for the tag "Pause" gives "(Pause:12)".
    QString tagText(const QString& answer) const { return u'(' + tag + u':' + answer + u')'; }
};

// The values follow the order of the struct's fields, all of one type, so reordering the fields
// would swap the texts without a compile error.
inline InsertPrompt pause_prompt() {
    return {QStringLiteral("Please enter the length of the pause."),
            QStringLiteral("(1 = Short, 10+ = Long)"), QStringLiteral("Insert Pause"),
            QStringLiteral("Pause")};
}

inline InsertPrompt text_speed_prompt() {
    return {QStringLiteral("Please enter the new text speed."),
            QStringLiteral("(1 = Fast, 10+ = Slow)"), QStringLiteral("Insert Text Speed"),
            QStringLiteral("TextSpeed")};
}

inline InsertPrompt animation_prompt() {
    return {QStringLiteral("Please enter the new animation."),
            QStringLiteral("(0 = Blinking, 1 = Talking, 2 = No movement, 3 = \"Sleeping\", "
                           "4 = Nervous, 5 = Hurt)"),
            QStringLiteral("Insert Animation"), QStringLiteral("Animation")};
}

inline QString default_insert_answer() {
    return QStringLiteral("5");
}

}  // namespace mf::app
