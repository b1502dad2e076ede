// The options window on real options files and plans, driven through its named controls: what
// it loads and writes back, Save in one write (and its refusals), the factory values, labels and
// colours, board sizes, the secret fields, date fields and the invoice numbers.
#include "TestMain.h"

#include "FocusAway.h"
#include "NextModal.h"
#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "StationFixture.h"
#include "SystemConditions.h"
#include "UserPress.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/db/PlanSteps.h"
#include "core/platform/ini/IniFile.h"
#include "core/settings/AccessCodes.h"
#include "core/settings/OptionKeys.h"
#include "core/settings/Value_Scrambler.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/invoice/InvoiceHeader.h"
#include "gui/options/Parametrer.h"
#include "gui/platform/QtMessages.h"
#include "gui/settings/Comment.h"
#include "gui/shell/Planning.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <optional>

using namespace qdl;
using qdltest::FocusAway;
using qdltest::focusAwayAndBack;
using qdltest::onNextModal;
using qdltest::PlanHeld;
using qdltest::PlanRefusal;
using qdltest::Press;
using qdltest::pressAsTheUser;
using qdltest::StationFixture;

namespace {

// The plan's last final invoice number.
int lastInvoiceOf(const StationFixture &s) {
    return s.scalar(QStringLiteral("SELECT MaxInvNb FROM DataBaseInfo")).toInt();
}

// The plan's copies of the options, one text each.
QStringList copiesOf(const StationFixture &s) {
    return s.scalar(QStringLiteral("SELECT group_concat(\"Option\", '|') FROM \"Option\""))
        .toString()
        .split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

// A station with a new options file, the board's sizes as chosen, and a context of its own.
struct OptionsStation : StationFixture {
    OptionsStation() {
        withOptionsFile();
        g.Param_Update = QStringLiteral("O");
        g.ChosenSizes = {
            .PasH = 250, .PasV = 248, .Nam_Nb = 38, .Nam_W = 1280, .Jour_Nb = 55, .Lab_E = 250};
        g.Ecran_H = 1024;
        g.Ecran_F = QStringLiteral("S");
        g.FirstUse = QDate(2026, 1, 1);
        context.M_RestoreOption = [this] {
            ++restores;
            return true;
        };
        context.Form_Unload = [this] { ++unloads; };
        context.open = [this](const QString &entry) {
            opened << entry;
            return true;
        };
    }
    QByteArray file() const { return bytes(g.PathIni); }
    // A plan open for update whose accounting period, from 01/01/2026, holds the invoices 5, 9
    // and 7, dated in that order.
    void withPeriodInvoices() {
        withPlan();
        openStation();
        for (const auto &[n, d] :
             {std::pair{5, "2026-02-01"}, {9, "2026-02-03"}, {7, "2026-02-02"}})
            QVERIFY(addInvoice(n, QStringLiteral("0"), QString::fromLatin1(d)));
        setIni(QStringLiteral("Company"), QStringLiteral("BeginPeriod"), QStringLiteral("260101"));
    }
    // The invoice numbers in the order of their dates.
    QString invoiceNumbers() const {
        return scalar(QStringLiteral("SELECT group_concat(InvoiceNb) FROM (SELECT InvoiceNb FROM "
                                     "Invoice ORDER BY \"From\")"))
            .toString();
    }
    OpenerContext context{g};
    int restores = 0;
    int unloads = 0;
    QStringList opened;
};

// The real message boxes, each closed by OK once it is the active window, as the user closes
// it: by Return, or by a click of the mouse on its button; what each said is kept in the order
// shown. The window manager's part is played too: a box shown is made the active window, and the
// window that was active gets back its place when the box closes.
class BoxesClosedByOk : public QtMessages {
public:
    enum class Closing { ByReturn, ByClick };
    explicit BoxesClosedByOk(Closing closing = Closing::ByReturn) : closing_(closing) {}

    MsgAnswer show(const MessageRecord &message) override {
        shown << message;
        const QPointer<QWidget> before = QApplication::activeWindow();
        auto *timer = new QTimer;
        auto *clock = new QElapsedTimer;
        clock->start();
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [this, timer, clock] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            const bool waiting = clock->elapsed() < 5000;
            if (box && QApplication::activeWindow() != box && waiting) {
                box->activateWindow();
                return;
            }
            if (!box && waiting)
                return;
            timer->stop();
            timer->deleteLater();
            delete clock;
            if (box && closing_ == Closing::ByClick) {
                const QAbstractButton *ok = box->buttons().constFirst();
                const QPoint at = ok->mapTo(box, ok->rect().center());
                QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, at);
            } else if (box) {
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        timer->start();
        const MsgAnswer answer = QtMessages::show(message);
        if (before && before->isVisible()) {
            before->activateWindow();
            static_cast<void>(QTest::qWaitForWindowActive(before)); // the tests look at the focus
        }
        return answer;
    }
    QList<MessageRecord> shown;

private:
    Closing closing_;
    ScopedOverride<MessageService> inForce_{this};
};

// The options window with the main window's procedures, on a plan the main window opened for
// update in language `lg`: Save stores the plan's copy of the options through the main window.
struct OptionsOnAPlan : StationFixture {
    explicit OptionsOnAPlan(int lg) {
        withOptionsFile();
        withPlan();
        setIni(QStringLiteral("Remember"), QStringLiteral("LastFile"), plan);
        setIni(QStringLiteral("Remember"), QStringLiteral("Language"),
               lg ? QStringLiteral("Fr") : QStringLiteral("En"));
        main = std::make_unique<qdl::Planning>(g);
        if (main->Form_Load())
            main->Today_GotFocus();
    }
    QByteArray file() const { return bytes(g.PathIni); }
    int lastInvoice() const { return lastInvoiceOf(*this); }
    QStringList copies() const { return copiesOf(*this); }
    // Ended without its unload, which would end the test program's event loops for good (the
    // program's own end) and with them every box shown after it; the plan is given back.
    std::unique_ptr<qdl::Planning> main;
};

// A Save that took the place "Lyon" and the last invoice number 40 once: the window's flag, the
// options file, the number and the plan's one copy.
void checkSavedOnce(const OptionsOnAPlan &s) {
    QVERIFY(s.g.Flg_OkCl);
    QCOMPARE(s.ini(QStringLiteral("Company"), QStringLiteral("Place")), QStringLiteral("Lyon"));
    QCOMPARE(s.lastInvoice(), 40);
    const QStringList copies = s.copies();
    QCOMPARE(copies.size(), 1);
    QVERIFY(copies.first().contains(QStringLiteral("Place=Lyon")));
}

// The program's own message boxes, each closed by Return once it has the keyboard, as the user
// closes it (a question, with `yes`, answered by a click on its Yes button); what each said is
// kept in the order shown.
class BoxesClosedByReturn : public QtMessages {
public:
    explicit BoxesClosedByReturn(bool yes = false) : yes_(yes) {}
    MsgAnswer show(const MessageRecord &message) override {
        said << qdltest::idAndText(message);
        const bool question = yes_ && message.buttons == MsgButtons::YesNo;
        onNextModal([question](QWidget *box) {
            QTRY_VERIFY(box->isActiveWindow());
            if (question)
                QTest::mouseClick(qobject_cast<QMessageBox *>(box)->button(QMessageBox::Yes),
                                  Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Return);
        });
        return QtMessages::show(message);
    }
    QStringList said;

private:
    bool yes_;
    ScopedOverride<MessageService> inForce_{this};
};

// What a window says of a read refused because another station holds the plan.
QString busyRead(int lg) {
    return QStringLiteral("927: ") + Res_Text(927 + lg);
}

// The files kept beside the options file as damaged ones.
QStringList damagedCopies(const StationFixture &s) {
    return QDir(s.folder.path()).entryList({QStringLiteral("*damaged*")}, QDir::Files);
}

// Every field of the window as it stands: the texts of its zones and the state of its buttons.
QStringList fieldsOf(const QWidget &w) {
    QStringList fields;
    for (const QLineEdit *e : w.findChildren<QLineEdit *>())
        fields << e->objectName() + QLatin1Char('=') + e->text();
    for (const QAbstractButton *b : w.findChildren<QAbstractButton *>())
        if (b->isCheckable())
            fields << b->objectName() + QLatin1Char('=') + QString::number(b->isChecked());
    return fields;
}

QStringList allTexts(const QWidget &w) {
    QStringList texts;
    for (const QLineEdit *e : w.findChildren<QLineEdit *>())
        texts << e->text() << e->placeholderText();
    return texts;
}

} // namespace

class ParametrerWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Opening and saving unchanged rewrites the keys with the values they had; the sizes as
    // chosen are written under ScreenDrawing.
    void loadThenSaveKeepsTheValues() {
        OptionsStation s;
        s.setIni(QStringLiteral("Reservation"), QStringLiteral("Libelle"),
                 QStringLiteral("A\\B\\C\\D\\E\\F\\"));
        const QString codeBefore =
            s.ini(QStringLiteral("Security"), QStringLiteral("AccesOptions"));
        {
            Parametrer w(s.context);
            QCOMPARE(w.Tab_Options->currentIndex(), 0);
            QCOMPARE(w.Definition[2]->text(), QStringLiteral("C"));
            QCOMPARE(w.Day_Nb->text(), QStringLiteral("55"));
            QVERIFY(!s.g.RedrawFrame);
            QCOMPARE(w.txtOriginDate->text(), QStringLiteral("01/01/2026"));
            w.OK_Click();
            QVERIFY(s.g.Flg_OkCl);
        }
        QCOMPARE(s.ini(QStringLiteral("Reservation"), QStringLiteral("Libelle")),
                 QStringLiteral("A\\B\\C\\D\\E\\F\\"));
        QCOMPARE(s.ini(QStringLiteral("ScreenDrawing"), QStringLiteral("ResW")),
                 QStringLiteral("1280"));
        QCOMPARE(s.ini(QStringLiteral("Security"), QStringLiteral("AccesOptions")), codeBefore);
        QCOMPARE(s.ini(QStringLiteral("Remember"), QStringLiteral("FirstUse")),
                 QStringLiteral("260101"));
        QCOMPARE(s.g.WanNi, int(QDate(2026, 1, 1).daysTo(s.clock.today())));
    }

