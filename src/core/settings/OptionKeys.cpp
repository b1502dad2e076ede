/*
 * Holds one table row per option, in the order of OptionId, so that a key's row is found by the
 * enum's value and a key's name by a scan of the rows. ruleValue turns a row's OptionValue rule
 * into text, valueOrFallback puts the row's missing rule in place of an empty value, and letterOn
 * reads a flag letter, falling back on the row's `other` column. Every reader and writer below,
 * whether on an IniFile in memory or on a file path, takes its section and key name from the row,
 * so no name is spelled outside the table.
 */
#include "core/settings/OptionKeys.h"

#include "core/platform/ini/Ini_File.h"
#include "core/settings/IniDates.h"
#include "core/settings/OptionValues.h"
#include "core/settings/Value_Scrambler.h"

namespace qdl {

namespace {

using K = OptionKind;
using Role = ScramblerRole;
// Short names for the FlagOther column of the table.
constexpr FlagOther No = FlagOther::No;
constexpr FlagOther Yes = FlagOther::Yes;

// Rule None with a null text: the key gets no value from this column.
constexpr OptionValue none{};
// The text pointer is kept as is, not copied, so it must live as long as the table; every call
// here passes a string literal or one of the constants below.
constexpr OptionValue fixed(const char *text) {
    return {OptionValue::Fixed, text};
}
constexpr OptionValue today_{OptionValue::Today};
constexpr OptionValue resetToday{OptionValue::ResetToday};
constexpr OptionValue personalFolder{OptionValue::PersonalFolder};
constexpr OptionValue noCode{OptionValue::NoCode};

// Six backslashes once the escapes are read: six empty items, each followed by "\", for the List
// rows whose `items` is 6.
constexpr const char *SixEmpty = "\\\\\\\\\\\\";
// Five colour values, matching the 5 items of Remember_BackColor; the two rows below have six
// each, matching their `items` of 6.
constexpr const char *DayColours = "16761087\\16744703\\13434879\\8454143\\62708\\";
constexpr const char *BookingColours = "65280\\16576\\16711935\\16711680\\65535\\255\\";
constexpr const char *CategoryColours = "32768\\128\\10420383\\10485760\\65535\\202\\";

// clang-format off
const OptionKey Keys[] = {
    // id, section, key, kind, new file, missing, items, other letters, scrambler role, older
    {OptionId::Remember_FirstUse, "Remember", "FirstUse", K::Date, today_, none},
    {OptionId::Remember_LastFile, "Remember", "LastFile", K::Path, personalFolder, none},
    {OptionId::Remember_RegionalSetting, "Remember", "RegionalSetting", K::Flag, fixed("O"), fixed("O"), 0, No},
    {OptionId::Remember_BackColor, "Remember", "BackColor", K::Colours, fixed(DayColours), fixed(DayColours), 5},
    // The text colour on each day colour: "N" black, any other letter white.
    {OptionId::Remember_ForeColor, "Remember", "ForeColor", K::FlagRow, fixed("NNNNN"), fixed("NNNNN"), 5, Yes},
    {OptionId::Remember_SchedulePeriod, "Remember", "SchedulePeriod", K::List, fixed(SixEmpty), fixed(SixEmpty), 6},
    {OptionId::Remember_Border, "Remember", "Border", K::Flag, fixed("O"), fixed("O"), 0, No},
    {OptionId::Remember_BookingBorder, "Remember", "BookingBorder", K::Flag, fixed("O"), fixed("O"), 0, No},
    {OptionId::Remember_AvailableBorder, "Remember", "AvailableBorder", K::Flag, fixed("O"), fixed("O"), 0, No},
    {OptionId::Remember_AvailableColor, "Remember", "AvailableColor", K::Flag, fixed("O"), fixed("O"), 0, No},
    {OptionId::Remember_Manual, "Remember", "Manual", K::Flag, fixed("N"), fixed("N"), 0, No},
    // Empty: no automatic compaction; a date: the day of the last one.
    {OptionId::Remember_AutoCompact, "Remember", "AutoCompact", K::Date, today_, none},
    {OptionId::Remember_Reset, "Remember", "Reset", K::Text, resetToday, none},
    {OptionId::Remember_Version, "Remember", "Version", K::Text, fixed(""), none},
    {OptionId::Remember_Language, "Remember", "Language", K::Letter, none, none},
    {OptionId::Remember_CheckGroupDate, "Remember", "CheckGroupDate", K::Flag, none, fixed("O"), 0, No},
    {OptionId::Remember_WindowSize, "Remember", "WindowSize", K::List, none, none, 4},
    {OptionId::Remember_MyPlanning, "Remember", "MyPlanning", K::Path, none, none},
    {OptionId::Remember_MaxAll, "Remember", "MaxAll", K::Text, none, none},

    {OptionId::Security_AccesPlanning, "Security", "AccesPlanning", K::Secret, noCode, none, 0, No, Role::StartupCode},
    {OptionId::Security_AccesOptions, "Security", "AccesOptions", K::Secret, noCode, none, 0, No, Role::OptionsCode},
    {OptionId::Security_LockMode, "Security", "LockMode", K::Flag, fixed("N"), fixed("N"), 0, No},
    {OptionId::Security_LockDate, "Security", "LockDate", K::Flag, fixed("O"), fixed("O"), 0, No},
    // Unlocked only by "N".
    {OptionId::Security_LockInvoice, "Security", "LockInvoice", K::Flag, fixed("O"), fixed("O"), 0, Yes},
    {OptionId::Security_LockDelete, "Security", "LockDelete", K::Flag, fixed("O"), fixed("O"), 0, Yes},
    // Codes typed in the options window are masked unless this is "N" (also when it is empty).
    {OptionId::Security_MaskPassword, "Security", "MaskPassword", K::Flag, none, none, 0, Yes},
    {OptionId::Security_TimeoutFTP, "Security", "TimeoutFTP", K::Int, none, fixed("3")},

    {OptionId::Ombrelastica_PasswordF, "Ombrelastica", "PasswordF", K::Secret, noCode, none, 0, No, Role::FtpPassword},
    {OptionId::Ombrelastica_PasswordC, "Ombrelastica", "PasswordC", K::Secret, noCode, none, 0, No, Role::FtpPassword},
    {OptionId::Ombrelastica_UserNameF, "Ombrelastica", "UserNameF", K::Text, none, none},
    {OptionId::Ombrelastica_NbDays, "Ombrelastica", "NbDays", K::Int, none, none},
    {OptionId::Ombrelastica_Server, "Ombrelastica", "Server", K::Text, none, none},
    {OptionId::Ombrelastica_Directory, "Ombrelastica", "Directory", K::Text, none, none},
    {OptionId::Ombrelastica_UserNameC, "Ombrelastica", "UserNameC", K::Text, none, none},
    // "O": the connection password is asked before publishing.
    {OptionId::Ombrelastica_Verify, "Ombrelastica", "Verify", K::Flag, none, none, 0, No},

    {OptionId::AvailabilityOnline_PasswordF, "AvailabilityOnline", "PasswordF", K::Secret, noCode, none, 0, No, Role::FtpPassword},
    {OptionId::AvailabilityOnline_PasswordC, "AvailabilityOnline", "PasswordC", K::Secret, noCode, none, 0, No, Role::FtpPassword},
    {OptionId::AvailabilityOnline_UserNameF, "AvailabilityOnline", "UserNameF", K::Text, none, none},
    {OptionId::AvailabilityOnline_NbDays, "AvailabilityOnline", "NbDays", K::Int, none, none},
    {OptionId::AvailabilityOnline_Server, "AvailabilityOnline", "Server", K::Text, none, none},
    {OptionId::AvailabilityOnline_Directory, "AvailabilityOnline", "Directory", K::Text, none, none},
    {OptionId::AvailabilityOnline_UserNameC, "AvailabilityOnline", "UserNameC", K::Text, none, none},
    // "O": the connection password is asked before publishing.
    {OptionId::AvailabilityOnline_Verify, "AvailabilityOnline", "Verify", K::Flag, none, none, 0, No},

    {OptionId::Reservation_WithFrame, "Reservation", "WithFrame", K::Flag, fixed("N"), fixed("N"), 0, No},
    {OptionId::Reservation_YearKeep, "Reservation", "YearKeep", K::Int, fixed("3"), fixed("3")},
    {OptionId::Reservation_Libelle, "Reservation", "Libelle", K::List, fixed("Information\\Reservation\\Confirmation\\VIP\\In reserve\\In Use\\"), fixed(SixEmpty), 6},
    {OptionId::Reservation_BackColor, "Reservation", "BackColor", K::Colours, fixed(BookingColours), fixed(BookingColours), 6},
    {OptionId::Reservation_ForeColor, "Reservation", "ForeColor", K::FlagRow, fixed("NOOONO"), fixed("NOOONO"), 6, Yes},
    // First letter "L" solid day lines, any other dotted; last letter "F" in front of the bookings.
    {OptionId::Reservation_Grid, "Reservation", "Grid", K::Letter, fixed("LB"), fixed("LB")},
    // "O" an updating station; any other value a consulting one.
    {OptionId::Reservation_Updating, "Reservation", "Updating", K::Flag, fixed("O"), fixed("O"), 0, No},
    {OptionId::Reservation_RefreshScreen, "Reservation", "RefreshScreen", K::Flag, fixed("O"), fixed("O"), 0, No},
    {OptionId::Reservation_NbSecond, "Reservation", "NbSecond", K::Int, fixed("30"), fixed("30")},

    // Week-ends and past days are marked unless the flag is "N".
    {OptionId::Alarm_WkEnd, "Alarm", "WkEnd", K::Flag, fixed("O"), fixed("O"), 0, Yes},
    {OptionId::Alarm_RayePast, "Alarm", "RayePast", K::Flag, fixed("O"), fixed("O"), 0, Yes},
    {OptionId::Alarm_NbDays, "Alarm", "NbDays", K::List, fixed("0\\0\\0\\0\\"), fixed("0\\0\\0\\0\\"), 4},
    {OptionId::Alarm_Printing, "Alarm", "Printing", K::FlagRow, fixed("OONNO"), fixed("OONNN"), 5, No},
    // The overstays are shown unless the flag is "N" or empty.
    {OptionId::Alarm_Extension, "Alarm", "Extension", K::Flag, fixed("N"), fixed("N"), 0, Yes},

    {OptionId::Resource_Categorie, "Resource", "Categorie", K::List, fixed("Suite\\Mini suite\\Studio luxe\\Studio\\Standard\\Simple\\"), fixed(SixEmpty), 6},
    {OptionId::Resource_ColorCategorie, "Resource", "ColorCategorie", K::Colours, fixed(CategoryColours), fixed(CategoryColours), 6},
    {OptionId::Resource_ColorLibelle, "Resource", "ColorLibelle", K::FlagRow, fixed("OOOONO"), fixed("NOOONO"), 6, Yes},

    // "I" a designed picture, "T" text, "P" pre-printed paper.
    {OptionId::Company_HeaderType, "Company", "HeaderType", K::Letter, fixed("I"), fixed("T")},
    {OptionId::Company_PrintedHeight, "Company", "PrintedHeight", K::Number, fixed("1"), fixed("0")},
    {OptionId::Company_Id1, "Company", "Id1", K::Text, fixed("Quendalimbar"), none},
    {OptionId::Company_Id2, "Company", "Id2", K::Text, fixed(""), none},
    {OptionId::Company_Id3, "Company", "Id3", K::Text, fixed("Reservation software      Logiciel de r\xC3\xA9servation"), none},
    {OptionId::Company_Id4, "Company", "Id4", K::Text, fixed(""), none},
    {OptionId::Company_Id5, "Company", "Id5", K::Text, fixed(""), none},
    {OptionId::Company_Id6, "Company", "Id6", K::Text, fixed(""), none},
    {OptionId::Company_Id7, "Company", "Id7", K::Text, fixed("contact@quendalimbar.example   www.quendalimbar.example"), none},
    {OptionId::Company_IdBold, "Company", "IdBold", K::FlagRow, fixed("ONONNNN"), fixed("ONONNNN"), 7, No},
    {OptionId::Company_IdAlign, "Company", "IdAlign", K::Letter, fixed("C"), none},
    {OptionId::Company_IdBord, "Company", "IdBord", K::Flag, fixed("O"), fixed("O"), 0, No},
    {OptionId::Company_VrfA4, "Company", "VrfA4", K::Flag, fixed("O"), fixed("O"), 0, No},
    {OptionId::Company_Place, "Company", "Place", K::Text, fixed("Bangkok, "), none},
    {OptionId::Company_Symbol, "Company", "Symbol", K::Text, fixed("B"), none},
    {OptionId::Company_SymbolBefore, "Company", "SymbolBefore", K::Flag, fixed("N"), fixed("N"), 0, No},
    {OptionId::Company_NbDecimal, "Company", "NbDecimal", K::Int, fixed("0"), fixed("2")},
    {OptionId::Company_OnlyIfDecExist, "Company", "OnlyIfDecExist", K::Flag, fixed("N"), fixed("O"), 0, No},
    {OptionId::Company_BeginPeriod, "Company", "BeginPeriod", K::Date, today_, today_},
    // Posting reuses the first free number unless the flag is "N" (or missing).
    {OptionId::Company_Stopgap, "Company", "Stopgap", K::Flag, fixed("N"), fixed("N"), 0, Yes},
    {OptionId::Company_UseGroups, "Company", "UseGroups", K::Flag, fixed("O"), fixed("O"), 0, Yes},
    {OptionId::Company_LockGroups, "Company", "LockGroups", K::Flag, fixed("N"), fixed("N"), 0, No},
    {OptionId::Company_PrintGroups, "Company", "PrintGroups", K::Flag, fixed("O"), fixed("O"), 0, Yes},
    {OptionId::Company_IdSize, "Company", "IdSize", K::Text, none, fixed("12121212121209")},
    {OptionId::Company_LockedGroup, "Company", "LockedGroup", K::Text, none, none},
    {OptionId::Company_Comment, "Company", "Comment", K::Text, none, none},

    // Empty values make the board fall back on the layout of the screen definition.
    {OptionId::ScreenDrawing_DayNb, "ScreenDrawing", "DayNb", K::Int, none, none},
    {OptionId::ScreenDrawing_PasH, "ScreenDrawing", "PasH", K::Int, none, none},
    {OptionId::ScreenDrawing_ResNb, "ScreenDrawing", "ResNb", K::Int, none, none},
    {OptionId::ScreenDrawing_PasV, "ScreenDrawing", "PasV", K::Int, none, none},
    {OptionId::ScreenDrawing_ResW, "ScreenDrawing", "ResW", K::Int, none, none},
    {OptionId::ScreenDrawing_LabE, "ScreenDrawing", "LabE", K::Int, none, none},

    {OptionId::Remember_AccesPlanning, "Remember", "AccesPlanning", K::Secret, none, none, 0, No, Role::StartupCode, true},
    {OptionId::Remember_AccesOptions, "Remember", "AccesOptions", K::Secret, none, none, 0, No, Role::OptionsCode, true},
    {OptionId::Security_WebPassword, "Security", "WebPassword", K::Secret, none, none, 0, No, Role::FtpPassword, true},
    {OptionId::Security_WebUserId, "Security", "WebUserId", K::Text, none, none, 0, No, Role::FtpPassword, true},
    {OptionId::Security_NbDays, "Security", "NbDays", K::Int, none, none, 0, No, Role::FtpPassword, true},
    {OptionId::Security_CodeNeeded, "Security", "CodeNeeded", K::Flag, none, none, 0, No, Role::FtpPassword, true},
    // "O": a consulting station whose mode is locked.
    {OptionId::Security_LockPlanning, "Security", "LockPlanning", K::Flag, none, none, 0, No, Role::FtpPassword, true},
    {OptionId::Security_LockMenu, "Security", "LockMenu", K::Flag, none, none, 0, No, Role::FtpPassword, true},
    {OptionId::Reservation_LockDate, "Reservation", "LockDate", K::Flag, none, none, 0, No, Role::FtpPassword, true},
    {OptionId::Company_InvoiceNb, "Company", "InvoiceNb", K::Int, none, none, 0, No, Role::FtpPassword, true},
};
// clang-format on

} // namespace

// The span covers every row, the older keys at the end included; nothing filters on `older`.
std::span<const OptionKey> optionKeys() {
    return Keys;
}

const OptionKey &optionKey(OptionId id) {
    // The enum's value is the row's index, which holds only while the table lists its rows in
    // exactly the order of OptionId.
    const auto i = std::size_t(id);
    // Checks both the bound and that the row found carries the id asked for, so a row added out of
    // order stops a debug build; Q_ASSERT does nothing when QT_NO_DEBUG is defined.
    Q_ASSERT(i < std::size(Keys) && Keys[i].id == id);
    return Keys[i];
}

const OptionKey *findOptionKey(const QString &section, const QString &key) {
    // A linear scan that compares section and key without regard to case and returns the first row
    // matching both. For example "remember" and "accesplanning" find the older
    // Remember_AccesPlanning, not Security_AccesPlanning, because the section must match too.
    for (const OptionKey &k : Keys)
        if (section.compare(QLatin1String(k.section), Qt::CaseInsensitive) == 0 &&
            key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0)
            return &k;
    // Also returned for an empty section or key, since no row has an empty name.
    return nullptr;
}

namespace {

// The value of a rule for a key, on `today`, with `personalFolder` for PersonalFolder; a null
// text for None.
QString ruleValue(const OptionKey &k, const OptionValue &rule, QDate today,
                  const QString &personalFolder = QString()) {
    // The result tells "no value" from "an empty value": None gives a null QString, while every
    // other rule gives a non-null one. newFileValue relies on this, a null meaning that a new file
    // does not get the key.
    switch (rule.rule) {
    case OptionValue::None:
        return QString();
    case OptionValue::Fixed:
        // A Fixed rule with a null or empty text gives an empty but non-null text; for example
        // Remember_Version's fixed("") makes a new file list the key with an empty value.
        return rule.text && *rule.text ? QString::fromUtf8(rule.text) : QStringLiteral("");
    case OptionValue::Today:
        return toIniDate(today);
    case OptionValue::ResetToday:
        // Eight characters in all: "31" followed by the six digits of today as ddmmyy, where the
        // Today rule gives yymmdd.
        return QStringLiteral("31") + toIniDateDdmmyy(today);
    case OptionValue::PersonalFolder:
        // The folder is null when the caller gives none, as fallbackValue and valueOrFallback do;
        // it is turned into an empty text, so this rule never yields null.
        return personalFolder.isNull() ? QStringLiteral("") : personalFolder;
    case OptionValue::NoCode:
        // The marker depends on the row's role, so the same rule gives different stored texts for
        // StartupCode, OptionsCode and FtpPassword keys.
        return scrambledNoCode(k.role);
    }
    // Reached only for a rule value outside the enum.
    return QString();
}

// The comparisons are exact and case-sensitive: "o", "n", a blank or an empty text all fall
// through to the row's `other` column.
bool letterOn(const OptionKey &k, const QString &letter) {
    if (letter == QLatin1String("O"))
        return true;
    if (letter == QLatin1String("N"))
        return false;
    // For example "x" reads as yes for Security_LockInvoice (other Yes) and as no for
    // Remember_Border (other No).
    return k.other == FlagOther::Yes;
}

// The value, or the key's fallback when it is empty.
QString valueOrFallback(const OptionKey &k, const QString &value, QDate today = qdl::today()) {
    // Only an empty or null value is replaced; a non-empty value, even one that is not a valid
    // letter, is returned unchanged, and so is an empty one when the row has no fallback.
    if (!value.isEmpty() || !k.hasFallback())
        return value;
    // No personal folder is passed, so a PersonalFolder rule here would give an empty text; the
    // only row using that rule uses it for a new file.
    return ruleValue(k, k.missing, today);
}

} // namespace

QString newFileValue(OptionId id, QDate today, const QString &personalFolder) {
    const OptionKey &k = optionKey(id);
    // The only caller of ruleValue that passes the personal folder.
    return ruleValue(k, k.newFile, today, personalFolder);
}

QString fallbackValue(OptionId id, QDate today) {
    const OptionKey &k = optionKey(id);
    return ruleValue(k, k.missing, today);
}

bool flagOn(OptionId id, const QString &value) {
    const OptionKey &k = optionKey(id);
    // For example an empty Alarm_Extension takes its fallback "N" and reads no, while an empty
    // Security_MaskPassword has no fallback, stays empty and reads yes through its `other` column.
    return letterOn(k, valueOrFallback(k, value));
}

bool flagRowItem(OptionId id, const QString &row, int index) {
    const OptionKey &k = optionKey(id);
    // mid() gives an empty text for a letter beyond the row's end, and a negative index is mapped
    // to an empty text too, so both read through `other`. For example Reservation_ForeColor
    // "NOOONO" reads yes at index 1 and, with other Yes, also yes at index 9.
    return letterOn(k, index >= 0 ? valueOrFallback(k, row).mid(index, 1) : QString());
}

QString flagText(bool on) {
    return on ? QStringLiteral("O") : QStringLiteral("N");
}

std::optional<QStringList> listItems(OptionId id, const QString &value) {
    // The expected count is the row's `items` column.
    return splitIniList(value, optionKey(id).items);
}

QString readOption(const IniFile &ini, OptionId id, QDate today) {
    const OptionKey &k = optionKey(id);
    // A key missing from the file and a key present with an empty value both come back as the
    // fallback.
    return valueOrFallback(k, ini.value(k.sectionName(), k.keyName()), today);
}

QString readOptionCompleting(IniFile &ini, OptionId id, bool *written, QDate today) {
    const OptionKey &k = optionKey(id);
    // Read once so that the comparison below sees exactly what the model holds.
    const QString stored = ini.value(k.sectionName(), k.keyName());
    const QString value = valueOrFallback(k, stored, today);
    // A write happens only when an empty value was replaced by a fallback that is not empty;
    // QString compares a null and an empty text as equal, so a key with no fallback is never
    // written. For example a missing Reservation_NbSecond gets "30" written and `written` set.
    const bool write = value != stored;
    if (write)
        ini.setValue(k.sectionName(), k.keyName(), value);
    if (written)
        *written = write;
    return value;
}

// Reads the value from the model once and applies the same flag rules as flagOn.
bool readFlag(const IniFile &ini, OptionId id) {
    return flagOn(id, readOption(ini, id));
}

void writeOption(IniFile &ini, OptionId id, const QString &value) {
    const OptionKey &k = optionKey(id);
    // Replaces the value in the model only; nothing reaches the disk until the model is saved.
    ini.setValue(k.sectionName(), k.keyName(), value);
}

void writeFlag(IniFile &ini, OptionId id, bool on) {
    writeOption(ini, id, flagText(on));
}

bool removeOption(IniFile &ini, OptionId id) {
    const OptionKey &k = optionKey(id);
    bool removed = false;
    // Calls remove until it reports nothing left, so repeated lines of the key all go, and the
    // result tells whether at least one was there.
    while (ini.remove(k.sectionName(), k.keyName()))
        removed = true;
    return removed;
}

QString readOption(const QString &iniPath, OptionId id, QDate today) {
    // A temporary IniFile is built from the path on each call, so every call reads the file again;
    // read many options through one IniFile instead.
    return readOption(IniFile(iniPath), id, today);
}

bool readFlag(const QString &iniPath, OptionId id) {
    // One read of the file, then the same flag rules as flagOn.
    return flagOn(id, readOption(iniPath, id));
}

bool writeOption(const QString &iniPath, OptionId id, const QString &value, FileReason *why) {
    const OptionKey &k = optionKey(id);
    // Writes through Ini_Write straight to the file, not through an IniFile model, and returns its
    // result, with `why` filled as Ini_Write fills it.
    return Ini_Write(k.sectionName(), k.keyName(), value, iniPath, why);
}

} // namespace qdl
