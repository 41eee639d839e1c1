/*
 * Carries portrait, colour and text between an entry and the editor's controls; applying starts
 * from a copy, so the entry's other fields survive.
 */
#include "edit/editor_entry.h"

namespace mf {

Entry entry_from_editor(const Entry& entry, const EditorState& editor) {
    Entry applied = entry;
    applied.portrait = editor.portrait;
    applied.text = editor.text;
    if (editor.coloured) {
        applied.colour = Colour::Yes;
    } else if (entry.colour == Colour::Yes) {
        applied.colour = Colour::No;
    }
    return applied;
}

EditorState editor_state(const Entry& entry) {
    return {entry.portrait, entry.colour == Colour::Yes, entry.text};
}

}  // namespace mf