    // Without an options file the written-back fallbacks are stored, the others only shown.
    void fallbacksOfAMissingFile() {
        OptionsStation s;
        QFile::remove(s.g.PathIni);
        Parametrer w(s.context);
        QVERIFY(s.messages.ids().isEmpty());
        QCOMPARE(s.ini(QStringLiteral("Alarm"), QStringLiteral("Extension")), QStringLiteral("N"));
        QCOMPARE(s.ini(QStringLiteral("Reservation"), QStringLiteral("Libelle")),
                 QStringLiteral("\\\\\\\\\\\\"));
        QCOMPARE(s.ini(QStringLiteral("Company"), QStringLiteral("BeginPeriod")),
                 QStringLiteral("261211"));
        QCOMPARE(s.ini(QStringLiteral("Company"), QStringLiteral("NbDecimal")),
                 QStringLiteral("<none>"));
        QCOMPARE(s.ini(QStringLiteral("Security"), QStringLiteral("TimeoutFTP")),
                 QStringLiteral("<none>"));
        QCOMPARE(w.NbDecimal->text(), QStringLiteral("0"));
        QVERIFY(!w.OnlyIfDecExist->isEnabled());
        QCOMPARE(w.LeaveHeight->text(), QStringLiteral("1"));
        QVERIFY(w.OpText->isChecked());
        QVERIFY(!w.chkSeeExtension->isChecked());
        const IniFile ini(s.g.PathIni);
        int keys = 0;
        for (const QString &section : ini.sections())
            keys += int(ini.keys(section).size());
        QCOMPARE(keys, 29);
    }

    // A damaged list: message 242, the file kept beside, the defaults loaded; a second failure
    // of the same window ends the program after 785.
    void damagedListTakesTheFailurePath() {
        OptionsStation s;
        s.setIni(QStringLiteral("Reservation"), QStringLiteral("BackColor"),
                 QStringLiteral("1\\2\\3\\4\\5\\"));
        {
            Parametrer w(s.context);
            QCOMPARE(s.messages.ids().first(), 242);
            QVERIFY(QFile::exists(s.g.PathIni + QStringLiteral(".damaged")));
            QCOMPARE(s.ini(QStringLiteral("Reservation"), QStringLiteral("BackColor")),
                     QStringLiteral("65280\\16576\\16711935\\16711680\\65535\\255\\"));
            QCOMPARE(w.backColor(w.Definition[0]), 65280);
            s.setIni(QStringLiteral("Alarm"), QStringLiteral("NbDays"), QStringLiteral("1\\"));
            w.RestoreOption_Click();
            QCOMPARE(s.restores, 1);
            QCOMPARE(s.messages.ids().last(), 785);
            QCOMPARE(s.unloads, 1);
        }
    }

    // A damaged file that cannot be kept aside (every name it could take is taken) is not
    // reset: said with the reason, and the window ends the program as its other failures do.
    // The same when it is kept but its reset cannot be written (a full disk, here a file-size
    // limit that lets the copy through): said with the system's reason.
    void damagedFileThatCannotBeKeptEndsTheProgram_data() {
        QTest::addColumn<bool>("canKeep");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("reason");
        QTest::newRow("English") << false << 0 << "no free name beside ";
        QTest::newRow("French") << false << 1000 << QString::fromUtf8("aucun nom libre à côté de ");
        QTest::newRow("reset cannot be written, English") << true << 0 << "";
        QTest::newRow("reset cannot be written, French") << true << 1000 << "";
    }
    void damagedFileThatCannotBeKeptEndsTheProgram() {
        QFETCH(bool, canKeep);
        QFETCH(int, lg);
        QFETCH(QString, reason);
        OptionsStation s;
        s.g.Id_Lg = lg;
        s.setIni(QStringLiteral("Reservation"), QStringLiteral("BackColor"),
                 QStringLiteral("1\\2\\3\\4\\5\\"));
        if (!canKeep)
            qdltest::takeDamagedNames(s.g.PathIni);
        const QByteArray before = s.file();
        std::optional<qdltest::FileSizeLimit> full;
        if (canKeep)
            full.emplace(before.size() + 8); // the reset's colours are longer
        Parametrer w(s.context);
        full.reset();
        QCOMPARE(s.messages.ids(), canKeep ? QList<int>({242, 957, 984}) : QList<int>({242, 984}));
        const QString said = s.messages.shown.last().text;
        QVERIFY2(
            said.startsWith(withValue(Res_Text(984 + lg), s.g.PathIni) + QStringLiteral("\n\n")),
            qPrintable(said));
        QVERIFY2(said.endsWith(canKeep ? s.g.PathIni + QStringLiteral(": File too large")
                                       : reason + s.g.PathIni),
                 qPrintable(said));
        QVERIFY(w.ended());
        QCOMPARE(s.unloads, 1);
        QVERIFY(!s.g.Flg_OkCl);
        QCOMPARE(s.file(), before);
        if (canKeep)
            QCOMPARE(s.bytes(s.g.PathIni + QStringLiteral(".damaged")), before);
    }

