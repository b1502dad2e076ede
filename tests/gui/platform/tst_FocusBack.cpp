// A modal box closed by the user gives the keyboard back to the window it was opened from, or to
// the nearest shown window up from there, as the window's activation alone: the zone that had the
// focus there gets it back without counting as left or entered anew, and the window is activated
// once. Nothing is activated when the user had gone to another program. Through the real boxes
// and the real modal loop, closed by Escape once they are active.
#include "TestMain.h"

#include "NextModal.h"

#include "core/platform/Messages.h"
#include "gui/platform/CommonDialogs.h"
#include "gui/platform/FocusReasons.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/QtMessages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrinter>
#include <QVBoxLayout>
#include <functional>
#include <type_traits>

using namespace qdltest;

namespace {

// A zone that counts its leavings and new entries as the program's zones see them.
class Zone : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int left = 0;
    int enteredAnew = 0;

protected:
    void focusOutEvent(QFocusEvent *event) override {
        if (qdl::leftForAnotherControl(*this, *event))
            ++left;
        QLineEdit::focusOutEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override {
        if (qdl::gotTheFocusAnew(*this, *event))
            ++enteredAnew;
        QLineEdit::focusInEvent(event);
    }
};

// A window that boxes are opened from: a zone that has its focus, and its activations counted.
template <class Window> class Origin : public Window {
public:
    explicit Origin(const QString &name, QWidget *parent = nullptr) : Window(parent) {
        this->setObjectName(name);
        zone = new Zone(this);
        if constexpr (std::is_same_v<Window, QMainWindow>) {
            this->setCentralWidget(zone);
        } else {
            auto *layout = new QVBoxLayout(this);
            layout->addWidget(zone);
        }
        zone->setFocus();
    }
    Zone *zone;
    int activations = 0;

    // Shown and made the active window.
    bool showActive() {
        this->show();
        this->activateWindow();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == this; });
    }
    // Counts from now on.
    void mark() {
        zone->left = zone->enteredAnew = 0;
        activations = 0;
    }
    // The window has the keyboard again since mark(): active, the focus on its zone, which was
    // neither left nor entered anew, activated once.
    bool hasTheKeyboardBack() const {
        return QTest::qWaitFor([this] { return this->isActiveWindow(); }, 2000) &&
               QApplication::focusWidget() == zone && zone->left == 0 && zone->enteredAnew == 0 &&
               activations == 1;
    }

protected:
    bool event(QEvent *e) override {
        if (e->type() == QEvent::WindowActivate)
            ++activations;
        return Window::event(e);
    }
};

using MainWindow = Origin<QMainWindow>;
using Dialog = Origin<QDialog>;

enum class Box { Dialog, Message, TwoMessages, Prompt, File, Colour, Font, Printer };

void escapeNextBox(const QWidget *over);

// Opens the box `kind` from `from`, the active window, as the program opens it.
void openBox(Box kind, QWidget &from) {
    switch (kind) {
    case Box::Dialog: {
        Dialog dialog(QStringLiteral("inner"), &from);
        qdl::runModal(dialog);
        break;
    }
    case Box::Message:
    case Box::TwoMessages: {
        qdl::MessageRecord m;
        m.text = QStringLiteral("Do you want to create the booking before leaving?");
        m.buttons = qdl::MsgButtons::YesNoCancel;
        qdl::QtMessages().show(m);
        if (kind == Box::TwoMessages) {
            // The next one at once, before the window it came from is active again.
            escapeNextBox(&from);
            qdl::QtMessages().show(m);
        }
        break;
    }
    case Box::Prompt:
        qdl::QtMessages().prompt(QStringLiteral("Name"), QStringLiteral("Inn"));
        break;
    case Box::File:
        qdl::CommonDialogs().openFile(&from, QStringLiteral("Open"), QDir::tempPath(),
                                      QStringLiteral("Planning (*.qdl)"));
        break;
    case Box::Colour:
        qdl::CommonDialogs().color(&from, Qt::green);
        break;
    case Box::Font:
        qdl::CommonDialogs().font(&from, QApplication::font());
        break;
    case Box::Printer: {
        QPrinter printer;
        qdl::CommonDialogs().printer(&from, printer, {});
        break;
    }
    }
}

// Acts on the next box shown modally over `over` once it is the active window.
void onNextActiveBox(std::function<void(QWidget &)> act, const QWidget *over = nullptr) {
    onNextModal(
        [act](QWidget *box) {
            if (QTest::qWaitFor([box] { return box->isActiveWindow(); }))
                act(*box);
            else
                box->close();
        },
        over);
}

