#pragma once
// Why a file could not be read, kept or written: the system's refusal in its own words, or a
// finding of the program's own. A finding carries no words here: the message that tells the user
// says it in the user's language (reasonText(), core/strings/ReasonText.h).
#include <QString>

#include <cerrno>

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
        NotPrivate, // a folder that should be the user's alone is another user's, or others
                    // may write in it
        // Neither of two folders for the user's own files serves: `words` hold why the first
        // does not, `path` names the second, which is not the user's alone (empty: there is none).
        NoFolderServes,
    };
    Kind kind = None;
    QString path;  // the file it is about
    QString words; // the system's own words (System, NotKept; the first folder's, NoFolderServes)
    int code = 0;  // the system's error number of its refusal (System, NotKept); 0 when unknown

    static FileReason bySystem(const QString &words, int code = 0) {
        return {System, QString(), words, code};
    }
    static FileReason of(Kind kind, const QString &path) { return {kind, path, QString()}; }
    bool isSet() const { return kind != None; }
    // Whether the refusal comes from the rights on the file or its folder (the user's rights, a
    // read-only file or file system), which the user can have mended; a full disk, a file-size
    // limit or an I/O error is none.
    bool isRights() const {
        return kind == ReadOnly || code == EACCES || code == EPERM || code == EROFS;
    }
};

} // namespace qdl
