#pragma once
// How the account window and the group windows read a list they show. A read the plan refuses
// never empties a list it gave before: the list keeps what it showed, and a list the plan never
// gave stays empty; either is read at the next press on it, and a press that needs its rows
// reads it first rather than act on an empty list.
#include "core/platform/db/DbStatus.h"
#include "core/strings/MsgBox.h"

#include <optional>
#include <utility>

namespace qdl {

// What a list shows.
enum class ShownList {
    Nothing, // no read of it was given: it is empty
    Kept,    // the rows of an earlier read; a later read was refused or not tried
    Read,    // the rows of its last read
};

// Which list the last press of the mouse read, for the click and the double-click that follow
// it: rows the press brought are rows the user had not seen, and a double-click on them acts on
// nothing.
class PressRead {
public:
    // A press on list `list`, which read it when `read`.
    void pressed(int list, bool read) { list_ = read ? list : 0; }
    // Whether the last press read list `list`.
    bool read(int list) const { return list_ != 0 && list_ == list; }

private:
    int list_ = 0;
};

// Whether a window's last answer from the plan was that another station holds it: the user has
// just been told, and a read refused in the same way right after it says nothing more.
inline bool saidBusy(const std::optional<DbStatus> &answer) {
    return answer && answer->error == DbError::Busy;
}

// List `rows` read by `read` (which fills the rows it is given and returns its status) when
// `reading` is afresh, no read of the same action having been refused before it. Read, the rows are
// those the plan gave. Refused (said as a read whose list is kept, or as an empty list, unless
// `busySaid` and the plan busy once more), or not tried: the rows of an earlier read stay, and a
// list never read is empty. `shown` follows. Whether it was read.
template <typename Rows, typename Read>
bool readShownList(Reading reading, ShownList &shown, bool busySaid, int lg, Rows &rows,
                   const Read &read) {
    if (reading == Reading::Afresh) {
        Rows given;
        const DbStatus st = read(given);
        if (st) {
            rows = std::move(given);
            shown = ShownList::Read;
            return true;
        }
        if (!busySaid || st.error != DbError::Busy) {
            if (shown == ShownList::Nothing)
                msgBoxRefusedList(lg, st);
            else
                msgBoxRefusedRead(lg, st);
        }
    }
    if (shown == ShownList::Nothing)
        rows.clear();
    else
        shown = ShownList::Kept;
    return false;
}

} // namespace qdl
