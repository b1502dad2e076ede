#pragma once
// An event filter that stands for a rule of every window: made and installed on the
// application once, the first time it is asked for while the application exists.
#include <QApplication>

namespace qdl {

template <typename Filter> void installApplicationFilter() {
    static Filter *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace qdl
