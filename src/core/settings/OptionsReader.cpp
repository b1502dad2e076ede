#include "core/settings/OptionsReader.h"

#include "core/platform/Clock.h"
#include "core/platform/ini/IniFile.h"
#include "core/settings/IniDates.h"
#include "core/settings/OptionValues.h"
#include "core/strings/ResText.h"

#include <QLocale>
#include <climits>
#include <cmath>

namespace qdl {

namespace {

const QString Remember = QStringLiteral("Remember");
const QString Security = QStringLiteral("Security");
const QString Reservation = QStringLiteral("Reservation");
const QString Alarm = QStringLiteral("Alarm");
const QString Resource = QStringLiteral("Resource");
const QString Company = QStringLiteral("Company");
const QString SixEmptyItems = QStringLiteral("\\\\\\\\\\\\");

// A value that cannot be read: the loading stops and takes its error path.
struct Damaged {};

class Reader {
public:
    explicit Reader(IniFile &ini) : ini_(ini) {}

    // The value of the key; a missing or empty one takes `fallback`, written back at once.
    QString read(const QString &section, const QString &key, const QString &fallback = QString()) {
        QString value = ini_.value(section, key);
        if (value.isEmpty() && !fallback.isEmpty()) {
            value = fallback;
            write(section, key, value);
        }
        return value;
    }

    void write(const QString &section, const QString &key, const QString &value) {
        ini_.setValue(section, key, value);
        changed_ = true;
    }

    void remove(const QString &section, const QString &key) {
        if (ini_.remove(section, key))
            changed_ = true;
    }