    // Every code 0-31 pasted into each kind of option value (texts, label names, a password, the
    // text header's lines, the invoice comment) and saved by the window's own Save: a tab or a
    // line break is a blank, any other code is gone, and the file reads back whole.
    void controlCodesNeverReachTheFile_data() {
        QTest::addColumn<int>("code");
        for (int code = 0; code < 32; ++code)
            QTest::addRow("%d", code) << code;
        // The Unicode line breaks, pasted: next line, line separator, paragraph separator.
        for (int code : {0x85, 0x2028, 0x2029})
            QTest::addRow("U+%04X", code) << code;
    }
    void controlCodesNeverReachTheFile() {
        QFETCH(int, code);
        OptionsStation s;
        const QString pasted = QString(QChar(code));
        const bool lineBreak = (code >= 9 && code <= 13) || code > 31;
        const QString kept = QStringLiteral("A") + (lineBreak ? QStringLiteral(" ") : QString()) +
                             QStringLiteral("B");
        auto paste = [&](QLineEdit *field) {
            field->setText(QStringLiteral("AB"));
            field->setCursorPosition(1);
            field->insert(pasted); // what a paste does
        };
        const IniFile before(s.g.PathIni);
        {
            Parametrer w(s.context);
            for (QLineEdit *field : w.findChildren<QLineEdit *>()) {
                const QSignalBlocker quiet(field); // a secret field stays untouched
                const QString text = field->text();
                field->insert(pasted);
                QVERIFY2(!field->text().contains(QChar(code)), qPrintable(field->objectName()));
                field->setText(text);
            }
            for (QLineEdit *field :
                 {w.Place, w.Symbol, w.W.txtUNameF, w.W.txtServer, w.W.txtDir, w.A.txtUNameC})
                paste(field);
            s.popups.choices = {QStringLiteral("M_ChangeLib")};
            w.Definition_MouseDown(2, 2);
            paste(w.Lib);
            w.Category_MouseDown(1, 1);
            for (int typing = 0; typing < 2; ++typing) {
                paste(w.W.txtPswdC);
                w.Secret_LostFocus(w.W.txtPswdC);
            }
            w.OK_Click();
            QVERIFY(s.g.Flg_OkCl);
        }
        {
            InvoiceHeader header(s.g);
            paste(header.IdTb[0]);
            paste(header.IdTb[6]);
            QVERIFY(header.CdSave_Click());
        }
        {
            Comment comment(s.g);
            paste(comment.txtComment);
            comment.OK_Click();
        }
        QVERIFY(s.messages.ids().isEmpty());
        const IniFile back(s.g.PathIni);
        QCOMPARE(back.status(), IniStatus::Ok);
        for (const QString &section : before.sections())
            for (const QString &key : before.keys(section))
                QVERIFY2(back.contains(section, key), qPrintable(section + "/" + key));
        for (const auto &[section, key] : {std::pair{"Company", "Place"},
                                           {"Company", "Symbol"},
                                           {"Ombrelastica", "UserNameF"},
                                           {"Ombrelastica", "Server"},
                                           {"Ombrelastica", "Directory"},
                                           {"AvailabilityOnline", "UserNameC"},
                                           {"Company", "Id1"},
                                           {"Company", "Id7"},
                                           {"Company", "Comment"}})
            QCOMPARE(back.value(section, key), kept);
        QCOMPARE(back.value("Reservation", "Libelle").section('\\', 2, 2), kept);
        QCOMPARE(
            unscrambleValue(ScramblerRole::FtpPassword, back.value("Ombrelastica", "PasswordC")),
            kept);
    }

    // A next-line code in a value of an older options file (written in the Windows code page,
    // where it is the "…") stays through the window: loaded, typed around and saved as it was.
    // One pasted is a line break: a blank.
    void nextLineOfAnOlderFileStays() {
        OptionsStation s;
        s.setIni(QStringLiteral("Company"), QStringLiteral("Place"), QStringLiteral("@"));
        QByteArray older = s.file();
        older.replace("Place=@", "Place=Caf\xe9 du Port\x85");
        s.folder.write(QStringLiteral("Quendalimbar.ini"), older);
        const QString stored = QString::fromUtf8("Café du Port") + QChar(0x85);
        Parametrer w(s.context);
        QCOMPARE(w.Place->text(), stored);
        w.Place->setFocus();
        w.Place->end(false);
        QTest::keyClicks(w.Place, QStringLiteral(" Lyon"));
        w.Place->setCursorPosition(0);
        w.Place->insert(QStringLiteral("Le") + QChar(0x85)); // what a paste does
        QCOMPARE(w.Place->text(), QStringLiteral("Le ") + stored + QStringLiteral(" Lyon"));
        w.OK_Click();
        QVERIFY(s.g.Flg_OkCl);
        QCOMPARE(s.ini(QStringLiteral("Company"), QStringLiteral("Place")),
                 QStringLiteral("Le ") + stored + QStringLiteral(" Lyon"));
    }

