#pragma once

#include <string>

#include "table/entry.h"

namespace mf {

// What the editor's controls hold for the selected entry.
struct EditorState {
    Portrait portrait = Portrait::None;  // the scroll bar
    bool coloured = false;               // the "Coloured" box
    std::string text;                    // the text box, 8-bit
};

// The entry that "Apply" makes of `entry` with the editor's state. A ticked
// box is Yes; a cleared one keeps a colour that is not Yes as it was
// (No, none at all, or one of no known kind), so that applying an entry
// unchanged writes the same bytes, and turns Yes into No.
Entry entry_from_editor(const Entry& entry, const EditorState& editor);

// The editor's state for `entry`, as filling the editor sets it.
EditorState editor_state(const Entry& entry);

}  // namespace mf
