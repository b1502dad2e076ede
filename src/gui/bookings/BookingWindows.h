#pragma once
// The booking windows in the main window's menus: the new booking (M_Book, on the first
// resource row shown and today) and the free-resource search (M_Trous).
namespace qdl {

class WindowOpeners;
void registerBookingWindows(WindowOpeners &openers);

} // namespace qdl
