// The real boxes as the user gets them: Qt's texts in the program's language, the program's own
// question alone before a file is replaced, Qt's PDF output in the printer box, and the program's
// windows shown as fixed boxes.
#include "TestMain.h"

#include "NextModal.h"

#include "core/platform/Messages.h"
#include "core/platform/ScopedOverride.h"
#include "gui/platform/CommonDialogs.h"
#include "gui/platform/DialogLook.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/QtMessages.h"
#include "gui/platform/QtTranslations.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

using qdltest::onNextModal;

namespace {

QString withoutMnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}

// A French question, as the program asks it.
qdl::MessageRecord question() {
    qdl::MessageRecord m;
    m.text = QStringLiteral("Voulez-vous ouvrir un exemple ?");
    m.icon = qdl::MsgIcon::Question;
    m.buttons = qdl::MsgButtons::YesNo;
    m.defaultAnswer = qdl::MsgAnswer::Yes;
    return m;
}

} // namespace

class QtBoxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { qdl::setQtLanguage(0); }

    void questionButtonsFollowTheLanguage() {
        if (qdl::qtFrenchTranslationFile().isEmpty())
            QSKIP("Qt's French texts are not installed (Debian package qt6-translations-l10n)");
        qdl::QtMessages messages;
        QStringList seen;
        const auto readButtons = [&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            seen << withoutMnemonic(box->button(QMessageBox::Yes)->text())
                 << withoutMnemonic(box->button(QMessageBox::No)->text());
            // The program's boxes carry no minimise or maximise button.
            QVERIFY(!(box->windowFlags() & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(box->windowFlags() & Qt::WindowMaximizeButtonHint));
            box->button(QMessageBox::No)->click();
        };

        QVERIFY(qdl::setQtLanguage(1000));
        onNextModal(readButtons);
        QCOMPARE(messages.show(question()), qdl::MsgAnswer::No);
        QCOMPARE(seen, (QStringList{"Oui", "Non"}));

        // Back to English with the program's language.
        seen.clear();
        QVERIFY(qdl::setQtLanguage(0));
        onNextModal(readButtons);
        QCOMPARE(messages.show(question()), qdl::MsgAnswer::No);
        QCOMPARE(seen, (QStringList{"Yes", "No"}));
    }

    // The save box hands back a file that is already there without asking about it: the program
    // asks its own question next.
    void saveBoxLeavesTheQuestionToTheProgram() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Plan.qdl"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        bool asked = false;
        onNextModal([&](QWidget *w) {
            auto *box = qobject_cast<QFileDialog *>(w);
            QVERIFY(box);
            asked = !box->testOption(QFileDialog::DontConfirmOverwrite);
            if (asked) {
                box->reject(); // the box would ask "replace?" itself
                return;
            }
            box->selectFile(path);
            static_cast<QDialog *>(box)->accept();
        });
        const QString chosen =
            qdl::CommonDialogs().saveFile(nullptr, QStringLiteral("Quendalimbar"), dir.path(),
                                          QStringLiteral("Planning (*.qdl)"));
        QVERIFY(!asked);
        QCOMPARE(chosen, path);
    }

    // A station without any printer still prints: to a PDF file chosen in the printer box.
    void printerBoxOffersPdfOutput() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("Board.pdf"));
        QPrinter printer(QPrinter::ScreenResolution);
        QStringList choices;
        bool pageRange = true;
        onNextModal([&](QWidget *w) {
            auto *box = qobject_cast<QPrintDialog *>(w);
            QVERIFY(box);
            pageRange = box->testOption(QAbstractPrintDialog::PrintPageRange);
            auto *printers = box->findChild<QComboBox *>(QStringLiteral("printers"));
            QVERIFY(printers);
            for (int i = 0; i < printers->count(); ++i)
                choices << printers->itemText(i);
            // Qt's own PDF output, not a PDF printer that the system may also offer.
            int pdfChoice = printers->findText(QStringLiteral("Print to File (PDF)"));
            if (pdfChoice < 0)
                pdfChoice = printers->findText(QStringLiteral("PDF"), Qt::MatchContains);
            if (pdfChoice < 0) {
                box->reject();
                return;
            }
            printers->setCurrentIndex(pdfChoice);
            auto *name = box->findChild<QLineEdit *>(QStringLiteral("filename"));
            QVERIFY(name);
            name->setText(pdf);
            box->accept();
        });
        qdl::PrinterBoxOptions options;
        options.selectionEnabled = false;
        const qdl::PrinterBoxAnswer answer =
            qdl::CommonDialogs().printer(nullptr, printer, options);
        QVERIFY2(answer.accepted, qPrintable(choices.join(QStringLiteral(", "))));
        QVERIFY(!pageRange);
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.outputFileName(), pdf);
        {
            QPainter painter;
            QVERIFY(painter.begin(&printer));
            painter.drawText(100, 100, QStringLiteral("Quendalimbar"));
        }
        QFile out(pdf);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QVERIFY(out.read(4) == "%PDF");
    }

    // Every window that the program shows modally is a fixed box; a window that shows a size grip
    // keeps its size free.
    void modalWindowsAreFixedBoxes() {
        for (const bool sizable : {false, true}) {
            QDialog dialog;
            dialog.setSizeGripEnabled(sizable);
            auto *layout = new QVBoxLayout(&dialog);
            layout->addWidget(new QLineEdit(&dialog));
            Qt::WindowFlags flags;
            QSize least, most;
            {
                const qdl::ScopedOverride<qdl::ModalRunner> handler([&](QDialog &d) {
                    flags = d.windowFlags();
                    least = d.minimumSize();
                    most = d.maximumSize();
                });
                qdl::runModal(dialog);
            }
            QVERIFY(flags & Qt::WindowCloseButtonHint);
            QVERIFY(flags & Qt::WindowTitleHint);
            QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
            QCOMPARE(bool(flags & Qt::WindowMaximizeButtonHint), sizable);
            QCOMPARE(least == most, !sizable);
        }
    }

    // A fixed box placed before it runs modally stands where it was placed, by its own area or by
    // its frame: making it a fixed box once more does not shift it by its frame.
    void placedBoxRunsWhereItWasPlaced_data() {
        QTest::addColumn<bool>("byFrame");
        QTest::newRow("by its own area") << false;
        QTest::newRow("by its frame") << true;
    }
    void placedBoxRunsWhereItWasPlaced() {
        QFETCH(bool, byFrame);
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLineEdit(&dialog));
        qdl::makeFixedBox(dialog);
        dialog.adjustSize();
        const QPoint corner(300, 200);
        if (byFrame)
            dialog.move(corner);
        else
            dialog.setGeometry(QRect(corner, dialog.size()));
        QPoint at;
        {
            const qdl::ScopedOverride<qdl::ModalRunner> handler([&](QDialog &d) {
                QVERIFY(QTest::qWaitForWindowExposed(&d));
                QTest::qWait(100);
                at = byFrame ? d.frameGeometry().topLeft() : d.geometry().topLeft();
            });
            qdl::runModal(dialog);
        }
        QCOMPARE(at, corner);
    }
};

QDL_TEST(QtBoxes)
#include "tst_QtBoxes.moc"
