/*
 * Keeps each entry's opener in a hash keyed by the entry's name: add registers it once, replace
 * swaps one in or out and hands back the old one, and open runs a copy of the opener it finds.
 */
#include "gui/platform/WindowOpeners.h"

#include <algorithm>

namespace qdl {

void WindowOpeners::add(const QString &entry, Opener opener) {
    Q_ASSERT_X(!openers_.contains(entry), "WindowOpeners::add", qPrintable(entry));
    openers_.insert(entry, std::move(opener));
}

Opener WindowOpeners::replace(const QString &entry, Opener opener) {
    Opener previous = openers_.value(entry);
    if (opener)
        openers_.insert(entry, std::move(opener));
    else
        openers_.remove(entry);
    return previous;
}

QStringList WindowOpeners::entries() const {
    QStringList names = openers_.keys();
    // QHash keys come in no fixed order, so they are sorted for a stable list.
    std::sort(names.begin(), names.end());
    return names;
}

bool WindowOpeners::open(const QString &entry, OpenerContext &context) const {
    const auto it = openers_.constFind(entry);
    if (it == openers_.constEnd() || !*it)
        return false;
    // A copy: the opener may register or open other entries while it runs.
    const Opener opener = *it;
    opener(context);
    return true;
}

} // namespace qdl
