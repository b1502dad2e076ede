#pragma once
// The windows that the main window's entries open, from every area of the program.
namespace qdl {

class WindowOpeners;

// Registers the openers of every area; an area that brings windows adds its one line here.
void registerProgramWindows(WindowOpeners &openers);

// The windows of the shell itself: the connected users.
void registerShellWindows(WindowOpeners &openers);

} // namespace qdl
