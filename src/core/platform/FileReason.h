#pragma once
// Why a file could not be read, kept or written: the system's refusal in its own words, or a
// finding of the program's own. A finding carries no words here: the message that tells the user
// says it in the user's language (reasonText(), core/strings/ReasonText.h).
#include <QString>

#include <cerrno>
#include <cstring>
#include <vector>

namespace qdl {

struct FileReason {
    enum Kind {
        None,            // nothing failed
        System,          // the system refused: `words` hold its reason
        Folder,          // a folder stands where the file should be
        NotText,         // what is there is binary data, not text
        NotRead,         // the file could not be read, so it is not written over
        NoName,          // no file name was given
        ReadOnly,        // the file is read-only
        NoFreeName,      // every name a copy of the file could be kept under is taken
        NotKept,         // the file could not be kept under another name: `words` hold why
        NotPrivate,      // a folder that should be the user's alone is another user's, or others
                         // may write in it
        Link,            // a link stands where a folder of the program's own should be
        NotMade,         // a folder could not be made: `words` hold the system's refusal
        Missing,         // a folder that the session names does not exist
        NoRuntimeFolder, // the session names no runtime folder that could take another's place
        // Neither of two folders for the user's own files serves: `each` holds why the first
        // does not, then why the second does not.
        NoFolderServes,
    };
    Kind kind = None;
    QString path;  // the file it is about
    QString words; // the system's own words (System, NotKept, NotMade)
    int code = 0;  // the system's error number of its refusal (System, NotKept, NotMade; the
                   // first folder's, NoFolderServes); 0 when unknown
    std::vector<FileReason> each = {}; // NoFolderServes: the two folders' reasons

    static FileReason bySystem(const QString &words, int code = 0) {
        return {System, QString(), words, code};
    }
    // The system's refusal `code` (an errno value) of the file at `path`, said with the path.
    static FileReason bySystemAt(const QString &path, int code) {
        return bySystem(path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code)),
                        code);
    }
    static FileReason of(Kind kind, const QString &path) { return {kind, path, QString()}; }
    static FileReason notMade(const QString &folder, const QString &words, int code) {
        return {NotMade, folder, words, code};
    }
    static FileReason noFolderServes(const FileReason &first, const FileReason &second) {
        return {NoFolderServes, QString(), QString(), first.code, {first, second}};
    }
    bool isSet() const { return kind != None; }
    // Whether the refusal comes from the rights on the file or its folder (the user's rights, a
    // read-only file or file system), which the user can have mended; a full disk, a file-size
    // limit or an I/O error is none.
    bool isRights() const {
        return kind == ReadOnly || code == EACCES || code == EPERM || code == EROFS;
    }
};

} // namespace qdl
