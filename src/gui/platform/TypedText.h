#pragma once
// Editable lists whose text is what the user types: a free label, a new name. Nothing completes
// the typing to one of the entries, and the list chooses an entry only when the user picks one
// (the mouse, or the keys that step through the entries), never because the typed text came to
// equal an entry's when Enter is pressed or the list is left.
class QComboBox;

namespace qdl {

// Makes the editable `list` such a list.
void keepTypedText(QComboBox &list);

} // namespace qdl
