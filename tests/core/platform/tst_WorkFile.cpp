// Work files on real files: what a claim does with a file already at the work name, and how a
// work file takes its target's place, with the rights it is made with.
#include "TestMain.h"

#include "SystemConditions.h"

#include "core/platform/WorkFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <sys/stat.h>

using namespace qdl;

namespace {

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

int rights(const QString &path) {
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

class WorkFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A file at the work name: left by a process that died (nobody holds it), held by a work
    // file at work, or a link that is no work file of ours.
    void claimOverWhatIsThere_data() {
        QTest::addColumn<QString>("there"); // "dead", "held", "link"
        QTest::addColumn<bool>("claimed");
        QTest::newRow("left by a process that died") << "dead" << true;
        QTest::newRow("held by a work file at work") << "held" << false;
        QTest::newRow("a link") << "link" << false;
    }
    void claimOverWhatIsThere() {
        QFETCH(QString, there);
        QFETCH(bool, claimed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p~Work.qdl"));
        const QString source = dir.filePath(QStringLiteral("source"));
        QVERIFY(writeFile(source, "the work so far"));
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        std::unique_ptr<WorkFile> holder;
        if (there == QLatin1String("dead")) {
            QVERIFY(writeFile(path, "left over"));
            QVERIFY(writeFile(path + QStringLiteral("-journal"), "its journal"));
        } else if (there == QLatin1String("held")) {
            holder = std::make_unique<WorkFile>(path);
            QVERIFY(holder->claimed());
            QVERIFY(holder->copyFrom(source));
        } else {
            QVERIFY(writeFile(elsewhere, "not ours"));
            QVERIFY(QFile::link(elsewhere, path));
        }
        const QByteArray before = fileBytes(path);

        WorkFile work(path);
        QCOMPARE(work.claimed(), claimed);
        QCOMPARE(work.error().isEmpty(), claimed);
        if (claimed) {
            QCOMPARE(fileBytes(path), QByteArray());
            QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
            work.remove();
            QVERIFY(!QFile::exists(path));
        } else {
            // What is there stays as it is.
            QCOMPARE(fileBytes(path), before);
        }
        if (holder)
            QCOMPARE(fileBytes(path), QByteArray("the work so far"));
        if (there == QLatin1String("link"))
            QCOMPARE(fileBytes(elsewhere), QByteArray("not ours"));
    }

    void putInPlace_data() {
        QTest::addColumn<bool>("over");
        QTest::addColumn<bool>("targetThere");
        QTest::addColumn<bool>("placed");
        QTest::newRow("over a file") << true << true << true;
        QTest::newRow("over nothing") << true << false << true;
        QTest::newRow("never over a file, one there") << false << true << false;
        QTest::newRow("never over a file, none there") << false << false << true;
    }
    void putInPlace() {
        QFETCH(bool, over);
        QFETCH(bool, targetThere);
        QFETCH(bool, placed);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("p.qdl"));
        const QString source = dir.filePath(QStringLiteral("source"));
        QVERIFY(writeFile(source, "new"));
        if (targetThere)
            QVERIFY(writeFile(target, "old"));
        {
            WorkFile work(dir.filePath(QStringLiteral("p~Work.qdl")));
            QVERIFY(work.claimed());
            QVERIFY(work.copyFrom(source));
            QCOMPARE(
                work.putInPlace(target, over ? WorkFile::Place::Over : WorkFile::Place::NeverOver),
                placed);
        }
        QCOMPARE(fileBytes(target), placed ? QByteArray("new") : QByteArray("old"));
        // The work file is gone either way: put in place, or removed when it ended.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 targetThere || placed ? (QStringList{"p.qdl", "source"}) : QStringList{"source"});
    }

    // A new file gets read and write for its owner and group; a copy its model's rights, never
    // any for others.
    void rightsWithoutOthers_data() {
        QTest::addColumn<int>("model"); // -1: no model
        QTest::addColumn<int>("made");
        QTest::newRow("no model") << -1 << 0660;
        QTest::newRow("model readable by all") << 0644 << 0640;
        QTest::newRow("model for everybody") << 0666 << 0660;
        QTest::newRow("private model") << 0600 << 0600;
        QTest::newRow("model readable only") << 0444 << 0640;
    }
    void rightsWithoutOthers() {
        QFETCH(int, model);
        QFETCH(int, made);
        QTemporaryDir dir;
        QString modelPath;
        if (model >= 0) {
            modelPath = dir.filePath(QStringLiteral("model"));
            QVERIFY(writeFile(modelPath, "model"));
            QCOMPARE(::chmod(QFile::encodeName(modelPath).constData(), mode_t(model)), 0);
        }
        const QString target = dir.filePath(QStringLiteral("p.qdl"));
        WorkFile work(dir.filePath(QStringLiteral("p~Work.qdl")), modelPath);
        QVERIFY(work.claimed());
        QVERIFY(work.putInPlace(target, WorkFile::Place::NeverOver));
        QCOMPARE(rights(target), made);
    }

    // A file kept to be put back after what took its place did not hold: its bytes again, or no
    // file where there was none; a file that could not be read when it was kept is not put back,
    // and that is said with its name, never taken for done.
    void formerFilePutBack_data() {
        QTest::addColumn<QString>("before"); // "bytes", "none", "unreadable"
        QTest::addColumn<bool>("back");
        QTest::newRow("a file") << "bytes" << true;
        QTest::newRow("no file") << "none" << true;
        QTest::newRow("a file that could not be read") << "unreadable" << false;
    }
    void formerFilePutBack() {
        QFETCH(QString, before);
        QFETCH(bool, back);
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QString path = dir.filePath(QStringLiteral("Quendalimbar.ini"));
        if (before != QLatin1String("none"))
            QVERIFY(writeFile(path, "former"));
        std::optional<FormerFile> former;
        if (before == QLatin1String("unreadable")) {
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0), 0);
            const qdltest::UnprivilegedUser user;
            former.emplace(path);
        } else {
            former.emplace(path);
        }
        QVERIFY(writeFile(path, "written since"));
        QString why;
        QCOMPARE(former->putBack(&why), back);
        if (back) {
            QVERIFY(why.isEmpty());
            QCOMPARE(fileBytes(path), before == QLatin1String("none") ? QByteArray("<missing>")
                                                                      : QByteArray("former"));
        } else {
            QVERIFY2(why.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": ")),
                     qPrintable(why));
            QCOMPARE(fileBytes(path), QByteArray("written since"));
        }
    }
};

QDL_TEST(WorkFiles)
#include "tst_WorkFile.moc"