    // Save checks first and writes the whole file once, or nothing.
    void saveRefusals_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("message");
        QTest::newRow("alarm empty") << "Alm_NbJ(2)"
                                     << "" << 240;
        QTest::newRow("alarm letters") << "Alm_NbJ(0)"
                                       << "x" << 240;
        QTest::newRow("three decimals") << "NbDecimal"
                                        << "3" << 947;
        QTest::newRow("ten years") << "Nb_Year"
                                   << "0" << 948;
        QTest::newRow("seconds") << "NbSecond"
                                 << "61" << 949;
        QTest::newRow("origin not a date") << "txtOriginDate"
                                           << "31/02/2026" << 449;
    }
    void saveRefusals() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, message);
        OptionsStation s;
        Parametrer w(s.context);
        const QByteArray before = s.file();
        w.findChild<QLineEdit *>(field)->setText(text);
        s.g.Flg_OkCl = false;
        w.OK_Click();
        QCOMPARE(s.messages.ids().last(), message);
        QCOMPARE(s.file(), before);
        QVERIFY(!s.g.Flg_OkCl);
    }

    // An alarm count is read as every number zone reads numbers: a group symbol only where it
    // groups three digits, a "." as the decimal symbol where it can mean nothing else.
    void alarmCountsReadWithTheRegionalSymbols_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("misplaced group, German") << "de_DE"
                                                 << "1.5" << true;
        QTest::newRow("decimals, German") << "de_DE"
                                          << "1,5" << false;
        QTest::newRow("point, French") << "fr_FR"
                                       << "1.5" << false;
        QTest::newRow("misplaced group, English") << "en_US"
                                                  << "1,5" << true;
    }
    void alarmCountsReadWithTheRegionalSymbols() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        OptionsStation s;
        s.system.regionalFacts = regionalFactsOf(QLocale(locale));
        Parametrer w(s.context);
        w.findChild<QLineEdit *>(QStringLiteral("Alm_NbJ(2)"))->setText(text);
        s.g.Flg_OkCl = false;
        w.OK_Click();
        QCOMPARE(s.messages.ids().contains(240), refused);
        QCOMPARE(s.g.Flg_OkCl, !refused);
    }

    // The options file cannot be replaced (a folder stands in its place): said with the reason
    // in the user's language, nothing changed (the last invoice number typed not in the plan
    // either), the window stays open.
    void failingWriteChangesNothing_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("reason");
        QTest::newRow("English") << 0 << " is a folder";
        QTest::newRow("French") << 1000 << " est un dossier";
    }
    void failingWriteChangesNothing() {
        QFETCH(int, lg);
        QFETCH(QString, reason);
        OptionsStation s;
        s.withPeriodInvoices();
        s.g.Id_Lg = lg;
        const QStringList copiesBefore = copiesOf(s);
        Parametrer w(s.context);
        w.txtNumInv->setText(QStringLiteral("40"));
        const QString blocked = s.folder.file(QStringLiteral("Blocked.ini"));
        QVERIFY(QDir().mkdir(blocked));
        s.g.PathIni = blocked;
        s.g.Flg_OkCl = false;
        w.Place->setText(QStringLiteral("Lyon"));
        w.OK_Click();
        QCOMPARE(s.messages.ids().last(), 950);
        QVERIFY2(s.messages.shown.last().text.endsWith(QStringLiteral("\n\n") + blocked + reason),
                 qPrintable(s.messages.shown.last().text));
        QVERIFY(!s.g.Flg_OkCl);
        QVERIFY(QFileInfo(blocked).isDir());
        QCOMPARE(s.messages.ids(), QList<int>{950});
        QCOMPARE(lastInvoiceOf(s), 0);
        QCOMPARE(copiesOf(s), copiesBefore);
    }

    // Save on a full folder (here a file-size limit): said with the system's reason, the file
    // as it was, the window still open.
    void fullFolderChangesNothing() {
        OptionsStation s;
        Parametrer w(s.context);
        const QByteArray before = s.file();
        s.g.Flg_OkCl = false;
        w.Place->setText(QStringLiteral("Lyon"));
        {
            const qdltest::FileSizeLimit full(512);
            w.OK_Click();
        }
        QCOMPARE(s.messages.ids(), QList<int>({950}));
        QVERIFY2(s.messages.shown.last().text.contains(QStringLiteral("File too large")),
                 qPrintable(s.messages.shown.last().text));
        QVERIFY(!s.g.Flg_OkCl);
        QCOMPARE(s.file(), before);
    }

    // The secret fields: never shown, kept byte for byte when untouched, a new value typed twice.
    void secretProtocol() {
        OptionsStation s;
        QVERIFY(AccessCodes::setCode(s.g.PathIni, AccessCodeKind::Options, QStringLiteral("abc")));
        s.setIni(QStringLiteral("Ombrelastica"), QStringLiteral("PasswordC"),
                 scrambleValue(ScramblerRole::FtpPassword, QStringLiteral("ftp-secret")));
        const QString storedCode =
            s.ini(QStringLiteral("Security"), QStringLiteral("AccesOptions"));
        Parametrer w(s.context);
        QVERIFY(w.AO->text().isEmpty());
        QVERIFY(!w.AO->placeholderText().isEmpty());
        QVERIFY(!allTexts(w).contains(QStringLiteral("ftp-secret")));
        QVERIFY(!allTexts(w).contains(QStringLiteral("abc")));
        // Entering and leaving an untouched field does nothing.
        w.Secret_LostFocus(w.AO);
        QVERIFY(w.CO->isHidden());
        // The start-up code: typed, confirmed alike. Enter hands a typing in and saves nothing.
        w.AP->setText(QStringLiteral("Start1"));
        QTest::keyClick(w.AP, Qt::Key_Return);
        QVERIFY(!s.g.Flg_OkCl);
        w.Secret_LostFocus(w.AP);
        QVERIFY(w.AP->text().isEmpty());
        QVERIFY(!w.CP->isHidden());
        w.AP->setText(QStringLiteral("Start1"));
        w.Secret_LostFocus(w.AP);
        QVERIFY(w.CP->isHidden());
        // The first publishing password: a different second typing, No, then emptied twice.
        w.W.txtPswdF->setText(QStringLiteral("one"));
        w.Secret_LostFocus(w.W.txtPswdF);
        w.W.txtPswdF->setText(QStringLiteral("ONE"));
        s.messages.answers.enqueue(MsgAnswer::No);
        w.Secret_LostFocus(w.W.txtPswdF);
        QCOMPARE(s.messages.ids().last(), 385);
        QVERIFY(w.W.confirmF->isHidden());
        w.OK_Click();
        QVERIFY(s.g.Flg_OkCl);
        QCOMPARE(s.ini(QStringLiteral("Security"), QStringLiteral("AccesOptions")), storedCode);
        const QString startCode =
            s.ini(QStringLiteral("Security"), QStringLiteral("AccesPlanning"));
        QVERIFY(AccessCodes::isHash(startCode));
        QVERIFY(AccessCodes::verifyHash(startCode, QStringLiteral("Start1")));
        QCOMPARE(unscrambleValue(ScramblerRole::FtpPassword, s.ini(QStringLiteral("Ombrelastica"),
                                                                   QStringLiteral("PasswordC"))),
                 QStringLiteral("ftp-secret"));
        QCOMPARE(unscrambleValue(ScramblerRole::FtpPassword, s.ini(QStringLiteral("Ombrelastica"),
                                                                   QStringLiteral("PasswordF"))),
                 noCodeMarker());
    }

    void removingACodeStoresTheMarker() {
        OptionsStation s;
        QVERIFY(AccessCodes::setCode(s.g.PathIni, AccessCodeKind::Options, QStringLiteral("abc")));
        Parametrer w(s.context);
        // Emptied and left twice: the empty value is confirmed.
        w.AO->setText(QStringLiteral("x"));
        w.AO->clear();
        w.Secret_LostFocus(w.AO);
        w.Secret_LostFocus(w.AO);
        QVERIFY(w.CO->isHidden());
        w.OK_Click();
        QCOMPARE(AccessCodes::state(s.g.PathIni, AccessCodeKind::Options), AccessCodeState::NoCode);
    }

    void smallRules() {
        OptionsStation s;
        Parametrer w(s.context);
        w.NbDecimal->setText(QStringLiteral("2"));
        QVERIFY(w.OnlyIfDecExist->isEnabled());
        w.NbDecimal->setText(QStringLiteral("0"));
        QVERIFY(!w.OnlyIfDecExist->isEnabled());
        w.LockInvoice->setChecked(false);
        w.LockDelete->setChecked(false);
        w.LockInvoice->setChecked(true);
        QVERIFY(w.LockDelete->isChecked());
        w.LockDelete->setChecked(false);
        QVERIFY(!w.LockInvoice->isChecked());
        w.RefreshScreen->setChecked(false);
        QVERIFY(!w.NbSecond->isEnabled());
        // The last invoice number keeps whole numbers from 0 only.
        w.txtNumInv->setText(QStringLiteral("12"));
        w.txtNumInv->setText(QStringLiteral("12a"));
        QCOMPARE(w.txtNumInv->text(), QStringLiteral("12"));
        w.txtNumInv->setText(QStringLiteral("-1"));
        QCOMPARE(w.txtNumInv->text(), QStringLiteral("12"));
        // Spinners stay in their range and mark the board.
        for (int i = 0; i < 50; ++i)
            w.UpDownArray[7]->stepBy(1);
        QCOMPARE(w.Day_Nb->text(), QStringLiteral("65"));
        QVERIFY(s.g.RedrawFrame);
        // The Restore buttons take the row of a 1024-pixel screen with small fonts.
        w.cmdResetDay_Click();
        w.cmdResetRes_Click();
        w.cmdResetLab_Click();
        QCOMPARE(QStringList({w.Day_Nb->text(), w.PasH->text(), w.Res_Nb->text(), w.PasV->text(),
                              w.Res_W->text(), w.Lab_E->text()}),
                 QStringList({"55", "250", "38", "248", "1280", "250"}));
        // The tab strip leads away from the first tabs while a code is being changed.
        w.AP->setText(QStringLiteral("x"));
        w.Tab_Options->setCurrentIndex(1);
        w.Tab_Options_GotFocus();
        QCOMPARE(w.Tab_Options->currentIndex(), 2);
        // Header windows and the remark template.
        w.CdHeaderText_Click();
        QCOMPARE(s.opened, QStringList{QStringLiteral("CdHeaderText")});
        w.DefineFrame_Click();
        QVERIFY(QFile::exists(s.folder.file(QStringLiteral("Qdl_Remarks.txt"))));
        QCOMPARE(s.launcher.urls.size(), 1);
    }

    void labelsAndColours() {
        OptionsStation s;
        Parametrer w(s.context);
        s.popups.choices = {QStringLiteral("M_ChangeLib")};
        w.Definition_MouseDown(2, 2);
        QVERIFY(!w.Lib->isHidden());
        QCOMPARE(w.Lib->text(), w.Definition[2]->text());
        w.Lib->setText(QStringLiteral("Option"));
        // A click on a category ends the rename into the booking label.
        w.Category_MouseDown(1, 1);
        QVERIFY(w.Lib->isHidden());
        QCOMPARE(w.Definition[2]->text(), QStringLiteral("Option"));
        // Fore colour twice, back colour through the colour box, a cancelled box.
        s.popups.choices = {QStringLiteral("M_Couleur_Lib"), QStringLiteral("M_Couleur_Fond"),
                            QStringLiteral("M_Couleur_Fond")};
        const int fore = w.foreColor(w.Category[1]);
        w.Category_MouseDown(1, 2);
        QVERIFY(w.foreColor(w.Category[1]) != fore);
        s.dialogs.colors.enqueue(QColor(1, 2, 3));
        w.Category_MouseDown(1, 2);
        QCOMPARE(w.backColor(w.Category[1]), 1 + 2 * 256 + 3 * 65536);
        s.dialogs.colors.enqueue(std::nullopt);
        w.Category_MouseDown(1, 2);
        QCOMPARE(w.backColor(w.Category[1]), 1 + 2 * 256 + 3 * 65536);
        // Samples: the left button does nothing, the middle one opens their menu.
        s.popups.choices = {QStringLiteral("M_ForeColor")};
        w.Echelle_MouseDown(4, 1);
        QCOMPARE(s.popups.enabled.size(), 4);
        w.Echelle_MouseDown(4, 4);
        w.OK_Click();
        QCOMPARE(
            s.ini(QStringLiteral("Reservation"), QStringLiteral("Libelle")).section('\\', 2, 2),
            QStringLiteral("Option"));
        QCOMPARE(
            s.ini(QStringLiteral("Resource"), QStringLiteral("ColorCategorie")).section('\\', 1, 1),
            QString::number(1 + 2 * 256 + 3 * 65536));
    }

    // Factory values: shown, not written; at a consulting station the disabled controls stay.
    void factoryValues_data() {
        QTest::addColumn<QString>("station");
        QTest::newRow("updating") << "O";
        QTest::newRow("consulting") << "N";
    }
    void factoryValues() {
        QFETCH(QString, station);
        OptionsStation s;
        s.g.Param_Update = station;
        s.setIni(QStringLiteral("Reservation"), QStringLiteral("Updating"), station);
        s.setIni(QStringLiteral("Reservation"), QStringLiteral("YearKeep"), QStringLiteral("5"));
        s.setIni(QStringLiteral("Reservation"), QStringLiteral("Libelle"),
                 QStringLiteral("A\\B\\C\\D\\E\\F\\"));
        Parametrer w(s.context);
        QCOMPARE(w.Tab_Options->isTabEnabled(3), station == QLatin1String("O"));
        QCOMPARE(w.Tab_Options->isTabEnabled(4), station == QLatin1String("O"));
        const QByteArray before = s.file();
        s.messages.answers.enqueue(MsgAnswer::No);
        w.Restaurer_Click();
        QCOMPARE(w.Definition[0]->text(), QStringLiteral("A"));
        s.messages.answers.enqueue(MsgAnswer::Yes);
        w.Restaurer_Click();
        QCOMPARE(s.file(), before);
        QCOMPARE(w.Definition[0]->text(), QStringLiteral("Information"));
        QCOMPARE(w.Category[5]->text(), QStringLiteral("Simple"));
        QCOMPARE(w.backColor(w.Echelle[4]), 5855743);
        QCOMPARE(w.NbDecimal->text(), QStringLiteral("2"));
        QVERIFY(w.OpImage->isChecked());
        QVERIFY(!w.Front->isChecked());
        QCOMPARE(w.Updating->isChecked(), station == QLatin1String("O"));
        QCOMPARE(w.Nb_Year->text(),
                 station == QLatin1String("O") ? QStringLiteral("3") : QStringLiteral("5"));
        w.OK_Click();
        QCOMPARE(s.ini(QStringLiteral("Reservation"), QStringLiteral("Updating")), station);
        QCOMPARE(s.ini(QStringLiteral("Reservation"), QStringLiteral("Grid")),
                 QStringLiteral("LB"));
    }

    void dateFields() {
        OptionsStation s;
        Parametrer w(s.context);
        w.txtOriginDate_GotFocus();
        w.txtOriginDate->setText(QStringLiteral("12/12/2026")); // tomorrow
        w.txtOriginDate_LostFocus();
        QCOMPARE(s.messages.ids().last(), 449);
        QCOMPARE(w.txtOriginDate->text(), QStringLiteral("01/01/2026"));
        w.Period[0]->setText(QStringLiteral("10/05/2026"));
        w.Period_LostFocus(0);
        w.Period[1]->setText(QStringLiteral("09/05/2026"));
        const int shown = int(s.messages.ids().size());
        w.Period_LostFocus(1);
        QCOMPARE(s.messages.ids().size(), shown + 1);
        QCOMPARE(w.Period[1]->text(), QString());
        w.Period[1]->setText(QStringLiteral("10/05/2026"));
        w.Period_LostFocus(1);
        QCOMPARE(s.messages.ids().size(), shown + 1);
        w.OK_Click();
        QCOMPARE(s.ini(QStringLiteral("Remember"), QStringLiteral("SchedulePeriod")),
                 QStringLiteral("260510\\260510\\\\\\\\\\"));
    }

    // A period field left with a bad entry, through the keyboard into the other field of its
    // pair: one box, the field left gets back its text of its last double-click (empty when it
    // was never double-clicked), the other field keeps its date. The other field, which loses
    // the focus to the box, is not checked.
    void periodLeftWithABadEntry_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<int>("left");      // the field left with the bad entry
        QTest::addColumn<QString>("other"); // the date accepted first in the other field
        QTest::addColumn<QString>("kept");  // the left field's text at its double-click
        QTest::addColumn<QString>("typed"); // then typed over it
        const auto row = [](const char *name, int lg, int left, const char *other, const char *kept,
                            const char *typed) {
            QTest::newRow(name) << lg << left << QString(other) << QString(kept) << QString(typed);
        };
        row("From after To", 0, 0, "20/12/2026", "", "25/12/2026");
        row("To before From", 1000, 1, "20/12/2026", "", "15/12/2026");
        row("From kept by a double-click", 1000, 2, "20/12/2026", "01/12/2026", "25/12/2026");
        row("To kept by a double-click", 0, 5, "20/12/2026", "24/12/2026", "19/12/2026");
        row("From no date", 0, 4, "20/12/2026", "", "31/02/2026");
    }
    void periodLeftWithABadEntry() {
        QFETCH(int, lg);
        QFETCH(int, left);
        QFETCH(QString, other);
        QFETCH(QString, kept);
        QFETCH(QString, typed);
        OptionsStation s;
        s.g.Id_Lg = lg;
        Parametrer w(s.context);
        w.Tab_Options->setCurrentWidget(w.findChild<QWidget *>("TabLooking"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWindow *window = w.windowHandle();
        QLineEdit *field = w.Period[size_t(left)];
        QLineEdit *pair = w.Period[size_t(left % 2 == 0 ? left + 1 : left - 1)];
        const auto typeInto = [window](QLineEdit *into, const QString &text) {
            QTest::mouseClick(into, Qt::LeftButton);
            into->selectAll();
            for (const QChar c : text)
                QTest::keyClick(window, c.toLatin1());
        };

        BoxesClosedByOk boxes;
        if (!kept.isEmpty()) {
            field->setText(kept);
            s.windows.then([&](QDialog &) { s.g.Flg_OkCl = false; }); // its calendar cancelled
            QTest::mouseDClick(field, Qt::LeftButton);
            QCOMPARE(s.windows.shownNames, QStringList{"Calendriers"});
            QCOMPARE(field->text(), kept);
            // The window manager gives the window back its place once the calendar is gone.
            QCoreApplication::processEvents();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
        }
        typeInto(pair, other);
        typeInto(field, typed); // the other field left with its date alone: accepted
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(field->text(), typed);
        if (left % 2 == 0)
            QTest::keyClick(window, Qt::Key_Tab);
        else
            QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);

        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().id, 449);
        QCOMPARE(boxes.shown.first().text, Res_Text(lg + 449));
        QCOMPARE(boxes.shown.first().icon, MsgIcon::Critical);
        QCOMPARE(field->text(), kept);
        QCOMPARE(pair->text(), other);
        QVERIFY(pair->hasFocus());
    }

    // A code or password typed into one of the six secret fields waits as typed while the focus
    // is away in another program, another window or the field's own context menu, before its
    // first typing is taken and while the second is typed: no confirmation starts or ends, no
    // message, until the user leaves the field for another control of the window.
    void secretWaitsWhileTheFocusIsAway_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<FocusAway>("away");
        const std::pair<const char *, const char *> fields[] = {
            {"AP", "CP"},        {"AO", "CO"},        {"txtPswdFW", "FW"},
            {"txtPswdCW", "CW"}, {"txtPswdFA", "FA"}, {"txtPswdCA", "CA"}};
        const std::pair<const char *, FocusAway> ways[] = {
            {"another program", FocusAway::AnotherProgram},
            {"another window", FocusAway::AnotherWindow},
            {"its context menu", FocusAway::ContextMenu}};
        for (const auto &[field, label] : fields)
            for (const auto &[way, away] : ways)
                QTest::addRow("%s, %s", field, way)
                    << QString::fromLatin1(field) << QString::fromLatin1(label) << away;
    }
    void secretWaitsWhileTheFocusIsAway() {
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(FocusAway, away);
        OptionsStation s;
        Parametrer w(s.context);
        auto *box = w.findChild<QLineEdit *>(field);
        auto *confirm = w.findChild<QLabel *>(label);
        QVERIFY(box && confirm);
        for (QWidget *page = box; page; page = page->parentWidget())
            if (w.Tab_Options->indexOf(page) >= 0)
                w.Tab_Options->setCurrentWidget(page);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWindow *window = w.windowHandle();
        box->setFocus(Qt::TabFocusReason);

        QTest::keyClicks(box, QStringLiteral("xy"));
        focusAwayAndBack(w, away);
        QCOMPARE(box->text(), QStringLiteral("xy"));
        QVERIFY(confirm->isHidden());
        QVERIFY(box->hasFocus());
        // Tab takes the first typing: the field asks for it again.
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(box->hasFocus());
        QVERIFY(box->text().isEmpty());
        QVERIFY(!confirm->isHidden());

        QTest::keyClicks(box, QStringLiteral("x"));
        focusAwayAndBack(w, away);
        QCOMPARE(box->text(), QStringLiteral("x"));
        QVERIFY(!confirm->isHidden());
        QVERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("y"));
        QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(confirm->isHidden());
        QCOMPARE(box->text(), QStringLiteral("xy"));
        QCOMPARE(s.messages.ids(), QList<int>{});
    }

    // The begin of the period typed wrong, then Renumber by the mouse, with the program's own
    // message box, closed by a click on its button: nothing is renumbered and the field shows its
    // date again; a second press renumbers the period of that date.
    void renumberingWaitsForTheBeginOfThePeriod() {
        OptionsStation s;
        s.withPeriodInvoices();
        Parametrer w(s.context);
        w.Tab_Options->setCurrentWidget(w.findChild<QWidget *>("TabInvoicing"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.DtPeriod->setFocus(Qt::TabFocusReason);
        w.DtPeriod->selectAll();
        QTest::keyClicks(w.DtPeriod, QStringLiteral("03/02/2O26"));

        BoxesClosedByOk boxes(BoxesClosedByOk::Closing::ByClick);
        pressAsTheUser(*w.cdRenumber, Press::Mouse);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().id, 449);
        QCOMPARE(w.DtPeriod->text(), QStringLiteral("01/01/2026"));
        QCOMPARE(s.invoiceNumbers(), QStringLiteral("5,7,9"));
        QVERIFY(!w.cdRenumber->isDown());
        QTRY_COMPARE(QApplication::focusWidget(), w.cdRenumber);

        pressAsTheUser(*w.cdRenumber, Press::Mouse);
        QCOMPARE(s.invoiceNumbers(), QStringLiteral("5,6,7"));
        QCOMPARE(w.txtNumInv->text(), QStringLiteral("7"));
        QCOMPARE(boxes.shown.size(), 1);
    }

    // Search and renumbering through the window, on a plan open for update; off elsewhere.
    void invoiceNumbers() {
        OptionsStation s;
        s.withPeriodInvoices();
        {
            Parametrer w(s.context);
            QVERIFY(w.cdRenumber->isEnabled());
            QVERIFY(w.CdHeaderImage->isEnabled());
            w.cdSearchInvNb_Click();
            QCOMPARE(w.txtNumInv->text(), QStringLiteral("9"));
            w.cdRenumber_Click();
            QCOMPARE(w.txtNumInv->text(), QStringLiteral("7"));
            w.Annuler_Click();
        }
        QCOMPARE(s.scalar(QStringLiteral("SELECT MaxInvNb FROM DataBaseInfo")).toInt(), 7);
        QCOMPARE(s.invoiceNumbers(), QStringLiteral("5,6,7"));
        // Save writes the field into the plan and stores the copy.
        {
            Parametrer w(s.context);
            w.txtNumInv->setText(QStringLiteral("40"));
            w.Place->setText(QStringLiteral("Lyon"));
            w.OK_Click();
        }
        QCOMPARE(lastInvoiceOf(s), 40);
        QCOMPARE(copiesOf(s).size(), 1);
        QVERIFY(copiesOf(s).constFirst().contains(QStringLiteral("Place=Lyon")));
        // A consulting station cannot reach them.
        s.g.Param_Update = QStringLiteral("N");
        Parametrer w(s.context);
        QVERIFY(!w.cdRenumber->isEnabled());
        QVERIFY(!w.cdSearchInvNb->isEnabled());
    }

    // Search, renumbering and Save refused by the plan: each says the plan's reason in the
    // station's language (a plan busy at another station in the program's own words for it) and
    // writes nothing into the plan. Every write there changes rows in place, which takes no room
    // from the disk.
    void invoiceNumbersRefusedByThePlan_data() {
        qdltest::addRefusalRows({PlanRefusal::Busy, PlanRefusal::ReadOnly, PlanRefusal::Damaged,
                                 PlanRefusal::TooLong, PlanRefusal::Constraint});
    }
    void invoiceNumbersRefusedByThePlan() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        OptionsStation s;
        s.withPeriodInvoices();
        s.g.Id_Lg = lg;
        const QByteArray before = s.file();
        const QStringList copiesBefore = copiesOf(s);
        s.g.Flg_OkCl = false;
        {
            Parametrer w(s.context);
            w.txtNumInv->setText(QStringLiteral("40"));
            w.Place->setText(QStringLiteral("Lyon"));
            const qdltest::RefusingPlan refusing(s, refusal, QStringLiteral("DataBaseInfo"));
            QVERIFY2(refusing.problem().isEmpty(), qPrintable(refusing.problem()));
            w.cdSearchInvNb_Click();
            w.cdRenumber_Click();
            w.OK_Click();
            QCOMPARE(w.txtNumInv->text(), QStringLiteral("40"));
        }
        const QString said = qdltest::refusedWrite(954, lg, refusal);
        QStringList shown;
        for (const MessageRecord &m : s.messages.shown)
            shown << qdltest::idAndText(m);
        QCOMPARE(shown, QStringList({said, said, said}));
        QCOMPARE(s.invoiceNumbers(), QStringLiteral("5,7,9"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT MaxInvNb FROM DataBaseInfo")).toInt(), 0);
        // Save tries no copy of the options after the number was refused, writes nothing, and
        // the window waits with what was typed, whatever the refusal.
        QCOMPARE(copiesOf(s), copiesBefore);
        QVERIFY(!s.g.Flg_OkCl);
        QCOMPARE(s.file(), before);
    }

    // A decimal typed into the last invoice number, as people type it (a point or a comma on a
    // French desktop, the keypad's decimal key), stays in sight as typed: Save then says that the
    // number must be whole and writes nothing, never a number whose digits ran together.
    void aDecimalTypedIntoTheLastNumberIsSaid_data() {
        QTest::addColumn<QString>("decimal"); // the desktop's decimal symbol
        QTest::addColumn<QString>("typed");   // "K" stands for the keypad's decimal key
        QTest::addColumn<QString>("shown");
        QTest::newRow("a point on a French desktop") << ","
                                                     << "40.5"
                                                     << "40.5";
        QTest::newRow("a comma on a French desktop") << ","
                                                     << "40,5"
                                                     << "40,5";
        QTest::newRow("the keypad on a French desktop") << ","
                                                        << "40K5"
                                                        << "40.5";
        QTest::newRow("a point on an English desktop") << "."
                                                       << "40.5"
                                                       << "40.5";
    }
    void aDecimalTypedIntoTheLastNumberIsSaid() {
        QFETCH(QString, decimal);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        OptionsOnAPlan s(1000);
        QVERIFY(s.g.DB_Open);
        s.system.regionalFacts.decimalSymbol = decimal;
        s.system.regionalFacts.thousandSymbol = decimal == "," ? " " : ",";
        const QByteArray before = s.file();
        s.g.Flg_OkCl = false;
        Parametrer w(s.main->openerContext());
        w.txtNumInv->selectAll();
        for (const QChar c : typed) {
            if (c == QLatin1Char('K'))
                QTest::keyClick(w.txtNumInv, Qt::Key_Period, Qt::KeypadModifier);
            else
                QTest::keyClicks(w.txtNumInv, QString(c));
        }
        QCOMPARE(w.txtNumInv->text(), shown);
        w.OK_Click();
        QCOMPARE(s.messages.ids(), QList<int>{955});
        QCOMPARE(s.file(), before);
        QCOMPARE(s.lastInvoice(), 0);
        QVERIFY(!s.g.Flg_OkCl);
        QCOMPARE(w.txtNumInv->text(), shown);
    }

    // A plan whose table refuses the number typed by a rule of its own: Save says so once with
    // the plan's reason and writes nothing (the options file byte for byte, the number, the
    // plan's copy); the window stays open with everything typed. A number the plan takes then
    // saves everything once and closes the window.
    void aNumberThePlanRefusesWritesNothing_data() { qdltest::addLanguageRows(); }
    void aNumberThePlanRefusesWritesNothing() {
        QFETCH(int, lg);
        OptionsOnAPlan s(lg);
        QVERIFY(s.g.DB_Open);
        const QByteArray before = s.file();
        const QStringList copiesBefore = s.copies();
        const qdltest::RefusingPlan rule(s, QStringLiteral("DataBaseInfo"),
                                         QStringLiteral("MaxInvNb < 1000"));
        QVERIFY2(rule.problem().isEmpty(), qPrintable(rule.problem()));
        s.g.Flg_OkCl = false;
        Parametrer w(s.main->openerContext());
        w.txtNumInv->setText(QStringLiteral("5000"));
        w.Place->setText(QStringLiteral("Lyon"));
        const QStringList typed = fieldsOf(w);
        w.OK_Click();
        QStringList shown;
        for (const MessageRecord &m : s.messages.shown)
            shown << qdltest::idAndText(m);
        QCOMPARE(shown, QStringList{qdltest::refusedWrite(954, lg, PlanRefusal::Constraint)});
        QCOMPARE(s.file(), before);
        QCOMPARE(s.lastInvoice(), 0);
        QCOMPARE(s.copies(), copiesBefore);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(!s.g.Flg_OkCl);
        QCOMPARE(fieldsOf(w), typed);

        w.txtNumInv->setText(QStringLiteral("40"));
        w.OK_Click();
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        checkSavedOnce(s);
    }

    // Save while another station holds the plan until the message is answered, with the
    // program's own boxes: one message (963, in the station's language); the options file as it
    // was, byte for byte; the number and the plan's copy as they were; the window open with every
    // field as typed and the keyboard back on the button. The next press, the plan free, writes
    // the file, the number and the copy once and closes the window. The same when the other
    // station only reads the plan, past the wait, across the whole Save.
    void savedWhileThePlanIsHeld_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<bool>("reading");
        QTest::newRow("held, English") << 0 << false;
        QTest::newRow("held, French") << 1000 << false;
        QTest::newRow("read, English") << 0 << true;
        QTest::newRow("read, French") << 1000 << true;
    }
    void savedWhileThePlanIsHeld() {
        QFETCH(int, lg);
        QFETCH(bool, reading);
        OptionsOnAPlan s(lg);
        QVERIFY(s.g.DB_Open);
        QCOMPARE(s.g.Param_Update, QStringLiteral("O"));
        QCOMPARE(s.g.Id_Lg, lg);
        const QByteArray before = s.file();
        const QStringList copiesBefore = s.copies();
        s.g.Flg_OkCl = false;
        Parametrer w(s.main->openerContext());
        w.Tab_Options->setCurrentWidget(w.findChild<QWidget *>("TabInvoicing"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.txtNumInv, Qt::LeftButton);
        w.txtNumInv->selectAll();
        QTest::keyClicks(w.txtNumInv, QStringLiteral("40"));
        QTest::mouseClick(w.Place, Qt::LeftButton);
        w.Place->selectAll();
        QTest::keyClicks(w.Place, QStringLiteral("Lyon"));
        const QStringList typed = fieldsOf(w);
        QVERIFY(typed.contains(QStringLiteral("txtNumInv=40")));

        BoxesClosedByReturn boxes;
        {
            const PlanHeld held(s, reading ? PlanHeld::Reading : PlanHeld::Writing);
            QVERIFY(held.held());
            pressAsTheUser(*w.OK, Press::Mouse);
        }
        QCOMPARE(boxes.said, QStringList{qdltest::refusedWrite(954, lg, PlanRefusal::Busy)});
        QCOMPARE(s.file(), before);
        QCOMPARE(s.lastInvoice(), 0);
        QCOMPARE(s.copies(), copiesBefore);
        QVERIFY(w.isVisible());
        QVERIFY(!s.g.Flg_OkCl);
        QCOMPARE(fieldsOf(w), typed);
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        QCOMPARE(QApplication::focusWidget(), w.OK);

        pressAsTheUser(*w.OK, Press::Mouse);
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(boxes.said.size(), 1);
        checkSavedOnce(s);
    }

    // The disk refuses the commit once the options file is written, and then the former file's
    // bytes as well: the message names the file that could not be put back (never that nothing
    // was written), and the window stays open with everything typed.
    void anOptionsFileNotPutBackIsSaid() {
        OptionsOnAPlan s(1000);
        QVERIFY(s.g.DB_Open);
        s.g.Flg_OkCl = false;
        Parametrer w(s.main->openerContext());
        w.txtNumInv->setText(QStringLiteral("40"));
        w.Place->setText(QStringLiteral("Lyon"));
        const QStringList typed = fieldsOf(w);
        std::optional<qdltest::FileSizeLimit> full;
        {
            const qdltest::WorkAtMoment fill(PlanMoment::OptionsFileWritten,
                                             [&] { full.emplace(4); });
            w.OK_Click();
            full.reset();
        }
        QCOMPARE(s.messages.ids(), QList<int>{FileNotPutBack});
        const QString said = s.messages.shown.first().text;
        QVERIFY2(said.startsWith(Res_Text(FileNotPutBack + 1000).section(QLatin1Char('|'), 0, 0)),
                 qPrintable(said));
        QVERIFY2(said.contains(QDir::toNativeSeparators(s.g.PathIni)), qPrintable(said));
        QCOMPARE(s.lastInvoice(), 0);
        QVERIFY(!s.g.Flg_OkCl);
        QCOMPARE(fieldsOf(w), typed);
    }

    // The plan refuses its copy of the options alone (a rule of its table): the number and the
    // file are written, the copy's own message says it, and the window closes as saved.
    void aCopyRefusedAloneIsSaidAndTheWindowCloses_data() {
        qdltest::addRefusalRows({PlanRefusal::TooLong, PlanRefusal::Constraint});
    }
    void aCopyRefusedAloneIsSaidAndTheWindowCloses() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        OptionsOnAPlan s(lg);
        QVERIFY(s.g.DB_Open);
        const QStringList copiesBefore = s.copies();
        s.g.Flg_OkCl = false;
        {
            Parametrer w(s.main->openerContext());
            w.txtNumInv->setText(QStringLiteral("40"));
            w.Place->setText(QStringLiteral("Lyon"));
            const qdltest::RefusingPlan refusing(s, refusal, QStringLiteral("Option"));
            QVERIFY2(refusing.problem().isEmpty(), qPrintable(refusing.problem()));
            w.OK_Click();
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        QCOMPARE(s.messages.ids(), QList<int>{711});
        QCOMPARE(s.messages.shown.first().text, Res_Text(711 + lg));
        QVERIFY(s.g.Flg_OkCl);
        QCOMPARE(s.ini(QStringLiteral("Company"), QStringLiteral("Place")), QStringLiteral("Lyon"));
        QCOMPARE(s.lastInvoice(), 40);
        QCOMPARE(s.copies(), copiesBefore);
    }

    // Options opened while another station holds the plan, by Ctrl+O on the main window or by
    // "Options of the planning" in the open window, with the program's own boxes: one message,
    // that the plan is busy, in the station's language (after the restore's question); no reset
    // of the options, no damaged copy kept, the options file byte for byte as it was, the program
    // running. Ctrl+O opens no window and leaves the board's refresh as it was; the restore
    // leaves the window open with every field as it was.
    void openedWhileThePlanIsHeld_data() {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<int>("lg");
        QTest::newRow("Ctrl+O, English") << false << 0;
        QTest::newRow("Ctrl+O, French") << false << 1000;
        QTest::newRow("options of the plan, English") << true << 0;
        QTest::newRow("options of the plan, French") << true << 1000;
    }
    void openedWhileThePlanIsHeld() {
        QFETCH(bool, restore);
        QFETCH(int, lg);
        OptionsOnAPlan s(lg);
        QVERIFY(s.g.DB_Open);
        s.main->show();
        s.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.main.get()));
        const bool refreshing = s.main->board()->RefreshScreen->isActive();
        std::optional<Parametrer> w;
        QStringList fields;
        if (restore) {
            w.emplace(s.main->openerContext(), s.main.get());
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&*w));
            w->Place->setText(QStringLiteral("Typed"));
            fields = fieldsOf(*w);
        }
        const QByteArray before = s.file();

        BoxesClosedByReturn boxes(true);
        {
            PlanHeld other(s);
            QVERIFY(other.held());
            if (restore)
                pressAsTheUser(*w->RestoreOption, Press::Mouse);
            else
                QTest::keyClick(s.main.get(), Qt::Key_O, Qt::ControlModifier);
        }
        const QStringList said =
            restore ? QStringList({QStringLiteral("523: ") + Res_Text(523 + lg), busyRead(lg)})
                    : QStringList{busyRead(lg)};
        QCOMPARE(boxes.said, said);
        QCOMPARE(s.file(), before);
        QCOMPARE(damagedCopies(s), QStringList());
        QVERIFY(!s.main->isUnloaded());
        QVERIFY(s.g.DB_Open);
        if (restore) {
            QVERIFY(w->isVisible());
            QCOMPARE(fieldsOf(*w), fields);
        } else {
            QVERIFY(!s.g.Flg_OkCl);
            QCOMPARE(s.main->board()->RefreshScreen->isActive(), refreshing);
            for (const QWidget *top : QApplication::topLevelWidgets())
                QVERIFY(!top->isVisible() || top->objectName() != QStringLiteral("Parametrer"));
        }
    }

    // The origin date searched while another station holds the plan: one message, the zone as
    // it was; the plan free, the search proposes the earliest booking.
    void originSearchedWhileThePlanIsHeld_data() { qdltest::addLanguageRows(); }
    void originSearchedWhileThePlanIsHeld() {
        QFETCH(int, lg);
        OptionsOnAPlan s(lg);
        QVERIFY(s.g.DB_Open);
        QVERIFY(s.addBooking(QStringLiteral("A"), QDate(2025, 1, 3), QDate(2025, 1, 5),
                             QStringLiteral("Earliest")));
        Parametrer w(s.main->openerContext());
        w.Tab_Options->setCurrentWidget(w.findChild<QWidget *>("TabBooking"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString origin = w.txtOriginDate->text();
        QVERIFY(origin != QStringLiteral("03/01/2025"));

        BoxesClosedByReturn boxes;
        {
            PlanHeld other(s);
            QVERIFY(other.held());
            pressAsTheUser(*w.cmdSearchDate, Press::Mouse);
        }
        QCOMPARE(boxes.said, QStringList{busyRead(lg)});
        QCOMPARE(w.txtOriginDate->text(), origin);

        pressAsTheUser(*w.cmdSearchDate, Press::Mouse);
        QCOMPARE(w.txtOriginDate->text(), QStringLiteral("03/01/2025"));
        QCOMPARE(boxes.said.size(), 1);
    }

    // A renumbering refused because an invoice dated before the period carries a number of the
    // new range (6, of 5 to 7): its one message names the range its check read, even when another
    // station takes the plan as the renumbering ends. Held from the press on: one message, that
    // the plan is busy, and no range. Nothing renumbered either way.
    void renumberingRefusedWhileThePlanIsHeld_data() {
        QTest::addColumn<bool>("fromThePress");
        QTest::addColumn<int>("lg");
        QTest::newRow("held from the press, English") << true << 0;
        QTest::newRow("held from the press, French") << true << 1000;
        QTest::newRow("held as it ends, English") << false << 0;
        QTest::newRow("held as it ends, French") << false << 1000;
    }
    void renumberingRefusedWhileThePlanIsHeld() {
        QFETCH(bool, fromThePress);
        QFETCH(int, lg);
        OptionsStation s;
        s.withPeriodInvoices();
        QVERIFY(s.addInvoice(6, QStringLiteral("0"), QStringLiteral("2025-12-01")));
        s.g.Id_Lg = lg;
        Parametrer w(s.context);
        w.Tab_Options->setCurrentWidget(w.findChild<QWidget *>("TabInvoicing"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString numberShown = w.txtNumInv->text();

        BoxesClosedByReturn boxes;
        {
            std::optional<PlanHeld> other;
            if (fromThePress)
                QVERIFY(other.emplace(s).held());
            qdltest::WorkAtMoment taken(PlanMoment::RenumberingEnded, [&] {
                if (!other)
                    other.emplace(s);
            });
            pressAsTheUser(*w.cdRenumber, Press::Mouse);
            QVERIFY(other && other->held());
        }
        QString range = Res_Text(953 + lg);
        range.replace(range.indexOf(QLatin1Char('|')), 1, QStringLiteral("5"));
        range.replace(range.indexOf(QLatin1Char('|')), 1, QStringLiteral("7"));
        // The range's message is made whole by the window: a text without an id of its own.
        const QString said = fromThePress ? qdltest::refusedWrite(954, lg, PlanRefusal::Busy)
                                          : QStringLiteral("0: ") + range;
        QCOMPARE(boxes.said, QStringList{said});
        QCOMPARE(s.invoiceNumbers(), QStringLiteral("6,5,7,9"));
        QCOMPARE(w.txtNumInv->text(), numberShown);
    }

    void captionsInBothLanguages() {
        OptionsStation s;
        s.g.Id_Lg = 1000;
        Parametrer w(s.context);
        QCOMPARE(w.Tab_Options->tabText(0), QStringLiteral(" &Fonctions "));
        QCOMPARE(w.CP->text(), QStringLiteral("CONFIRMEZ"));
        QCOMPARE(w.W.confirmF->text(), QStringLiteral("CONFIRME"));
        QCOMPARE(w.W.frame->title(), QStringLiteral("Ombrelastica"));
        QCOMPARE(w.LbSpace->text(), QStringLiteral("cm"));
        QCOMPARE(w.OK->text(), Res_Text(1208));
        // Every caption is set: no button or frame is left without text.
        for (const QPushButton *b : w.findChildren<QPushButton *>())
            QVERIFY2(!b->text().isEmpty(), qPrintable(b->objectName()));
        for (const QCheckBox *b : w.findChildren<QCheckBox *>())
            QVERIFY2(!b->text().isEmpty(), qPrintable(b->objectName()));
        for (const QGroupBox *b : w.findChildren<QGroupBox *>())
            QVERIFY2(!b->title().isEmpty(), qPrintable(b->objectName()));
    }
};

QDL_TEST(ParametrerWindow)
#include "tst_Parametrer.moc"
