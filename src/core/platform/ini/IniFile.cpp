#include "core/platform/ini/IniFile.h"

#include "core/platform/LineText.h"
#include "core/platform/WorkFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <unistd.h>

namespace qdl {

namespace {

// The section name of a header line, or a null text when the line is no header.
QString headerName(const QString &line) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    const QString name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return name.isNull() ? QStringLiteral("") : name;
}

bool isComment(const QString &line) {
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

// Splits a "key=value" line; false for any other line. The value keeps what follows the "="
// except the blanks right after it.
bool splitKey(const QString &line, QString *key, QString *value) {
    if (isComment(line) || !headerName(line).isNull())
        return false;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    if (key)
        *key = line.left(eq).trimmed();
    if (value) {
        qsizetype start = eq + 1;
        while (start < line.size() &&
               (line[start] == QLatin1Char(' ') || line[start] == QLatin1Char('\t')))
            ++start;
        *value = line.mid(start);
    }
    return true;
}

bool sameName(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString decodeText(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

QStringList splitLines(const QString &text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return lines;
}

// Binary data rather than text: a zero byte (which no text holds), or control characters other
// than the blanks and line ends of a text file, at least 32 of them and more than one byte of
// sixteen. A text with stray control characters in its values is still a text.
bool looksBinary(const QByteArray &bytes) {
    qsizetype controls = 0;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0)
            return true;
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\x1a')
            ++controls;
    }
    return controls >= 32 && controls * 16 > bytes.size();
}

constexpr QFileDevice::Permissions kAllowed = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadUser | QFileDevice::WriteUser |
                                              QFileDevice::ReadGroup | QFileDevice::WriteGroup;

} // namespace

bool IniFile::readText(const QString &path, QString &text, FileReason *why, IniFault *fault) {
    text.clear();
    const auto fail = [&](IniFault kind, const FileReason &reason) {
        if (why)
            *why = reason;
        if (fault)
            *fault = kind;
        return false;
    };
    QFile f(path);
    if (QFileInfo(path).isDir())
        return fail(IniFault::Content, FileReason::of(FileReason::Folder, path));
    if (!f.open(QIODevice::ReadOnly))
        return fail(IniFault::Access, FileReason::bySystem(f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return fail(IniFault::Access, FileReason::bySystem(f.errorString()));
    // A file of binary data is no options file: it is refused, never taken for an empty one.
    if (looksBinary(bytes))
        return fail(IniFault::Content, FileReason::of(FileReason::NotText, path));
    if (fault)
        *fault = IniFault::None;
    text = decodeText(bytes);
    return true;
}

IniStatus IniFile::probe(const QString &path, FileReason *why, IniFault *fault) {
    if (fault)
        *fault = IniFault::None;
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return IniStatus::Missing;
    QString text;
    return readText(path, text, why, fault) ? IniStatus::Ok : IniStatus::Unreadable;
}

IniFile::IniFile(const QString &path) : path_(path) {
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        status_ = IniStatus::Missing;
        return;
    }
    QString text;
    if (!readText(path, text, &reason_, &fault_)) {
        status_ = IniStatus::Unreadable;
        return;
    }
    lines_ = splitLines(text);
}

IniFile IniFile::fromText(const QString &text, const QString &path) {
    IniFile ini;
    ini.path_ = path;
    ini.lines_ = splitLines(text);
    return ini;
}

int IniFile::sectionLine(const QString &section) const {
    for (int i = 0; i < lines_.size(); ++i) {
        const QString name = headerName(lines_[i]);
        if (!name.isNull() && sameName(name, section))
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int headerLine) const {
    int i = headerLine + 1;
    while (i < lines_.size() && headerName(lines_[i]).isNull())
        ++i;
    return int(i);
}

int IniFile::keyLine(const QString &section, const QString &key) const {
    const int header = sectionLine(section);
    if (header < 0)
        return -1;
    const int end = sectionEnd(header);
    QString k;
    for (int i = header + 1; i < end; ++i)
        if (splitKey(lines_[i], &k, nullptr) && sameName(k, key))
            return i;
    return -1;
}

bool IniFile::hasSection(const QString &section) const {
    return sectionLine(section) >= 0;
}

bool IniFile::contains(const QString &section, const QString &key) const {
    return keyLine(section, key) >= 0;
}

QString IniFile::value(const QString &section, const QString &key,
                       const QString &defaultValue) const {
    const int line = keyLine(section, key);
    if (line < 0)
        return defaultValue.left(MaxValueLength);
    QString v;
    splitKey(lines_[line], nullptr, &v);
    return v.left(MaxValueLength);
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value) {
    const QString v = oneLineText(value);

    const int header = sectionLine(section);
    if (header < 0) {
        lines_ << QLatin1Char('[') + section + QLatin1Char(']') << key + QLatin1Char('=') + v;
        return;
    }
    const int end = sectionEnd(header);
    QString k;
    int last = header;
    for (int i = header + 1; i < end; ++i) {
        if (splitKey(lines_[i], &k, nullptr) && sameName(k, key)) {
            lines_[i] = k + QLatin1Char('=') + v; // keeps the name as the file writes it
            return;
        }
        if (!lines_[i].trimmed().isEmpty())
            last = i;
    }
    lines_.insert(last + 1, key + QLatin1Char('=') + v);
}

bool IniFile::remove(const QString &section, const QString &key) {
    const int line = keyLine(section, key);
    if (line < 0)
        return false;
    lines_.removeAt(line);
    return true;
}

int IniFile::removeEverywhere(const QString &section, const QString &key) {
    int removed = 0;
    bool inSection = false;
    QString k;
    for (int i = 0; i < lines_.size();) {
        if (const QString name = headerName(lines_[i]); !name.isNull())
            inSection = sameName(name, section);
        else if (inSection && splitKey(lines_[i], &k, nullptr) && sameName(k, key)) {
            lines_.removeAt(i);
            ++removed;
            continue;
        }
        ++i;
    }
    return removed;
}

QStringList IniFile::sections() const {
    QStringList out;
    for (const QString &l : lines_) {
        const QString name = headerName(l);
        if (!name.isNull())
            out << name;
    }
    return out;
}

QStringList IniFile::keys(const QString &section) const {
    QStringList out;
    const int header = sectionLine(section);
    if (header < 0)
        return out;
    const int end = sectionEnd(header);
    QString k;
    for (int i = header + 1; i < end; ++i)
        if (splitKey(lines_[i], &k, nullptr))
            out << k;
    return out;
}

QString IniFile::toText() const {
    // Lines of the file that the program did not write (a hand edit, an older file) go out by
    // the same rule as the values: nothing written is refused when read back.
    QString text;
    for (const QString &l : lines_)
        text += oneLineText(l) + QLatin1Char('\n');
    return text;
}

bool IniFile::save() {
    if (status_ == IniStatus::Unreadable) {
        if (!reason_.isSet())
            reason_ = FileReason::of(FileReason::NotRead, path_);
        return false;
    }
    if (path_.isEmpty()) {
        reason_ = FileReason::of(FileReason::NoName, path_);
        return false;
    }
    const QFileInfo info(path_);
    const bool existed = info.exists();
    if (existed && !info.isWritable()) {
        reason_ = FileReason::of(FileReason::ReadOnly, path_);
        return false;
    }
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) {
        // The save file leaves the system's number of the refused creation in errno.
        const int code = errno;
        reason_ = FileReason::bySystem(f.errorString(), code);
        return false;
    }
    const QFileDevice::Permissions perms =
        existed ? (info.permissions() & kAllowed)
                : (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                   QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
    f.setPermissions(perms | QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                     QFileDevice::ReadUser | QFileDevice::WriteUser);
    // A file shared by the installation's users through its group keeps that group.
    // (When the group cannot be kept, the file gets the writer's own group.)
    if (existed && f.handle() >= 0) {
        [[maybe_unused]] const int kept = ::fchown(f.handle(), uid_t(-1), gid_t(info.groupId()));
    }
    QString error;
    int code = 0;
    if (!commitWhole(f, toText().toUtf8(), &error, &code)) {
        reason_ = FileReason::bySystem(error, code);
        return false;
    }
    status_ = IniStatus::Ok;
    reason_ = FileReason();
    return true;
}

} // namespace qdl
