#pragma once
// Why a file could not be read, kept or written: the system's refusal in its own words, or a
// finding of the program's own. A finding carries no words here: the message that tells the user
// says it in the user's language (reasonText(), core/strings/ReasonText.h).
#include <QString>

namespace qdl {

struct FileReason {
    enum Kind {
        None,       // nothing failed
        System,     // the system refused: `words` hold its reason
        Folder,     // a folder stands where the file should be
        NotText,    // what is there is binary data, not text
        NotRead,    // the file could not be read, so it is not written over
        NoName,     // no file name was given
        ReadOnly,   // the file is read-only
        NoFreeName, // every name a copy of the file could be kept under is taken
        NotKept,    // the file could not be kept under another name: `words` hold why
    };
    Kind kind = None;
    QString path;  // the file it is about
    QString words; // the system's own words (System, NotKept)

    static FileReason bySystem(const QString &words) { return {System, QString(), words}; }
    static FileReason of(Kind kind, const QString &path) { return {kind, path, QString()}; }
    bool isSet() const { return kind != None; }
};

} // namespace qdl