void escapeNextBox(const QWidget *over) {
    onNextActiveBox([](QWidget &box) { QTest::keyClick(&box, Qt::Key_Escape); }, over);
}

} // namespace

Q_DECLARE_METATYPE(Box)

class FocusBack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A box closed over a dialog gives the keyboard back to the dialog; the dialog, closed,
    // gives it back to the main window.
    void boxesGiveTheKeyboardBack_data() {
        QTest::addColumn<Box>("kind");
        QTest::newRow("dialog") << Box::Dialog;
        QTest::newRow("message box") << Box::Message;
        QTest::newRow("a message box after another") << Box::TwoMessages;
        QTest::newRow("prompt") << Box::Prompt;
        QTest::newRow("file box") << Box::File;
        QTest::newRow("colour box") << Box::Colour;
        QTest::newRow("font box") << Box::Font;
        QTest::newRow("printer box") << Box::Printer;
    }
    void boxesGiveTheKeyboardBack() {
        QFETCH(Box, kind);
        MainWindow main(QStringLiteral("main"));
        QVERIFY(main.showActive());
        Dialog dialog(QStringLiteral("dialog"), &main);
        bool dialogBack = false;
        onNextActiveBox([&](QWidget &) {
            dialog.mark();
            escapeNextBox(&dialog);
            openBox(kind, dialog);
            dialogBack = dialog.hasTheKeyboardBack();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        main.mark();
        qdl::runModal(dialog);
        QVERIFY(dialogBack);
        QVERIFY(main.hasTheKeyboardBack());
    }

    // Where the window a box came from is hidden by the time it closes, the nearest shown window
    // up its chain of parents gets the keyboard, else the main window, else none.
    void originHidden_data() {
        QTest::addColumn<bool>("parented");         // the box's window has a parent window
        QTest::addColumn<bool>("hiddenWithTheBox"); // closed by the box as it closes
        QTest::addColumn<bool>("parentHidden");     // that window's parent hidden meanwhile
        QTest::addColumn<bool>("mainShown");
        QTest::addColumn<QString>("back"); // the window active at the end, empty for none
        QTest::newRow("closed by the box") << true << true << false << true << "parent";
        QTest::newRow("hidden meanwhile") << true << false << false << true << "parent";
        QTest::newRow("its parent hidden too") << true << false << true << true << "main";
        QTest::newRow("without a parent") << false << false << false << true << "main";
        QTest::newRow("no main window") << false << false << false << false << "";
    }
    void originHidden() {
        QFETCH(bool, parented);
        QFETCH(bool, hiddenWithTheBox);
        QFETCH(bool, parentHidden);
        QFETCH(bool, mainShown);
        QFETCH(QString, back);
        MainWindow main(QStringLiteral("main"));
        Dialog parent(QStringLiteral("parent"), &main);
        if (mainShown) {
            QVERIFY(main.showActive());
            QVERIFY(parent.showActive());
        }
        Dialog origin(QStringLiteral("origin"), parented ? &parent : nullptr);
        QVERIFY(origin.showActive());
        origin.mark();

        Dialog box(QStringLiteral("box"), &origin);
        if (hiddenWithTheBox)
            connect(&box, &QDialog::finished, &origin, &QWidget::hide);
        onNextActiveBox([&](QWidget &) {
            if (!hiddenWithTheBox)
                origin.hide();
            if (parentHidden)
                parent.hide();
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        parent.mark();
        main.mark();
        qdl::runModal(box);
        QTest::qWait(100);
        QCOMPARE(origin.activations, 0);
        if (back == "parent")
            QVERIFY(parent.hasTheKeyboardBack());
        else if (back == "main")
            QVERIFY(main.hasTheKeyboardBack());
        else
            QCOMPARE(QApplication::activeWindow(), nullptr);
    }

    // The user went to another program while the box was open: closing the box there takes the
    // keyboard from nobody.
    void nothingActivatedFromAnotherProgram() {
        MainWindow main(QStringLiteral("main"));
        QVERIFY(main.showActive());
        Dialog dialog(QStringLiteral("dialog"), &main);
        onNextActiveBox([&](QWidget &) {
            QApplication::setActiveWindow(nullptr);
            dialog.reject();
        });
        main.mark();
        qdl::runModal(dialog);
        QTest::qWait(100);
        QCOMPARE(QApplication::activeWindow(), nullptr);
        QCOMPARE(main.activations, 0);
    }
};

QDL_TEST(FocusBack)
#include "tst_FocusBack.moc"
