#include "gui/finance/InvoiceControl.h"

#include "core/finance/RegisterAmounts.h"
#include "core/finance/RegisterPrintout.h"
#include "core/platform/BusyPointer.h"
#include "core/platform/Clock.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/IniDates.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/bookings/DatePickers.h"
#include "gui/finance/InvoiceEditorLink.h"
#include "gui/finance/RegisterGrid.h"
#include "gui/finance/RegisterOpening.h"
#include "gui/platform/FirstActivation.h"
#include "gui/platform/WindowOpeners.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace qdl {

namespace {

const QStringList sortKeys{QStringLiteral("Rm"), QStringLiteral("Nb"), QStringLiteral("Nm"),
                           QStringLiteral("Lv"), QStringLiteral("Tt")};

// The system's short date with its year in four digits.
QString periodFormat() {
    QString format = SystemInfo::current().regional().shortDateFormat;
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

// The titles of the grid in a posted mode or not, and the colour of the total (red for the
// invoices posted as unpaid).
void showTitles(RegisterGrid &grid, QLineEdit &total, bool posted, bool unpaidOnly, int lg) {
    grid.lines().setTitles({Res_Text(334 + lg), Res_Text((posted ? 508 : 701) + lg),
                            Res_Text(276 + lg), Res_Text((posted ? 607 : 608) + lg),
                            Res_Text((posted ? 624 : 606) + lg)});
    total.setStyleSheet(unpaidOnly ? QStringLiteral("color: white; background: #ff0000;")
                                   : QStringLiteral("color: white; background: #000080;"));
}

QFrame *separator(QWidget *parent, const char *name) {
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

InvoiceControl::InvoiceControl(OpenerContext &c)
    : RegisterWindow(c, QStringLiteral("InvoiceControl")) {
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto option = [this](const char *name) {
        auto *o = new QRadioButton(this);
        o->setObjectName(QLatin1String(name));
        return o;
    };
    auto box = [this](const char *name, Qt::Alignment alignment) {
        auto *t = new QLineEdit(this);
        t->setObjectName(QLatin1String(name));
        t->setReadOnly(true);
        t->setAlignment(alignment);
        return t;
    };
    frSelect = new QGroupBox(this);
    frSelect->setObjectName(QStringLiteral("frSelect"));
    lblPending = label("lblPending");
    optPdCs = option("optPdCs");
    optPdIv = option("optPdIv");
    Line1 = separator(this, "Line1");
    optAll = option("optAll");
    optPtCs = option("optPtCs");
    optPtIv = option("optPtIv");
    Line2 = separator(this, "Line2");
    chkUnPaid = new QCheckBox(this);
    chkUnPaid->setObjectName(QStringLiteral("chkUnPaid"));
    auto *select = new QVBoxLayout(frSelect);
    for (QWidget *w : std::initializer_list<QWidget *>{lblPending, optPdCs, optPdIv, Line1, optAll,
                                                       optPtCs, optPtIv, Line2, chkUnPaid})
        select->addWidget(w);
    lblHowMany = label("lblHowMany");
    txtHowMany = box("txtHowMany", Qt::AlignCenter);
    txtTotal = box("txtTotal", Qt::AlignRight | Qt::AlignVCenter);
    lblBeginPeriod = label("lblBeginPeriod");
    DtPeriod = box("DtPeriod", Qt::AlignCenter);
    DtPeriod->installEventFilter(this);
    lblOpenCalendar = label("lblOpenCalendar");
    lblOpenCalendar->setWordWrap(true);
    lblTip = label("lblTip");
    cdOpenOne = button("cdOpenOne", 630);
    cdOpen = button("cdOpen", 619);
    cdPrint = button("cdPrint", 195);
    CdExit = button("CdExit", 171);

    auto *side = new QVBoxLayout;
    side->addWidget(frSelect);
    side->addWidget(lblHowMany);
    side->addWidget(txtHowMany);
    side->addWidget(txtTotal);
    side->addSpacing(8);
    side->addWidget(lblBeginPeriod);
    side->addWidget(DtPeriod);
    side->addWidget(lblOpenCalendar);
    side->addStretch(1);
    side->addWidget(lblTip);
    for (QPushButton *b : {cdOpenOne, cdOpen, cdPrint, CdExit})
        side->addWidget(b);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(lstInvoice, 1);
    layout->addLayout(side);

    connect(optPdCs, &QRadioButton::clicked, this, [this] {
        if (planOpenForUpdate())
            optPdCs_Click();
    });
    connect(optPdIv, &QRadioButton::clicked, this, [this] {
        if (planOpenForUpdate())
            optPdIv_Click();
    });
    connect(optPtCs, &QRadioButton::clicked, this, [this] {
        if (planOpenForUpdate())
            optPtCs_Click();
    });
    connect(optPtIv, &QRadioButton::clicked, this, [this] {
        if (planOpenForUpdate())
            optPtIv_Click();
    });
    connect(optAll, &QRadioButton::clicked, this, [this] {
        if (planOpenForUpdate())
            optAll_Click();
    });
    connect(chkUnPaid, &QCheckBox::clicked, this, &InvoiceControl::chkUnPaid_Click);
    connect(cdOpenOne, &QPushButton::clicked, this, &InvoiceControl::cdOpenOne_Click);
    connect(cdOpen, &QPushButton::clicked, this, [this] { cdOpen_Click(); });
    connect(cdPrint, &QPushButton::clicked, this, &InvoiceControl::cdPrint_Click);
    connect(CdExit, &QPushButton::clicked, this, [this] { CdExit_Click(); });
    connect(lstInvoice, &RegisterGrid::titlePressed, this, &InvoiceControl::titlePressed);
    resize(780, 560);
    // The first reads wait until the register is on screen with the keyboard: a refusal is said
    // over it, and the keyboard comes back to it.
    runFirstActivation(*this, [this] {
        firstActivationRun_ = true;
        Form_Activate();
    });
}

void InvoiceControl::M_InvoicePeriod_Click(OpenerContext &c) {
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("InvoiceControl") && w->isVisible()) {
            w->raise();
            w->activateWindow();
            return;
        }
    }
    if (!c.g.DB_Open)
        return;
    auto *window = new InvoiceControl(c);
    window->Form_Load();
    window->show();
}

void InvoiceControl::Form_Load() {
    const int lg = g.Id_Lg;
    lblPending->setText(Res_Text(646 + lg));
    optPdCs->setText(Res_Text(625 + lg));
    optPdIv->setText(Res_Text(631 + lg));
    optAll->setText(Res_Text(643 + lg));
    optPtCs->setText(Res_Text(633 + lg));
    optPtIv->setText(Res_Text(635 + lg));
    chkUnPaid->setText(Res_Text(838 + lg));
    lblHowMany->setText(Res_Text(743 + lg));
    lblBeginPeriod->setText(Res_Text(637 + lg));
    lblOpenCalendar->setText(Res_Text(638 + lg));
    lblTip->setText(Res_Text(692 + lg));
    readDecimalCount();
    period_ = g.BgAcPeriod;
    if (!period_.isValid()) {
        msgBox(922, lg, MsgIcon::Exclamation);
        period_ = today();
    }
    showPeriod();
    CurRow = CurTopRow = 1;
    InvoiceRegisterMode = QStringLiteral("PdIv");
    InvoiceRegisterSort = QStringLiteral("Lv");
    optPdIv->setChecked(true);
}

void InvoiceControl::showPeriod() {
    DtPeriod->setText(period_.toString(periodFormat()));
}

void InvoiceControl::Form_Activate() {
    if (activating_ || !planOpenForUpdate())
        return;
    const QScopedValueRollback<bool> once(activating_, true);
    ++activationsRun_;
    // The begin of the accounting period as the options hold it now (they may have moved it
    // since the last activation): the work table, the lists, the shown date and the print agree.
    if (g.BgAcPeriod.isValid() && g.BgAcPeriod != period_) {
        period_ = g.BgAcPeriod;
        showPeriod();
    }
    // Mode "All" rebuilds the work table in its own handler. A plan that refuses the rebuild
    // is not read further: one message.
    if (InvoiceRegisterMode != QLatin1String("All") && !rebuildWorkTable())
        return;
    if (Flg_InvNbChanged)
        Flg_InvNbChanged = false;
    else
        Flg_KeepPosition = true;
    loadMode(InvoiceRegisterMode, Reading::Afresh);
    Flg_KeepPosition = false;
}

bool InvoiceControl::rebuildWorkTable() {
    const DbStatus st = FillInvoiceAll(*g.Cat_DB, period_);
    workTableDue_ = !st.ok();
    if (st)
        return true;
    listNotRead(st);
    return false;
}

QRadioButton *InvoiceControl::optionOf(const QString &mode) const {
    if (mode == QLatin1String("PdCs"))
        return optPdCs;
    if (mode == QLatin1String("PtCs"))
        return optPtCs;
    if (mode == QLatin1String("PtIv"))
        return optPtIv;
    if (mode == QLatin1String("All"))
        return optAll;
    return optPdIv;
}

InvoiceControl::ListAsked InvoiceControl::asked() const {
    ListAsked list{InvoiceRegisterMode, InvoiceRegisterSort, false, QDate()};
    if (isPostedMode(InvoiceRegisterMode)) {
        list.unpaidOnly = chkUnPaid->isChecked();
        list.period = period_;
    }
    return list;
}

bool InvoiceControl::loadMode(const QString &mode, Reading reading) {
    InvoiceRegisterMode = mode;
    Flg_CashSaleMode = isCashSaleMode(mode);
    optionOf(mode)->setChecked(true);
    if (!Flg_KeepPosition)
        CurRow = CurTopRow = 1;
    if (reading == Reading::None) {
        keepOrShowNothing();
        return false;
    }
    // Mode "All" lists the work table, rebuilt first.
    if (mode == QLatin1String("All"))
        workTableDue_ = true;
    return FillList();
}

bool InvoiceControl::FillList() {
    // Mode "All" lists the work table: not read when the plan refused the rebuild it is due.
    if (InvoiceRegisterMode == QLatin1String("All") && workTableDue_ && !rebuildWorkTable())
        return false;
    const BusyScope busy;
    QList<RegisterRecord> records;
    const DbStatus st = readRegisterSource(
        *g.Cat_DB, registerSource(InvoiceRegisterMode, InvoiceRegisterSort), period_, &records);
    if (!st) {
        listNotRead(st);
        return false;
    }
    showLines(records);
    return true;
}

void InvoiceControl::showLines(const QList<RegisterRecord> &records) {
    const bool posted = isPostedMode(InvoiceRegisterMode);
    const bool unpaidOnly = posted && chkUnPaid->isChecked();
    showTitles(*lstInvoice, *txtTotal, posted, unpaidOnly, g.Id_Lg);
    linesWritten.clear();
    std::optional<int> excluded;
    if (posted)
        excluded = unpaidOnly ? 0 : 1;
    const QList<RegisterLine> lines =
        registerLines(records, lineFormat(Flg_CashSaleMode, excluded));
    txtHowMany->setText(QString::number(invoiceCount(registerLines(records, {}))));
    txtTotal->setText(
        SetTotalDecimal(CumulTotal(lines), DecimalCount, SystemInfo::current().regional()));
    lstInvoice->lines().setLines(lines);
    shownRecords_ = records;
    shownList_ = asked();
    restorePosition();
}

void InvoiceControl::showNothingRead() {
    const bool posted = isPostedMode(InvoiceRegisterMode);
    showTitles(*lstInvoice, *txtTotal, posted, posted && chkUnPaid->isChecked(), g.Id_Lg);
    linesWritten.clear();
    // No count and no total of invoices the plan did not give.
    txtHowMany->clear();
    txtTotal->clear();
    lstInvoice->lines().setLines({});
    shownRecords_.clear();
    shownList_.reset();
    restorePosition();
}

void InvoiceControl::keepOrShowNothing() {
    // Lines kept go on following the writes of the editors opened from them.
    if (shownList_ != asked())
        showNothingRead();
}

void InvoiceControl::listNotRead(const DbStatus &status) {
    keepOrShowNothing();
    reportFailure(status);
}

void InvoiceControl::chkUnPaid_Click() {
    if (planOpenForUpdate())
        FillList();
}

void InvoiceControl::titlePressed(int column) {
    if (!planOpenForUpdate())
        return;
    if (column == ColResource && Flg_CashSaleMode)
        return;
    InvoiceRegisterSort = sortKeys.value(column, QStringLiteral("Tt"));
    FillList();
}

void InvoiceControl::DtPeriod_DblClick() {
    if (!planOpenForUpdate())
        return;
    savePosition();
    const std::optional<QDate> picked = pickDate(g, period_, {QDate(), today()}, this);
    const QDate chosen = picked ? *picked : period_;
    if (Ini_Write(QStringLiteral("Company"), QStringLiteral("BeginPeriod"), toIniDate(chosen),
                  g.PathIni)) {
        period_ = chosen;
        g.BgAcPeriod = chosen;
    } else {
        msgBox(920, g.Id_Lg, MsgIcon::Critical);
    }
    showPeriod();
    Form_Activate();
}

void InvoiceControl::cdOpenOne_Click() {
    if (!planOpenForUpdate())
        return;
    savePosition();
    if (editorAlreadyOpen(c))
        return;
    const int activationsBefore = activationsRun_;
    InvoiceEditorLink::current().cashSale(c);
    // The cash sale belongs to the main window, which comes forward when it closes: the register
    // reads its list once, by the activation that brings it back (which may have come already),
    // or here when it never lost the keyboard.
    if (activationsRun_ != activationsBefore)
        return;
    if (isActiveWindow()) {
        Form_Activate();
        return;
    }
    raise();
    activateWindow();
}

void InvoiceControl::cdPrint_Click() {
    if (!planOpenForUpdate())
        return;
    const QString savedMode = InvoiceRegisterMode;
    savePosition();
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrinter(printer))
        return;
    const int lg = g.Id_Lg;
    QList<RegisterSection> sections;
    if (g.Is_It_Selection) {
        // The list as shown: read first when the lines shown are not the list asked (the plan
        // refused it), never printed empty for a list not read.
        if (shownList_ != asked() && !FillList())
            return;
        RegisterSection s = registerSectionTexts(InvoiceRegisterMode, false, lg);
        for (const RegisterLine &line : lstInvoice->lines().lines())
            s.rows << printedRowOf(line);
        s.total = txtTotal->text();
        sections << s;
    } else {
        for (const QString &mode : {QStringLiteral("PdCs"), QStringLiteral("PdIv"),
                                    QStringLiteral("PtCs"), QStringLiteral("PtIv")}) {
            // Each section printed as the list shows it; a plan that refuses one is not read
            // further: one message, and the register back on its mode shows no line (unless the
            // refused list was its own, kept as it was).
            if (!loadMode(mode, Reading::Afresh)) {
                loadMode(savedMode, Reading::None);
                return;
            }
            RegisterSection s = registerSectionTexts(mode, true, lg);
            const QList<RegisterRecord> &records = shownRecords_;
            const RegisterFormat format = lineFormat(isCashSaleMode(mode), std::nullopt);
            for (const RegisterRecord &record : records)
                s.rows << allRangeRowOf(record, format);
            // The foot adds the rows printed above it, each invoice once.
            if (!records.isEmpty())
                s.total = SetTotalDecimal(CumulTotal(registerLines(records, format)), DecimalCount,
                                          format.regional);
            sections << s;
        }
    }
    printOut(printer, registerPrintout(longDate(period_), longDate(today()), sections, lg));
    loadMode(savedMode, Reading::Afresh);
}

void InvoiceControl::changeEvent(QEvent *event) {
    RegisterWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        // A message box, or a window of its own that this window reloads after itself, does
        // not make the return an activation.
        QWidget *to = QApplication::activeWindow();
        skipActivation_ = to && (qobject_cast<QMessageBox *>(to) ||
                                 (qobject_cast<QDialog *>(to) && to->parentWidget() == this));
        return;
    }
    // The first activation runs on its own once the window is on screen (the constructor).
    if (!firstActivationRun_ || std::exchange(skipActivation_, false))
        return;
    Form_Activate();
}

bool InvoiceControl::eventFilter(QObject *watched, QEvent *event) {
    if (watched == DtPeriod && event->type() == QEvent::MouseButtonDblClick) {
        DtPeriod_DblClick();
        return true;
    }
    return RegisterWindow::eventFilter(watched, event);
}

} // namespace qdl
