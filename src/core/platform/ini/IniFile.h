#pragma once
// An options file in the private-profile format: "[Section]" lines followed by "key=value"
// lines. Sections and keys are matched without regard to case, a missing key reads as the
// caller's default, and a read returns at most 2047 characters. The text is UTF-8 (a file that is
// not valid UTF-8 is read as Latin-1, as older files were written). Every line the program does
// not touch (comments, unknown keys, blank lines) is kept as it was, but for the control
// characters that oneLineText() takes out of every line written.
//
// A file that exists but cannot be read (rights, I/O error, a folder, binary data: a zero byte or
// many control characters) is never taken for an empty one: its status is Unreadable, and save()
// refuses to replace it; its fault tells damaged content from a refusal of the system. A text
// with a stray control character in a value is read as a text.
#include "core/platform/FileReason.h"

#include <QString>
#include <QStringList>

namespace qdl {

enum class IniStatus {
    Ok,         // read (or not read yet because it was built from a text)
    Missing,    // no file at the path: every key reads as its default
    Unreadable, // a file is there but could not be read; it is left alone
};

// Why a file that is there could not be read.
enum class IniFault {
    None,    // read, or no file there
    Content, // what is there is no text: binary data, or a folder in its place
    Access,  // the system would not open or read it: rights, an I/O error (the error says which)
};

class IniFile {
public:
    static constexpr int MaxValueLength = 2047;

    // An empty file model with no path.
    IniFile() = default;
    // Loads the file at `path`; status() tells whether it was there and readable.
    explicit IniFile(const QString &path);

    // A model of `text` (the content of an options file) that save() writes to `path`.
    static IniFile fromText(const QString &text, const QString &path = QString());
    // The status of the file at `path` without keeping its content; `why` gets the reason and
    // `fault` what kind of failure it was when it is Unreadable.
    static IniStatus probe(const QString &path, FileReason *why = nullptr,
                           IniFault *fault = nullptr);
    // Reads the whole text of the file at `path`; false (and `text` empty) when it cannot.
    static bool readText(const QString &path, QString &text, FileReason *why = nullptr,
                         IniFault *fault = nullptr);

    QString path() const { return path_; }
    void setPath(const QString &path) { path_ = path; }
    IniStatus status() const { return status_; }
    IniFault fault() const { return fault_; }
    // Why the file could not be read, or the last save() failed.
    FileReason reason() const { return reason_; }

    bool hasSection(const QString &section) const;
    bool contains(const QString &section, const QString &key) const;
    // The value of the key (cut to 2047 characters), or `defaultValue` (cut alike) when the key,
    // its section or the file is missing. A key that is there with an empty value reads as "".
    QString value(const QString &section, const QString &key,
                  const QString &defaultValue = QString()) const;
    // Replaces the value in place, or appends the key at the end of its section, or appends the
    // section at the end of the file. The value is written on one line as oneLineText() makes
    // it: its line breaks become blanks and no control character that a reader would refuse
    // is written.
    void setValue(const QString &section, const QString &key, const QString &value);
    // Removes the key from its section; false when it was not there.
    bool remove(const QString &section, const QString &key);
    // Removes the key from every section of that name, however often the name comes back (a
    // hand-edited file may repeat a section); the number of lines removed.
    int removeEverywhere(const QString &section, const QString &key);

    QStringList sections() const;                   // in file order
    QStringList keys(const QString &section) const; // in file order

    // The whole text as it would be written.
    QString toText() const;
    // Writes the whole file atomically (a temporary file beside it renamed over it once all of
    // it is on the disk). A new file gets mode 0660; an existing one keeps its mode without any
    // right for others. Refused when the file was unreadable, is read-only, or its folder cannot
    // take the whole temporary file (a full disk, a quota, a file-size limit): the file is then
    // as it was, and reason() tells why.
    bool save();

private:
    int sectionLine(const QString &section) const; // index of the header line, -1 when absent
    int sectionEnd(int headerLine) const;          // index after the section's last line
    int keyLine(const QString &section, const QString &key) const;

    QString path_;
    IniStatus status_ = IniStatus::Ok;
    IniFault fault_ = IniFault::None;
    FileReason reason_;
    QStringList lines_;
};

} // namespace qdl
