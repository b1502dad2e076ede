#pragma once
// The rules the start-up settings loader applies: the calendar year it accepts, the language
// codes, the screen definitions the board was laid out for, and the board's origin day.
#include <QDate>
#include <QString>

namespace qdl {

// A Gregorian calendar: today's year lies between 1930 and 2500.
bool calendarYearAccepted(QDate today);

// The language offset of a stored `Language` value: 0 for "En", 1000 for "Fr", -1 for any
// other value (the offset in force is then kept).
int languageOffset(const QString &language);

// The `Language` value of the installer's language code: "En" for "1033", "Fr" for "1036", ""
// for any other code.
QString installerLanguageText(const QString &code);

// 800 x 600, 1024 x 768 or 1280 x 1024 pixels, with small ("S") or large ("L") fonts.
bool screenDefinitionSupported(int width, int height, const QString &fontClass);

// The board's origin day and today's index on it.
struct BoardOrigin {
    QDate firstUse; // the stored day, or today when the stored day lies after today
    int wanNi = 0;  // whole days from firstUse to today
};

// The origin read from the stored "yymmdd" value of `FirstUse`; a null firstUse when the value
// gives no date.
BoardOrigin boardOrigin(const QString &storedFirstUse, QDate today);

} // namespace qdl
