/*
 * Maps the seven-line text header between the options file and its editor form. textHeaderFormOf
 * unpacks IdSize (two characters per line) and IdBold (one letter per line) into per-line arrays.
 * textHeaderValuesOf packs a form back into the eleven key/value pairs, and saveTextHeader writes
 * them into the section of Id1 and saves the file. editedSize and previewSize interpret what a
 * size box holds.
 */
#include "core/invoice/TextHeader.h"

#include "core/settings/OptionKeys.h"
#include "core/strings/LeadingNumber.h"

namespace qdl {

namespace {

// A missing key and an empty value both give the fallback.
QString valueOr(const IniFile &ini, OptionId id, const QString &fallback) {
    const OptionKey &k = optionKey(id);
    const QString v = ini.value(k.sectionName(), k.keyName());
    return v.isEmpty() ? fallback : v;
}

// Entry i holds the key of line i + 1, both when reading and when writing.
constexpr OptionId lineKeys[7] = {
    OptionId::Company_Id1, OptionId::Company_Id2, OptionId::Company_Id3, OptionId::Company_Id4,
    OptionId::Company_Id5, OptionId::Company_Id6, OptionId::Company_Id7};

} // namespace

TextHeaderForm textHeaderFormOf(const IniFile &ini) {
    TextHeaderForm f;
    for (int i = 0; i < 7; ++i)
        f.lines[i] = valueOr(ini, lineKeys[i], QString());
    const QString sizes = valueOr(ini, OptionId::Company_IdSize, QStringLiteral("12121212121209"));
    const QString bold = valueOr(ini, OptionId::Company_IdBold, QStringLiteral("ONONNNN"));
    // Only exactly "L" means left; any other value, "l" included, centres.
    f.left = valueOr(ini, OptionId::Company_IdAlign, QStringLiteral("C")) == QLatin1String("L");
    for (int i = 0; i < 7; ++i) {
        f.sizes[i] = sizes.mid(2 * i, 2);
        // Any letter but "O", or a missing one, reads as not bold.
        f.bold[i] = bold.mid(i, 1) == QLatin1String("O");
    }
    f.border = valueOr(ini, OptionId::Company_IdBord, QStringLiteral("O")) == QLatin1String("O");
    return f;
}

std::optional<QString> editedSize(const QString &text) {
    if (text.isEmpty())
        return std::nullopt;
    if (leadingNumber(text) == 0)
        return QStringLiteral("12");
    // The recursion checks the last two characters again: "120" becomes "20", while "100" becomes
    // "00", whose number is 0, so it ends as "12".
    if (text.size() > 2)
        return editedSize(text.right(2));
    return text;
}

int previewSize(const QString &size) {
    const int points = int(leadingNumber(size));
    // A zero or negative number falls back to 12 points.
    return points >= 1 ? points : 12;
}

QList<std::pair<QString, QString>> textHeaderValuesOf(const TextHeaderForm &form) {
    QList<std::pair<QString, QString>> values;
    QString sizes, bold;
    for (int i = 0; i < 7; ++i) {
        values.append({optionKey(lineKeys[i]).keyName(), form.lines[i]});
        const QString s = form.sizes[i];
        // Pads each size to the two-character slot textHeaderFormOf reads: "9" is written as "09"
        // and an empty size as "12".
        sizes += s.isEmpty() ? QStringLiteral("12") : s.size() == 1 ? QLatin1Char('0') + s : s;
        bold += form.bold[i] ? QLatin1Char('O') : QLatin1Char('N');
    }
    values.append({QStringLiteral("IdSize"), sizes});
    values.append({QStringLiteral("IdBold"), bold});
    values.append(
        {QStringLiteral("IdAlign"), form.left ? QStringLiteral("L") : QStringLiteral("C")});
    values.append(
        {QStringLiteral("IdBord"), form.border ? QStringLiteral("O") : QStringLiteral("N")});
    return values;
}

bool saveTextHeader(const QString &iniPath, const TextHeaderForm &form) {
    IniFile ini(iniPath);
    // An unreadable file is refused before any value is set, so nothing is saved over it.
    if (ini.status() == IniStatus::Unreadable)
        return false;
    const QString section = optionKey(OptionId::Company_Id1).sectionName();
    for (const auto &[key, value] : textHeaderValuesOf(form))
        ini.setValue(section, key, value);
    return ini.save();
}

} // namespace qdl
