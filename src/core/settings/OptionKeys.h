#pragma once
// Every key of the options file in one table: its section and name, its kind, the value a new
// file gets, the value that stands for it when it is missing or empty, and what a yes/no flag
// makes of a letter other than "O" and "N". Whatever reads or writes an option by name goes
// through this table, so that a key is spelled once and a flag means the same to every reader.
//
// The table's order is the order in which a new options file lists its sections and keys.
#include "core/platform/Clock.h"
#include "core/platform/ini/IniFile.h"
#include "core/settings/Registry.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace qdl {

// One per key, named after its section and key, in the order of the table.
enum class OptionId {
    // [Remember]: display and remembered values
    Remember_FirstUse,
    Remember_LastFile,
    Remember_RegionalSetting,
    Remember_BackColor,
    Remember_ForeColor,
    Remember_SchedulePeriod,
    Remember_Border,
    Remember_BookingBorder,
    Remember_AvailableBorder,
    Remember_AvailableColor,
    Remember_Manual,
    Remember_AutoCompact,
    Remember_Reset,
    Remember_Version,
    Remember_Language,
    Remember_CheckGroupDate,
    Remember_WindowSize,
    Remember_MyPlanning,
    Remember_MaxAll,
    // [Security]: locks and access codes
    Security_AccesPlanning,
    Security_AccesOptions,
    Security_LockMode,
    Security_LockDate,
    Security_LockInvoice,
    Security_LockDelete,
    Security_MaskPassword,
    Security_TimeoutFTP,
    // [Ombrelastica] and [AvailabilityOnline]: the two publishing targets
    Ombrelastica_PasswordF,
    Ombrelastica_PasswordC,
    Ombrelastica_UserNameF,
    Ombrelastica_NbDays,
    Ombrelastica_Server,
    Ombrelastica_Directory,
    Ombrelastica_UserNameC,
    Ombrelastica_Verify,
    AvailabilityOnline_PasswordF,
    AvailabilityOnline_PasswordC,
    AvailabilityOnline_UserNameF,
    AvailabilityOnline_NbDays,
    AvailabilityOnline_Server,
    AvailabilityOnline_Directory,
    AvailabilityOnline_UserNameC,
    AvailabilityOnline_Verify,
    // [Reservation]: bookings and the station
    Reservation_WithFrame,
    Reservation_YearKeep,
    Reservation_Libelle,
    Reservation_BackColor,
    Reservation_ForeColor,
    Reservation_Grid,
    Reservation_Updating,
    Reservation_RefreshScreen,
    Reservation_NbSecond,
    // [Alarm]
    Alarm_WkEnd,
    Alarm_RayePast,
    Alarm_NbDays,
    Alarm_Printing,
    Alarm_Extension,
    // [Resource]
    Resource_Categorie,
    Resource_ColorCategorie,
    Resource_ColorLibelle,
    // [Company]: invoices and their page header
    Company_HeaderType,
    Company_PrintedHeight,
    Company_Id1,
    Company_Id2,
    Company_Id3,
    Company_Id4,
    Company_Id5,
    Company_Id6,
    Company_Id7,
    Company_IdBold,
    Company_IdAlign,
    Company_IdBord,
    Company_VrfA4,
    Company_Place,
    Company_Symbol,
    Company_SymbolBefore,
    Company_NbDecimal,
    Company_OnlyIfDecExist,
    Company_BeginPeriod,
    Company_Stopgap,
    Company_UseGroups,
    Company_LockGroups,
    Company_PrintGroups,
    Company_IdSize,
    Company_LockedGroup,
    Company_Comment,
    // [ScreenDrawing]: the board's layout
    ScreenDrawing_DayNb,
    ScreenDrawing_PasH,
    ScreenDrawing_ResNb,
    ScreenDrawing_PasV,
    ScreenDrawing_ResW,
    ScreenDrawing_LabE,
    // Keys of older versions, read only to move them elsewhere or to drop them
    Remember_AccesPlanning,
    Remember_AccesOptions,
    Security_WebPassword,
    Security_WebUserId,
    Security_NbDays,
    Security_CodeNeeded,
    Security_LockPlanning,
    Security_LockMenu,
    Reservation_LockDate,
    Company_InvoiceNb,
};

enum class OptionKind {
    Flag,    // "O" yes, "N" no
    FlagRow, // one flag letter per item of a list ("NOOONO")
    Text,    // as typed
    Int,     // a whole number in decimal
    Number,  // a number in decimal, with a decimal point when it has a fraction
    Date,    // "yymmdd"
    List,    // items each followed by "\" (texts, numbers or "yymmdd" dates)
    Colours, // a list of colour values (red + 256 x green + 65536 x blue, in decimal)
    Letter,  // one of a few fixed letters or codes ("LB", "I", "En")
    Path,    // a file or folder
    Secret,  // an access code or a password: stored scrambled or hashed, never in a plan's copy
};