    bool changed() const { return changed_; }

private:
    IniFile &ini_;
    bool changed_ = false;
};

QStringList list(const QString &value, int count) {
    const auto items = splitIniList(value, count);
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

    const QStringList dayColours =
        list(r.read(Remember, QStringLiteral("BackColor"),
                    QStringLiteral("16761087\\16744703\\13434879\\8454143\\62708\\")),
             5);
    for (int k = 0; k < 5; ++k)
        g.Day_BackColor[k] = colour(dayColours.at(k));

    const QString fore = r.read(Remember, QStringLiteral("ForeColor"), QStringLiteral("NNNNN"));
    for (int k = 0; k < 5; ++k)
        g.Day_ForeColor[k] = fore.mid(k, 1) == QLatin1String("N") ? 0 : 16777215;

    const QStringList periods =
        list(r.read(Remember, QStringLiteral("SchedulePeriod"), SixEmptyItems), 6);
    for (int k = 0; k < 6; ++k)
        g.Schedule_Period[k] = periods.at(k).isEmpty() ? QDate() : date(periods.at(k), today);

    g.Param_Border =
        normalisedFlag(r.read(Remember, QStringLiteral("Border"), QStringLiteral("O")));
    g.Param_BookingBorder =
        normalisedFlag(r.read(Remember, QStringLiteral("BookingBorder"), QStringLiteral("O")));
    g.Param_AvailableBorder =
        normalisedFlag(r.read(Remember, QStringLiteral("AvailableBorder"), QStringLiteral("O")));
    g.Param_AvailableColor =
        normalisedFlag(r.read(Remember, QStringLiteral("AvailableColor"), QStringLiteral("O")));
    g.Param_Manual =
        normalisedFlag(r.read(Remember, QStringLiteral("Manual"), QStringLiteral("N")));

    // No fallback: an empty value keeps the automatic compaction off, by a last compaction that
    // lies a month ahead.
    const QString compact = r.read(Remember, QStringLiteral("AutoCompact"));
    g.LastCompact = compact.isEmpty() ? today.addMonths(1) : date(compact, today);

    g.Param_CheckGroupDate =
        normalisedFlag(r.read(Remember, QStringLiteral("CheckGroupDate"), QStringLiteral("O")));

    // The older lock key becomes the station type and the consult-mode lock.
    const QString lockPlanning = r.read(Security, QStringLiteral("LockPlanning"));
    if (!lockPlanning.isEmpty()) {
        const bool locked = lockPlanning == QLatin1String("O");
        r.write(Reservation, QStringLiteral("Updating"),
                locked ? QStringLiteral("N") : QStringLiteral("O"));
        r.write(Security, QStringLiteral("LockMode"),
                locked ? QStringLiteral("O") : QStringLiteral("N"));
        r.remove(Security, QStringLiteral("LockMenu"));
        r.remove(Security, QStringLiteral("LockPlanning"));
    }

    g.Param_LockConsultMode = r.read(Security, QStringLiteral("LockMode"), QStringLiteral("N"));
    g.Param_LockDate = r.read(Security, QStringLiteral("LockDate"), QStringLiteral("O"));
    g.Param_LockInvoice = r.read(Security, QStringLiteral("LockInvoice"), QStringLiteral("O"));
    g.Param_LockDelete = r.read(Security, QStringLiteral("LockDelete"), QStringLiteral("O"));
    g.Param_WithFrame = r.read(Reservation, QStringLiteral("WithFrame"), QStringLiteral("N"));
    g.Param_YK = r.read(Reservation, QStringLiteral("YearKeep"), QStringLiteral("3"));

    const QStringList labels =
        list(r.read(Reservation, QStringLiteral("Libelle"), SixEmptyItems), 6);
    for (int k = 0; k < 6; ++k)
        g.Booking_Label[k] = labels.at(k);
    const QStringList bookingColours =
        list(r.read(Reservation, QStringLiteral("BackColor"),
                    QStringLiteral("65280\\16576\\16711935\\16711680\\65535\\255\\")),
             6);
    for (int k = 0; k < 6; ++k)
        g.Booking_Color[k] = colour(bookingColours.at(k));
    g.Booking_TextFlags =
        r.read(Reservation, QStringLiteral("ForeColor"), QStringLiteral("NOOONO"));

    const QString grid = r.read(Reservation, QStringLiteral("Grid"), QStringLiteral("LB"));
    g.Grid_Line = grid.left(1);
    g.Grid_Plane = grid.right(1);

    g.Param_WkEnd = r.read(Alarm, QStringLiteral("WkEnd"), QStringLiteral("O"));
    g.Param_RayePast = r.read(Alarm, QStringLiteral("RayePast"), QStringLiteral("O"));
    g.Param_RefreshScreen =
        r.read(Reservation, QStringLiteral("RefreshScreen"), QStringLiteral("O"));
    g.Param_NbSecond =
        sixteenBit(r.read(Reservation, QStringLiteral("NbSecond"), QStringLiteral("30")));
    g.Param_Update = r.read(Reservation, QStringLiteral("Updating"), QStringLiteral("O"));
    if (g.Param_Update == QLatin1String("O"))
        g.Param_RefreshScreen = QStringLiteral("N"); // an updating station never refreshes by timer

    const QStringList alarmDays =
        list(r.read(Alarm, QStringLiteral("NbDays"), QStringLiteral("0\\0\\0\\0\\")), 4);
    for (int k = 0; k < 4; ++k) {
        g.Alarm_NbDays[k] = alarmDays.at(k);
        const double days = std::floor(leadingNumber(alarmDays.at(k)));
        if (std::fabs(days) > 3000000)
            throw Damaged();
        g.Alarm_Limit[k] = today.addDays(qint64(days));
    }

    const QStringList categories =
        list(r.read(Resource, QStringLiteral("Categorie"), SixEmptyItems), 6);
    for (int k = 0; k < 6; ++k)
        g.Category_Name[k] = categories.at(k);
    const QStringList categoryColours =
        list(r.read(Resource, QStringLiteral("ColorCategorie"),
                    QStringLiteral("32768\\128\\10420383\\10485760\\65535\\202\\")),
             6);
    for (int k = 0; k < 6; ++k)
        g.Category_Color[k] = colour(categoryColours.at(k));
    g.Category_TextFlags =
        r.read(Resource, QStringLiteral("ColorLibelle"), QStringLiteral("NOOONO"));

    g.BgAcPeriod = date(r.read(Company, QStringLiteral("BeginPeriod"), toIniDate(today)), today);
    g.Param_UseGroups = r.read(Company, QStringLiteral("UseGroups"), QStringLiteral("O"));
    g.Param_LockGroups = r.read(Company, QStringLiteral("LockGroups"), QStringLiteral("N"));
    g.Param_PrintGroups = r.read(Company, QStringLiteral("PrintGroups"), QStringLiteral("O"));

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

OptionsRead readOptions(Global_State &g, QString *error) {
    IniFile ini(g.PathIni);
    if (ini.status() == IniStatus::Unreadable) {
        if (error)
            *error = ini.errorString();
        return OptionsRead::Unreadable;
    }
    Reader reader(ini);
    OptionsRead result = OptionsRead::Ok;
    try {
        readAll(g, reader, today());
    } catch (const Damaged &) {
        result = OptionsRead::Damaged;
    }
    // The fallbacks found so far complete the file; a file that cannot be written keeps its
    // values and the options read are used all the same.
    if (reader.changed())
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

} // namespace qdl
