#pragma once
// The rule of a press on a list the window shows: it acts on what the user was shown. A list the
// plan refused (at the window's opening or at an earlier press) is no empty list, and a press
// that needs it reads it first.

namespace qdl {

// What a press acts on: one entry of a list (the one the user chose), or the whole list.
enum class PressOn { Entry, WholeList };

// Whether a press that needs a list the window shows may go on. A list the plan did not give is
// read first with `read`, which shows it, says a refusal once and gives whether the plan answered.
// Refused again, the press acts on nothing and the window keeps what it shows. Read, a press on
// the whole list goes on with it; a press on an entry stops with the list shown, for the user to
// choose the entry: no entry the read picked (the first row, the first category) stands for the
// user's choice.
template <typename Read> bool listReadForPress(bool listRead, PressOn on, const Read &read) {
    if (listRead)
        return true;
    return read() && on == PressOn::WholeList;
}

} // namespace qdl
