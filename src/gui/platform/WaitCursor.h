#pragma once
// The real busy pointer: the wait cursor over every window of the program.
#include "core/platform/BusyPointer.h"

namespace qdl {

class WaitCursor : public BusyPointer {
public:
    void show() override;
    void hide() override;
};

} // namespace qdl
