// The plan's lock record (Hotel.lck, beside the plan), read at every opening of a plan and by
// every mode request: three 16-bit counts that stations change under a lock on the file.
//
// Each input is the record as the opening finds it, with another station alive on the plan (a
// live slot of the roster) for inputs whose last byte is odd, and nobody for the others. Checked
// for every input: the plan opens, or the refusal is a clear message; an updating station's own
// mode requests and releases leave a record that reads (or none); nothing beside the plan but
// the record and the roster is touched, and the plan stays.
#include "FuzzHarness.h"
#include "FuzzPlan.h"

#include "core/planfile/Roster.h"
#include "core/planfile/SharedUse.h"
#include "core/state/GlobalState.h"

#include <QFile>
#include <QFileInfo>

using namespace qdl;

namespace qdlfuzz {

QList<QByteArray> seeds() {
    QList<QByteArray> files;
    for (const Lck_Record &r : {Lck_Record{0, 0, 0}, Lck_Record{1, 0, 0}, Lck_Record{2, -1, 0},
                                Lck_Record{0, 0, -1}, Lck_Record{32767, -1, -1}})
        files << r.toBytes() << r.toBytes() + '\x01'; // nobody alive, another station alive
    files << QByteArray() << QByteArray("\x01", 1);
    return files;
}

QList<QByteArray> dictionary() {
    return {QByteArray("\xff\xff", 2), QByteArray("\0\0", 2), QByteArray("\xff\x7f", 2),
            QByteArray("\x00\x80", 2), QByteArray("\x01\x00", 2)};
}

void runOne(const QByteArray &input) {
    const QString lck = lockFilePath(plan());
    const QString roster = rosterFilePath(plan());
    const bool otherAlive = !input.isEmpty() && (input.back() & 1);
    if (otherAlive)
        FUZZ_CHECK(Roster::join(roster, QStringLiteral("OTHER"), QStringLiteral("bob"),
                                QStringLiteral("C")),
                   QStringLiteral("the other station could not join"));
    writeFile(lck, input);

    // A plan that does not open has said why (the message is recorded and counted).
    (void)openAndClose();
    // The station's own requests on the record as the opening left it.
    Global_State g;
    for (const char *mode : {"C", "U", "E"}) {
        const ModeRequest request = RequestConnectMode(g, plan(), QLatin1String(mode));
        if (request.granted) {
            FUZZ_CHECK(ReleaseConnectMode(plan(), QLatin1String(mode)),
                       QStringLiteral("a granted mode could not be given back"));
        } else if (!request.lockError.isEmpty()) {
            FUZZ_CHECK(request.lockError.contains(lck) || request.lockError.contains(roster),
                       QStringLiteral("a lock error that names no file: ") + request.lockError);
            refusal(QStringLiteral("mode refused: ") +
                        request.lockError.section(QLatin1Char(':'), 1).trimmed(),
                    request.lockError);
        }
        if (QFileInfo::exists(lck) && !otherAlive)
            FUZZ_CHECK(QFileInfo(lck).size() == Lck_Record::Size,
                       QStringLiteral("a record of another size left behind"));
    }
    if (otherAlive)
        Roster::leave(roster, QStringLiteral("C"));
    clearStaleLock(plan());
    FUZZ_CHECK(!planHasLiveStations(plan()), QStringLiteral("a station is left registered"));
    FUZZ_CHECK(!QFileInfo::exists(lck), QStringLiteral("a record is left though nobody lives"));
    QFile::remove(lck);
    QFile::remove(roster);
}

} // namespace qdlfuzz