// A value that the table gives for a key: for a new file, or for a missing or empty value. The
// second is what the program reads in place of an empty value (the options loader also writes
// it back); it differs from the first for a few keys (`Libelle`, `Categorie`, `ColorLibelle`,
// `Printing`, `HeaderType`, `PrintedHeight`, `NbDecimal`, `OnlyIfDecExist`), and a window may
// still show a field default of its own in an empty field.
struct OptionValue {
    enum Rule {
        None,           // no value: a new file does not get the key; an empty value stays empty
        Fixed,          // the text below
        Today,          // today as "yymmdd"
        ResetToday,     // "31" and today as "ddmmyy" (no results reset, period a year)
        PersonalFolder, // the user's personal folder
        NoCode,         // the no-code marker, scrambled with the key's role
    };
    Rule rule = None;
    const char *text = nullptr; // UTF-8, for Fixed
};

// What a flag makes of a value other than "O" and "N" (a lower-case letter, a blank, garbage).
enum class FlagOther { No, Yes };

struct OptionKey {
    OptionId id;
    const char *section;
    const char *key;
    OptionKind kind;
    OptionValue newFile;             // what Create_DefaultIni writes
    OptionValue missing;             // what the readers take for a missing or empty value
    int items = 0;                   // List, Colours, FlagRow: the number of items the readers take
    FlagOther other = FlagOther::No; // Flag, FlagRow
    ScramblerRole role = ScramblerRole::FtpPassword; // Secret
    bool older = false;                              // a key of an older version, never written

    QString sectionName() const { return QString::fromLatin1(section); }
    QString keyName() const { return QString::fromLatin1(key); }
    bool atCreation() const { return newFile.rule != OptionValue::None; }
    bool hasFallback() const { return missing.rule != OptionValue::None; }
};

// The whole table, in its order; optionKeys()[int(id)] is the key of `id`.
std::span<const OptionKey> optionKeys();
const OptionKey &optionKey(OptionId id);
// The key named so (section and key matched without regard to case); nullptr when the table
// has none.
const OptionKey *findOptionKey(const QString &section, const QString &key);

// The value that a new options file holds for the key; null when a new file does not get it.
QString newFileValue(OptionId id, QDate today, const QString &personalFolder);
// The value that stands for a missing or empty value of the key; null when it has none.
QString fallbackValue(OptionId id, QDate today = qdl::today());

// Flags, read alike wherever the value comes from (the file, the state, a window): an empty
// value stands for the key's fallback; then "O" is yes, "N" no, and any other value (a
// lower-case letter, garbage, an empty value without fallback) what the key's row says.
bool flagOn(OptionId id, const QString &value);
// Letter `index` (from 0) of a flag row, read so; an empty row stands for the key's fallback,
// and a letter beyond the row's end reads as any other letter.
bool flagRowItem(OptionId id, const QString &row, int index);
// "O" or "N".
QString flagText(bool on);

// The items of a list value of the key (List, Colours), as many as the key has; items beyond
// are ignored. Nothing when the value holds fewer (a damaged list).
std::optional<QStringList> listItems(OptionId id, const QString &value);

// Reading and writing through an options file held in memory.
// The stored value, or the key's fallback when it is missing or empty (nothing is written).
QString readOption(const IniFile &ini, OptionId id, QDate today = qdl::today());
// The same, writing a fallback used into `ini`; `written` (when given) is set when it did.
QString readOptionCompleting(IniFile &ini, OptionId id, bool *written = nullptr,
                             QDate today = qdl::today());
// The flag read as readOption() reads it.
bool readFlag(const IniFile &ini, OptionId id);
void writeOption(IniFile &ini, OptionId id, const QString &value);
void writeFlag(IniFile &ini, OptionId id, bool on);
// Removes every line of the key; true when there was one.
bool removeOption(IniFile &ini, OptionId id);

// The same on the options file at `iniPath`, each call one read or one atomic write. A file that
// cannot be read reads as missing; a write returns false when the file could not be written,
// `why` then telling why.
QString readOption(const QString &iniPath, OptionId id, QDate today = qdl::today());
bool readFlag(const QString &iniPath, OptionId id);
bool writeOption(const QString &iniPath, OptionId id, const QString &value,
                 FileReason *why = nullptr);

} // namespace qdl
