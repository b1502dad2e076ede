#pragma once
// A station for the report tests: a new plan and options file, today fixed (10 March 2026), the
// options of a new options file in the state, the plan open with its catalogue, and bookings
// written with every column the reports show.
#include "PdfText.h"
#include "StationFixture.h"

class QAbstractButton;

namespace qdltest {

// A booking row as the test writes it; unset values as a new booking has them.
struct ReportRow {
    QString resource = QStringLiteral("Room 1");
    QDate from;
    QDate to;
    QString name = QStringLiteral("Guest");
    QVariant email;  // Null when unset
    QVariant remark; // Null when unset
    QString split = QStringLiteral("0");
    QString groupId = QStringLiteral("C");
    int couleur = 0;
    QVariant invNb; // Null when unset
    int groupNb = 0;
    int howMany = 2;
};

class ReportsPlan : public StationFixture {
public:
    explicit ReportsPlan(qdl::ConnectMode mode = qdl::ConnectMode::Update);
    // Adds `row`; its rowid (-1 on failure).
    qint64 book(const ReportRow &row);
    // A booking from `from` for `nights` nights, relative to today.
    qint64 book(const QString &resource, int from, int nights,
                const QString &name = QStringLiteral("Guest"));
    // The alarm day counts of the options, as stored.
    void setAlarmDays(const QString &leaving, const QString &arrival, const QString &event1,
                      const QString &event2);
    QDate day(int fromToday) const { return today.addDays(fromToday); }
    // Remarque of row `rowId` as stored; "<null>" for Null, "<gone>" without the row.
    QString remarkOf(qint64 rowId) const;

    QDate today;
};

// A print pressed after a read the plan refused (readWhileHeld): let go, the printer box shows
// once and prints to the PDF file `pdf` in the program folder; held again, the refusal is said
// once more and no printer box shows. Checks the messages, the printer box and the file.
void printAfterARefusal(StationFixture &station, bool heldAgain, int lg, QAbstractButton &print,
                        const QString &pdf);

} // namespace qdltest
