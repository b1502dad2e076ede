#pragma once
// The entries of the options: the options window, behind the options code.
namespace qdl {

class WindowOpeners;

void registerOptionsWindows(WindowOpeners &openers);

} // namespace qdl
