#include "core/settings/OptionsReader.h"

#include "core/platform/Clock.h"
#include "core/platform/ini/IniFile.h"
#include "core/settings/IniDates.h"
#include "core/settings/OptionKeys.h"
#include "core/settings/OptionValues.h"
#include "core/strings/ResText.h"

#include <QLocale>
#include <climits>
#include <cmath>

namespace qdl {

namespace {

// A value that cannot be read: the loading stops and takes its error path.
struct Damaged {};

class Reader {
public:
    Reader(IniFile &ini, QDate today) : ini_(ini), today_(today) {}

    // The value of the key; a missing or empty one takes its fallback, written back at once.
    QString read(OptionId id) {
        bool written = false;
        const QString value = readOptionCompleting(ini_, id, &written, today_);
        changed_ = changed_ || written;
        return value;
    }
    // A flag as "O" or "N".
    QString flag(OptionId id) { return flagText(flagOn(id, read(id))); }

    void write(OptionId id, const QString &value) {
        writeOption(ini_, id, value);
        changed_ = true;
    }

    void remove(OptionId id) {
        if (removeOption(ini_, id))
            changed_ = true;
    }

    bool changed() const { return changed_; }

private:
    IniFile &ini_;
    QDate today_;
    bool changed_ = false;
};

// A list of the key's number of items.
QStringList list(Reader &r, OptionId id) {
    const auto items = listItems(id, r.read(id));
    if (!items)
        throw Damaged();
    return *items;
}

int colour(const QString &item) {
    const auto value = roundedInt(leadingNumber(item), INT_MIN, INT_MAX);
    if (!value)
        throw Damaged();
    return *value;
}

QDate date(const QString &yymmdd, QDate today) {
    const QDate d = iniDate(yymmdd, today);
    if (!d.isValid())
        throw Damaged();
    return d;
}

template <std::size_t N> void names(std::array<QString, N> &into, const QString &text) {
    const auto items = splitTextItems(text, int(N));
    if (!items)
        throw Damaged();
    for (qsizetype k = 0; k < items->size(); ++k)
        into[std::size_t(k)] = items->at(k);
}

// The whole-number value of a text as the 16-bit interval count; a fraction is rounded, halves
// to the even number.
int sixteenBit(const QString &value) {
    bool ok = false;
    const double number = QLocale::c().toDouble(value.trimmed(), &ok);
    if (!ok)
        throw Damaged();
    const auto rounded = roundedInt(number, -32768, 32767);
    if (!rounded)
        throw Damaged();
    return *rounded;
}

void readAll(Global_State &g, Reader &r, QDate today) {
    const int lg = g.Id_Lg;
    names(g.Month_Name, Res_Text(110 + lg));
    names(g.Day_Name, Res_Text(111 + lg));

    const QStringList dayColours = list(r, OptionId::Remember_BackColor);
    for (int k = 0; k < 5; ++k)
        g.Day_BackColor[k] = colour(dayColours.at(k));

    const QString fore = r.read(OptionId::Remember_ForeColor);
    for (int k = 0; k < 5; ++k)
        g.Day_ForeColor[k] = flagRowItem(OptionId::Remember_ForeColor, fore, k) ? 16777215 : 0;

    const QStringList periods = list(r, OptionId::Remember_SchedulePeriod);
    for (int k = 0; k < 6; ++k)
        g.Schedule_Period[k] = periods.at(k).isEmpty() ? QDate() : date(periods.at(k), today);

    g.Param_Border = r.flag(OptionId::Remember_Border);
    g.Param_BookingBorder = r.flag(OptionId::Remember_BookingBorder);
    g.Param_AvailableBorder = r.flag(OptionId::Remember_AvailableBorder);
    g.Param_AvailableColor = r.flag(OptionId::Remember_AvailableColor);
    g.Param_Manual = r.flag(OptionId::Remember_Manual);

    // No fallback: an empty value keeps the automatic compaction off, by a last compaction that
    // lies a month ahead.
    const QString compact = r.read(OptionId::Remember_AutoCompact);
    g.LastCompact = compact.isEmpty() ? today.addMonths(1) : date(compact, today);

    g.Param_CheckGroupDate = r.flag(OptionId::Remember_CheckGroupDate);

    // The older lock key becomes the station type and the consult-mode lock.
    const QString lockPlanning = r.read(OptionId::Security_LockPlanning);
    if (!lockPlanning.isEmpty()) {
        const bool locked = flagOn(OptionId::Security_LockPlanning, lockPlanning);
        r.write(OptionId::Reservation_Updating, flagText(!locked));
        r.write(OptionId::Security_LockMode, flagText(locked));
        r.remove(OptionId::Security_LockMenu);
        r.remove(OptionId::Security_LockPlanning);
    }

    g.Param_LockConsultMode = r.read(OptionId::Security_LockMode);
    g.Param_LockDate = r.read(OptionId::Security_LockDate);
    g.Param_LockInvoice = r.read(OptionId::Security_LockInvoice);
    g.Param_LockDelete = r.read(OptionId::Security_LockDelete);
    g.Param_WithFrame = r.read(OptionId::Reservation_WithFrame);
    g.Param_YK = r.read(OptionId::Reservation_YearKeep);

    const QStringList labels = list(r, OptionId::Reservation_Libelle);
    for (int k = 0; k < 6; ++k)
        g.Booking_Label[k] = labels.at(k);
    const QStringList bookingColours = list(r, OptionId::Reservation_BackColor);
    for (int k = 0; k < 6; ++k)
        g.Booking_Color[k] = colour(bookingColours.at(k));
    g.Booking_TextFlags = r.read(OptionId::Reservation_ForeColor);

    const QString grid = r.read(OptionId::Reservation_Grid);
    g.Grid_Line = grid.left(1);
    g.Grid_Plane = grid.right(1);

    g.Param_WkEnd = r.read(OptionId::Alarm_WkEnd);
    g.Param_RayePast = r.read(OptionId::Alarm_RayePast);
    g.Param_RefreshScreen = r.read(OptionId::Reservation_RefreshScreen);
    g.Param_NbSecond = sixteenBit(r.read(OptionId::Reservation_NbSecond));
    // Kept as stored: the station's mode may change after the loading (refreshesByTimer).
    g.Param_Update = r.read(OptionId::Reservation_Updating);

    const QStringList alarmDays = list(r, OptionId::Alarm_NbDays);
    for (int k = 0; k < 4; ++k) {
        g.Alarm_NbDays[k] = alarmDays.at(k);
        const int days = alarmDayCount(alarmDays.at(k));
        if (days > 3000000 || days < -3000000)
            throw Damaged();
        g.Alarm_Limit[k] = today.addDays(days);
    }

    const QStringList categories = list(r, OptionId::Resource_Categorie);
    for (int k = 0; k < 6; ++k)
        g.Category_Name[k] = categories.at(k);
    const QStringList categoryColours = list(r, OptionId::Resource_ColorCategorie);
    for (int k = 0; k < 6; ++k)
        g.Category_Color[k] = colour(categoryColours.at(k));
    g.Category_TextFlags = r.read(OptionId::Resource_ColorLibelle);

    g.BgAcPeriod = date(r.read(OptionId::Company_BeginPeriod), today);
    g.Param_UseGroups = r.read(OptionId::Company_UseGroups);
    g.Param_LockGroups = r.read(OptionId::Company_LockGroups);
    g.Param_PrintGroups = r.read(OptionId::Company_PrintGroups);

    // The board's date range, from the origin day the start-up read.
    if (!g.FirstUse.isValid())
        throw Damaged();
    g.FirstDate = g.FirstUse;
    g.LastDate = boardLastDate(today);
    const qint64 days = g.FirstDate.daysTo(g.LastDate);
    if (days < -32768 || days > 32767)
        throw Damaged();
    g.P_NbJ = int(days);
    g.D = g.WanNi;
}

} // namespace

OptionsRead readOptions(Global_State &g, FileReason *why) {
    IniFile ini(g.PathIni);
    if (ini.status() == IniStatus::Unreadable) {
        if (why)
            *why = ini.reason();
        return OptionsRead::Unreadable;
    }
    const QDate day = today();
    Reader reader(ini, day);
    OptionsRead result = OptionsRead::Ok;
    try {
        readAll(g, reader, day);
    } catch (const Damaged &) {
        result = OptionsRead::Damaged;
    }
    // The fallbacks complete the file; a file that cannot be written keeps its values and the
    // options read are used all the same. A damaged file is left as it is, to be kept aside as
    // the user had it before its options are reset.
    if (result == OptionsRead::Ok && reader.changed())
        ini.save();
    return result;
}

QDate boardLastDate(QDate today) {
    const QDate ahead = today.addMonths(30);
    return ahead.addDays(-ahead.day());
}

int refreshTimerInterval(int nbSecond) {
    if (nbSecond <= 0)
        return 0;
    return int(std::min<qint64>(qint64(nbSecond) * 1000, 65535));
}

bool refreshesByTimer(const Global_State &g) {
    return flagOn(OptionId::Reservation_RefreshScreen, g.Param_RefreshScreen) &&
           !flagOn(OptionId::Reservation_Updating, g.Param_Update);
}

} // namespace qdl
