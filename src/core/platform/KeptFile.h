#pragma once
// A file kept beside itself under a name of its own before something takes its place: the first
// free name of a series, never a name that is already a file's.
#include "core/platform/FileReason.h"

#include <QString>
#include <functional>

namespace qdl {

enum class KeepBy {
    Copy, // the file stays where it is (to be changed in place, keeping its rights and group)
    Link, // the file stays where it is and gets a second name (to be replaced by a rename)
    Move, // the file goes (a folder in its place, which takes no second name)
    // The file stays where it is (to be replaced by a rename) and a copy of it, made whole and
    // flushed under the work name "<path>~kept" beside it, takes the name: a file of its own,
    // which no later change of the file reaches.
    WholeCopy,
};

// A name of a series that no file has taken.
struct FreeName {
    int number = 0; // 0: every name of the series is taken
    QString name;
    explicit operator bool() const { return number != 0; }
};

// The first of `nameFor(from)`, `nameFor(from + 1)` ... up to `nameFor(1000)` that names no file
// and no link (not even one that leads nowhere), as it is now.
FreeName firstFreeName(const std::function<QString(int)> &nameFor, int from = 1);

// Keeps the file `path` under the first free name of `nameFor(1)`, `nameFor(2)` ... (at most a
// thousand names); no file of those names is ever replaced. A second name (Link) goes to a link
// at `path` itself, never to the file it points to. The name it is kept under; empty when it
// could not be kept (`why` then tells why) and the file is then as it was.
QString keepUnderFreeName(const QString &path, const std::function<QString(int)> &nameFor,
                          KeepBy how, FileReason *why = nullptr);

} // namespace qdl
