/*
 * Implements the StoredValues checks: each checker tests one value and, when it fails, calls
 * refuse, which records only the first refusal, so a chain of checks reports the earliest failure.
 * A refusal's text comes from its message id plus a language offset, with the offending value
 * filled in. status() turns a refusal into a Constraint failure. The storable days span the years
 * 1 to 9999.
 */
#include "core/plandb/StoredValues.h"

#include "core/strings/ResText.h"

namespace qdl {

QString StoredRefusal::text(int lg) const {
    return withValue(Res_Text(messageId + lg), insert);
}

DbStatus StoredRefusal::status() const {
    // Offset 0 gives the English text; the id and insert are copied so a window can say it in its
    // own language.
    DbStatus st = DbStatus::failure(DbError::Constraint, text(0));
    st.messageId = messageId;
    st.insert = insert;
    return st;
}

QDate firstStorableDay() {
    return QDate(1, 1, 1);
}

QDate lastStorableDay() {
    return QDate(9999, 12, 31);
}

bool isStorableDate(const QDate &day) {
    return day.isValid() && day >= firstStorableDay() && day <= lastStorableDay();
}

bool hasNoControlCharacter(const QString &text, bool lineBreaks) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // These three break characters are at or above 32, so without this test they would pass as
        // ordinary text.
        const bool unicodeBreak = u == 0x85 || u == 0x2028 || u == 0x2029;
        if (u >= 32 && !unicodeBreak)
            continue;
        // With lineBreaks, CR, LF, tab and the Unicode breaks pass; any other character below 32,
        // such as NUL, still fails.
        if (lineBreaks && (unicodeBreak || u == u'\r' || u == u'\n' || u == u'\t'))
            continue;
        return false;
    }
    return true;
}

bool isInvoiceNumberText(const QString &text) {
    // Only the truly empty text passes; "  " trims to empty and is refused below.
    if (text.isEmpty())
        return true;
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    // More than ten digits, such as "12345678901", is refused before toInt; toInt still rejects
    // ten-digit values beyond 32 bits.
    if (i == t.size() || t.size() - i > 10)
        return false;
    for (qsizetype k = i; k < t.size(); ++k)
        if (t[k] < QLatin1Char('0') || t[k] > QLatin1Char('9'))
            return false;
    bool ok = false;
    t.toInt(&ok);
    return ok;
}

StoredValues &StoredValues::refuse(int id, const QString &column, const QString &insert) {
    // A later failure never replaces the first one.
    if (!refusal_)
        refusal_ = StoredRefusal{id, insert, column};
    return *this;
}

StoredValues &StoredValues::date(const QString &column, const QDate &day) {
    if (!isStorableDate(day))
        return refuse(StoredMessage::BadDate, column);
    return *this;
}

StoredValues &StoredValues::name(const QString &column, const QString &text) {
    // The line check runs first, so "\t" is refused as ControlCharacter rather than BlankName.
    line(column, text);
    if (text.trimmed().isEmpty())
        return refuse(StoredMessage::BlankName, column);
    return *this;
}

StoredValues &StoredValues::line(const QString &column, const QString &text) {
    if (!hasNoControlCharacter(text))
        return refuse(StoredMessage::ControlCharacter, column, column);
    return *this;
}

StoredValues &StoredValues::remark(const QString &column, const QString &text) {
    if (!hasNoControlCharacter(text, true))
        return refuse(StoredMessage::ControlCharacter, column, column);
    return *this;
}

StoredValues &StoredValues::category(const QString &column, int value) {
    if (value < 0 || value > 5)
        return refuse(StoredMessage::BadCategory, column);
    return *this;
}

StoredValues &StoredValues::invoiceNumber(const QString &column, const QString &text) {
    if (!isInvoiceNumberText(text))
        return refuse(StoredMessage::BadInvoiceNumber, column, text);
    return *this;
}

StoredValues &StoredValues::givenInvoiceNumber(const QString &column, const QString &text) {
    invoiceNumber(column, text);
    // Signed or padded zeros such as "+000" trim and convert to 0 and are refused too.
    if (!text.isEmpty() && isInvoiceNumberText(text) && text.trimmed().toInt() == 0)
        return refuse(StoredMessage::InvoiceNumberZero, column);
    return *this;
}

StoredValues &StoredValues::picture(const QString &column, const QSize &size) {
    // Either side alone counts: 4001 by 10 is refused with the value "4001 x 10".
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return refuse(StoredMessage::PictureTooLarge, column,
                      QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
    return *this;
}

} // namespace qdl
