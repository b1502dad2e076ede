/*
 * Builds and runs the header designer: a menu bar whose captions come from resource text, a white
 * client area holding a rich-text block and a logo label, and hidden line edits holding the stored
 * layout as text. Geometry lives in twips in head_ and logo_, and each setter also places its
 * widget in pixels. The constructor runs Form_Load, which reads the layout row; the first show
 * runs Form_Activate, which applies that row, the block file and the logo picture. Menu handlers,
 * the Resize and Move dialogs and the block's edits set Flg_Changed, which mayClose turns into a
 * save prompt; saving and printing both use the captured header picture.
 */
#include "gui/invoice/InvoiceHead.h"

#include "core/invoice/HeaderBlock.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/invoice/CaptureHeader.h"
#include "gui/invoice/InvoiceHeadMove.h"
#include "gui/invoice/InvoiceHeadResize.h"
#include "gui/invoice/InvoicePrinting.h"
#include "gui/platform/CommonDialogs.h"
#include "gui/platform/DialogLook.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/PrintDialogue.h"
#include "gui/platform/ScreenFit.h"
#include "gui/platform/WindowOpeners.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace qdl {

namespace {

// Twips per screen pixel, 15, the same constant the dialogs reach through
// InvoiceHead::twipsPerPixel.
constexpr int tp = InvoiceHead::twipsPerPixel;

// Each of left, top, width and height is divided by 15 and rounded on its own: the default block
// QRect(200, 200, 8000, 2000) becomes QRect(13, 13, 533, 133).
QRect pixelsOf(const QRect &twips) {
    return QRect(qRound(twips.left() / double(tp)), qRound(twips.top() / double(tp)),
                 qRound(twips.width() / double(tp)), qRound(twips.height() / double(tp)));
}

// The action starts with empty text; Form_Load later gives it its caption, and until then only the
// object name identifies it.
QAction *entry(QMenu *menu, const char *name) {
    QAction *a = menu->addAction(QString());
    a->setObjectName(QLatin1String(name));
    return a;
}

// The menu is owned by owner but not yet placed; the caller adds it to the bar or to another menu.
QMenu *submenu(QWidget *owner, const char *name) {
    auto *m = new QMenu(owner);
    m->setObjectName(QLatin1String(name));
    return m;
}

// Offered by choosePicture, both for the logo and for pictures put into the block.
const QString pictureFilter = QStringLiteral("Pictures (*.bmp *.wmf *.gif *.jpg *.jpeg *.png)");

} // namespace

// Everything is built before Form_Load runs at the end, since Form_Load captions these menus and
// reads the row that the first activation depends on.
InvoiceHead::InvoiceHead(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("InvoiceHead"));
    setWindowTitle(productName());
    menus = new QMenuBar(this);
    menus->setObjectName(QStringLiteral("InvoiceHeadMenus"));
    T_Heading = submenu(this, "T_Heading");
    T_Save = entry(T_Heading, "T_Save");
    T_Heading->addSeparator();
    T_Print = entry(T_Heading, "T_Print");
    T_Heading->addSeparator();
    T_Exit = entry(T_Heading, "T_Exit");
    T_Logo = submenu(this, "T_Logo");
    T_InsertLg = entry(T_Logo, "T_InsertLg");
    T_DeleteLg = entry(T_Logo, "T_DeleteLg");
    // Insert, Edit and Paragraph become submenus of Identification, so only four menus reach the
    // bar below.
    T_Identification = submenu(this, "T_Identification");
    T_InsertId = submenu(this, "T_InsertId");
    T_Text = entry(T_InsertId, "T_Text");
    T_Image = entry(T_InsertId, "T_Image");
    T_Identification->addMenu(T_InsertId);
    T_Edit = submenu(this, "T_Edit");
    T_Copy = entry(T_Edit, "T_Copy");
    T_Paste = entry(T_Edit, "T_Paste");
    T_Edit->addSeparator();
    T_SelectAll = entry(T_Edit, "T_SelectAll");
    T_Identification->addMenu(T_Edit);
    T_Identification->addSeparator();
    T_Font = entry(T_Identification, "T_Font");
    T_Paragraph = submenu(this, "T_Paragraph");
    T_Left = entry(T_Paragraph, "T_Left");
    T_Center = entry(T_Paragraph, "T_Center");
    T_Right = entry(T_Paragraph, "T_Right");
    T_Identification->addMenu(T_Paragraph);
    T_Tools = submenu(this, "T_Tools");
    T_Limit = entry(T_Tools, "T_Limit");
    T_Limit->setCheckable(true);
    T_Tools->addSeparator();
    T_Resize = entry(T_Tools, "T_Resize");
    T_Move = entry(T_Tools, "T_Move");
    for (QMenu *m : {T_Heading, T_Logo, T_Identification, T_Tools})
        menus->addMenu(m);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("InvoiceHeadClient"));
    client_->setAutoFillBackground(true);
    QPalette white = client_->palette();
    white.setColor(QPalette::Window, Qt::white);
    client_->setPalette(white);
    // Integer division gives a minimum of 661 by 223 pixels.
    client_->setMinimumSize(9915 / tp, 3345 / tp);
    Head = new QTextEdit(client_);
    Head->setObjectName(QStringLiteral("Head"));
    Head->setAcceptRichText(true);
    Logo = new QLabel(client_);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setScaledContents(true);
    // These edits belong to the dialog, not to the client area, and stay hidden; Move and Resize
    // test LgPath to know whether a logo is present, and T_InsertLg_Click reads IdHeight.
    const auto hidden = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->hide();
        return e;
    };
    IdTop = hidden("IdTop");
    IdLeft = hidden("IdLeft");
    IdHeight = hidden("IdHeight");
    IdWidth = hidden("IdWidth");
    LgPath = hidden("LgPath");
    LgTop = hidden("LgTop");
    LgLeft = hidden("LgLeft");
    LgHeight = hidden("LgHeight");
    LgWidth = hidden("LgWidth");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menus);
    layout->addWidget(client_);

    connect(Head, &QTextEdit::textChanged, this, &InvoiceHead::Head_Change);
    // Every void handler is wired through this table; T_Save_Click returns bool, so it does not
    // fit the member-pointer type and is connected through the lambda below.
    const QList<std::pair<QAction *, void (InvoiceHead::*)()>> commands = {
        {T_Print, &InvoiceHead::T_Print_Click},
        {T_Exit, &InvoiceHead::T_Exit_Click},
        {T_InsertLg, &InvoiceHead::T_InsertLg_Click},
        {T_DeleteLg, &InvoiceHead::T_DeleteLg_Click},
        {T_Text, &InvoiceHead::T_Text_Click},
        {T_Image, &InvoiceHead::T_Image_Click},
        {T_Copy, &InvoiceHead::T_Copy_Click},
        {T_Paste, &InvoiceHead::T_Paste_Click},
        {T_SelectAll, &InvoiceHead::T_SelectAll_Click},
        {T_Font, &InvoiceHead::T_Font_Click},
        {T_Left, &InvoiceHead::T_Left_Click},
        {T_Center, &InvoiceHead::T_Center_Click},
        {T_Right, &InvoiceHead::T_right_Click},
        {T_Limit, &InvoiceHead::T_Limit_Click},
        {T_Resize, &InvoiceHead::T_Resize_Click},
        {T_Move, &InvoiceHead::T_Move_Click}};
    for (const auto &[action, handler] : commands)
        connect(action, &QAction::triggered, this, handler);
    connect(T_Save, &QAction::triggered, this, [this] { T_Save_Click(); });
    Form_Load();
}

InvoiceHead::~InvoiceHead() = default;

// Each caption is Res_Text of its id offset by g.Id_Lg, so entries sharing an id, such as
// T_InsertLg and T_InsertId at 395, show the same text.
void InvoiceHead::Form_Load() {
    const int lg = g.Id_Lg;
    const QList<std::pair<QObject *, int>> captions = {
        {T_Heading, 444},  {T_Save, 207},      {T_Print, 195},    {T_Exit, 171},
        {T_Logo, 459},     {T_InsertLg, 395},  {T_DeleteLg, 168}, {T_Identification, 452},
        {T_InsertId, 395}, {T_Text, 461},      {T_Image, 462},    {T_Copy, 393},
        {T_Paste, 421},    {T_SelectAll, 422}, {T_Font, 453},     {T_Paragraph, 454},
        {T_Left, 455},     {T_Center, 456},    {T_Right, 457},    {T_Tools, 215},
        {T_Limit, 470},    {T_Resize, 460},    {T_Move, 507}};
    for (const auto &[object, id] : captions) {
        // qobject_cast picks the setter: menus take a title, actions take text.
        if (auto *m = qobject_cast<QMenu *>(object))
            m->setTitle(Res_Text(id + lg));
        else if (auto *a = qobject_cast<QAction *>(object))
            a->setText(Res_Text(id + lg));
    }
    T_Edit->setTitle(QStringLiteral("&Edit"));
    // These defaults are in place before the row is read, so a window whose read fails still has a
    // framed block at 200, 200 twips and no logo.
    T_Limit->setChecked(true);
    setLimits(true);
    setHeadTwips(QRect(200, 200, 8000, 2000));
    setLogoTwips(QRect());
    // The layout, as the plan holds it (its default row stored first, at a station that writes
    // the plan). A plan that refuses it is said once: the window does not open, and shows no
    // layout as the plan's, nor saves one over a row it did not show.
    mayWrite_ = printWritesPlan(g);
    // When read_.storing is set the failure is reported as a refused write of the default row;
    // otherwise a failed status is reported as a refused read.
    read_ = readHeaderRow(g.Cnt_DB, mayWrite_);
    if (read_.storing)
        msgBoxRefusedWrite(HeaderMessage::DefaultRow, lg, MsgIcon::Critical, read_.status);
    else if (!read_.status)
        msgBoxRefusedRead(lg, read_.status);
    // Save is offered only at a station that may write and only after a successful read.
    T_Save->setEnabled(mayWrite_ && read_.status.ok());
}

// Form_Activate, mayClose and CdHeaderImage_Click all depend on this status.
bool InvoiceHead::layoutRead() const {
    return read_.status.ok();
}

// Form_Activate runs only on the first show; later shows leave the window as it stands.
void InvoiceHead::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!Flg_Activated)
        Form_Activate();
}

// The flag is set before the early return, so a failed read is not retried on later shows and the
// defaults from Form_Load stay.
void InvoiceHead::Form_Activate() {
    Flg_Activated = true;
    if (!layoutRead())
        return;
    const HeaderLayout &l = read_.layout;
    // IdHeight set here is the height T_InsertLg_Click later gives a new logo.
    IdTop->setText(QString::number(l.IdTop));
    IdLeft->setText(QString::number(l.IdLeft));
    IdHeight->setText(QString::number(l.IdHeight));
    IdWidth->setText(QString::number(l.IdWidth));
    LgPath->setText(l.LgPath);
    LgTop->setText(QString::number(l.LgTop));
    LgLeft->setText(QString::number(l.LgLeft));
    LgHeight->setText(QString::number(l.LgHeight));
    LgWidth->setText(QString::number(l.LgWidth));
    setHeadTwips(QRect(l.IdLeft, l.IdTop, l.IdWidth, l.IdHeight));
    setLogoTwips(QRect(l.LgLeft, l.LgTop, l.LgWidth, l.LgHeight));
    // A foreign block file leaves the block empty, a damaged one shows what a page can hold; the
    // file stays until a save.
    if (QFileInfo::exists(g.RtfPath))
        if (const std::optional<QString> text = headerBlockText(g.RtfPath))
            Head->setHtml(boundedHeaderHtml(*text));
    // The logo path is tried only when it is set and the file exists; otherwise the picture stays
    // null.
    QImage picture;
    if (!l.LgPath.isEmpty() && QFileInfo::exists(l.LgPath))
        picture.load(l.LgPath);
    // Without a usable picture the stored logo geometry from above still stands but no pixmap is
    // shown and Insert is offered again; returning here also avoids dividing by a zero height
    // below.
    if (picture.isNull() || picture.height() == 0) {
        setLogoState(false);
        return;
    }
    setLogoState(true);
    // A stored logo of 3000 by 1500 twips gives LgRatio 2.0; with a stored height of 0, a 300 by
    // 150 picture gives the same.
    ZPicture = picture;
    // A stored logo of no height keeps the picture's own proportions.
    LgRatio = l.LgHeight > 0 ? double(l.LgWidth) / l.LgHeight
                             : double(picture.width()) / picture.height();
    Logo->setPixmap(QPixmap::fromImage(ZPicture));
}

// Insert and Delete are offered opposite each other, so only one is enabled at a time.
void InvoiceHead::setLogoState(bool hasLogo) {
    T_InsertLg->setEnabled(!hasLogo);
    T_DeleteLg->setEnabled(hasLogo);
}

void InvoiceHead::setLimits(bool shown) {
    Head->setFrameShape(shown ? QFrame::Box : QFrame::NoFrame);
    Logo->setFrameShape(shown ? QFrame::Box : QFrame::NoFrame);
    Head->setLineWidth(1);
    Logo->setLineWidth(1);
}

// The first textChanged after construction is not counted; every later one marks the window
// changed.
void InvoiceHead::Head_Change() {
    if (!Flg_FirstChange)
        Flg_FirstChange = true;
    else
        Flg_Changed = true;
}

QRect InvoiceHead::headTwips() const {
    return head_;
}
QRect InvoiceHead::logoTwips() const {
    return logo_;
}
// head_ keeps the exact twips while the widget gets rounded pixels, so saving, printing and the
// dialogs read head_, never the widget's geometry.
void InvoiceHead::setHeadTwips(const QRect &r) {
    head_ = r;
    Head->setGeometry(pixelsOf(r));
}
void InvoiceHead::setLogoTwips(const QRect &r) {
    logo_ = r;
    Logo->setGeometry(pixelsOf(r));
}
// The frame size includes the title bar and border; a 700 by 300 pixel frame gives 10500 by 4500
// twips.
QSize InvoiceHead::designerTwips() const {
    return frameGeometry().size() * tp;
}

// Both refusals return before anything is built or written, leaving Flg_Changed as it was.
bool InvoiceHead::T_Save_Click() {
    if (!mayWrite_) {
        msgBox(997, g.Id_Lg, MsgIcon::Exclamation);
        return false;
    }
    if (LgPath->text().size() > logoPathLength) {
        msgBox(996, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, LgPath->text());
        return false;
    }
    // The layout comes from head_ and logo_, not from the hidden edits, except for the logo's
    // path.
    HeaderLayout layout;
    layout.IdTop = head_.top();
    layout.IdLeft = head_.left();
    layout.IdHeight = head_.height();
    layout.IdWidth = head_.width();
    layout.LgPath = LgPath->text();
    layout.LgTop = logo_.top();
    layout.LgLeft = logo_.left();
    layout.LgHeight = logo_.height();
    layout.LgWidth = logo_.width();
    HeaderFiles files;
    files.rtfPath = g.RtfPath;
    files.rtf = Head->toHtml().toUtf8();
    files.logoPath = g.LogoPath;
    // The captured header picture is saved as the header's picture and also kept in ZPicture.
    files.picture = CaptureHeader(*this);
    ZPicture = files.picture;
    const DbStatus st = saveHeader(g.Cnt_DB, read_, layout, files);
    // When msgBoxNotPutBack returns false, message 993 is shown instead with the reason text;
    // either way the window keeps its changes and Flg_Changed, so closing asks again.
    if (!st) {
        // "Nothing was changed" only where the former files are back.
        if (!msgBoxNotPutBack(g.Id_Lg, st))
            msgBox(993, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
                   reasonText(st, g.Id_Lg));
        return false;
    }
    // The next save checks the row against what this one wrote (saveHeader keeps it in read_).
    Flg_Changed = false;
    return true;
}

// The header is captured before the printer is chosen, so it shows the window as it was when Print
// was picked.
void InvoiceHead::T_Print_Click() {
    const QImage picture = CaptureHeader(*this);
    QPrinter printer(QPrinter::HighResolution);
    // The default printer; without one, the print box (a printer or the PDF output).
    if (!paperPrinter(this, printer))
        return;
    // With the full page, coordinates start at the paper's corner, so the picture sits at the very
    // top, at y 0.
    printer.setFullPage(true);
    printer.setDocName(productName());
    PageJob job(printer);
    if (!job.nextPage()) {
        msgBox(895, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    // Printer dots per twip, at 1440 twips to the inch: at 600 dpi about 0.417.
    const double perTwip = printer.resolution() / 1440.0;
    // Page width in twips, at 20 twips to the point: a 595-point page gives 11900.
    const double pageTwips = printer.pageLayout().fullRect(QPageLayout::Point).width() * 20;
    // The left edge that centres logo and block together: on 11900 twips with a 3000 logo and an
    // 8000 block, x is 450.
    const double x = (pageTwips - logo_.width() - head_.width()) / 2;
    // The picture at its own size: a pixel is 15 twips.
    job.painter().drawImage(
        QRectF(x * perTwip, 0, picture.width() * tp * perTwip, picture.height() * tp * perTwip),
        picture);
    job.finish();
}

// Closing goes through reject, so unsaved changes are asked about.
void InvoiceHead::T_Exit_Click() {
    reject();
}

// An empty path means the box was cancelled and a null image comes back; a file that does not
// load, or loads with no height, is reported with message 994 and still returned, so callers must
// test it.
QImage InvoiceHead::choosePicture(QString *path) {
    *path = CommonDialogs::current().openFile(this, productName(), programFolder(), pictureFilter);
    if (path->isEmpty())
        return {};
    QImage picture(*path);
    if (picture.isNull() || picture.height() == 0)
        msgBox(994, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, *path);
    return picture;
}

// A cancelled box, an unusable picture or a path longer than logoPathLength, which a save would
// also refuse, each removes the current logo.
void InvoiceHead::T_InsertLg_Click() {
    QString path;
    const QImage picture = choosePicture(&path);
    if (picture.isNull() || picture.height() == 0) {
        T_DeleteLg_Click();
        return;
    }
    if (path.size() > logoPathLength) {
        msgBox(996, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, path);
        T_DeleteLg_Click();
        return;
    }
    LgPath->setText(path);
    Logo->show();
    setLogoState(true);
    ZPicture = picture;
    LgRatio = double(picture.width()) / picture.height();
    // The logo takes IdHeight when positive, else the block's height, and keeps the picture's
    // proportions: a 400 by 200 picture at 2000 twips is 4000 wide, placed at the block's corner,
    // and the block then moves right by those 4000.
    const int height = IdHeight->text().toInt() > 0 ? IdHeight->text().toInt() : head_.height();
    setLogoTwips(QRect(head_.left(), head_.top(), qRound(height * LgRatio), height));
    Logo->setPixmap(QPixmap::fromImage(ZPicture));
    setHeadTwips(head_.translated(logo_.width(), 0));
    Flg_Changed = true;
}

// The block moves left by the logo's width before logo_ is emptied, since that width is read from
// logo_; with an empty logo the width is 0 and the block stays.
void InvoiceHead::T_DeleteLg_Click() {
    Logo->hide();
    setLogoState(false);
    setHeadTwips(head_.translated(-logo_.width(), 0));
    LgPath->clear();
    Logo->clear();
    setLogoTwips(QRect());
    LgRatio = 0;
    Flg_Changed = true;
}

// The file's text goes in at the cursor as plain text; a file headerBlockText cannot read is
// reported with message 998 and nothing is inserted.
void InvoiceHead::T_Text_Click() {
    const QString path = CommonDialogs::current().openFile(this, productName(), programFolder(),
                                                           QStringLiteral("Texts (*.txt *.rtf)"));
    if (path.isEmpty())
        return;
    const std::optional<QString> text = headerBlockText(path);
    if (!text) {
        msgBox(998, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, path);
        return;
    }
    Head->textCursor().insertText(*text);
    Flg_Changed = true;
}

// Only a null picture stops here; choosePicture has already reported it.
void InvoiceHead::T_Image_Click() {
    QString path;
    const QImage picture = choosePicture(&path);
    if (picture.isNull())
        return;
    // The picture is stored in the document under its file URL and the inserted image refers to
    // that name, so the block shows it without reading the file again.
    const QUrl name = QUrl::fromLocalFile(path);
    Head->document()->addResource(QTextDocument::ImageResource, name, picture);
    Head->textCursor().insertImage(name.toString());
    Flg_Changed = true;
}

// Copy marks the window changed as well, though the block's content is not altered.
void InvoiceHead::T_Copy_Click() {
    Head->copy();
    Flg_Changed = true;
}

void InvoiceHead::T_Paste_Click() {
    Head->paste();
    Flg_Changed = true;
}

// Selecting alone does not mark the window changed.
void InvoiceHead::T_SelectAll_Click() {
    Head->selectAll();
}

// Cancelling the font box changes nothing; cancelling the colour box after it applies the font
// alone. The merge sets only these properties, on the selection or at the cursor.
void InvoiceHead::T_Font_Click() {
    const QTextCharFormat current = Head->currentCharFormat();
    const std::optional<QFont> font = CommonDialogs::current().font(this, current.font());
    if (!font)
        return;
    QTextCharFormat format;
    format.setFont(*font);
    // The colour comes with the font, in the colour box that follows it.
    if (const std::optional<QColor> colour =
            CommonDialogs::current().color(this, current.foreground().color()))
        format.setForeground(*colour);
    Head->mergeCurrentCharFormat(format);
}

void InvoiceHead::T_Left_Click() {
    Head->setAlignment(Qt::AlignLeft);
    Flg_Changed = true;
}

void InvoiceHead::T_Center_Click() {
    Head->setAlignment(Qt::AlignHCenter);
    Flg_Changed = true;
}

void InvoiceHead::T_right_Click() {
    Head->setAlignment(Qt::AlignRight);
    Flg_Changed = true;
}

// T_Limit is checkable, so its state after the click decides whether the frames show.
void InvoiceHead::T_Limit_Click() {
    setLimits(T_Limit->isChecked());
}

void InvoiceHead::placeDialog(QDialog &dialog) {
    // Its size is fixed before it is placed: the one it shows in.
    makeFixedBox(dialog);
    dialog.adjustSize();
    placeAboveOwner(dialog, *this);
}

// The dialog edits the geometry live through the twips setters; the window is marked changed when
// it closes, whether or not a value moved.
void InvoiceHead::T_Resize_Click() {
    InvoiceHeadResize dialog(g, *this);
    placeDialog(dialog);
    runModal(dialog);
    Flg_Changed = true;
}

// As with Resize, closing the dialog marks the window changed even when nothing moved.
void InvoiceHead::T_Move_Click() {
    InvoiceHeadMove dialog(g, *this);
    placeDialog(dialog);
    runModal(dialog);
    Flg_Changed = true;
}

// Yes closes only if the save succeeds; No closes without saving; Cancel, the default answer,
// keeps the window open.
bool InvoiceHead::mayClose() {
    // Without the stored layout there is nothing to save the changes over.
    if (!Flg_Changed || !layoutRead())
        return true;
    switch (msgBox(419, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::Cancel)) {
    case MsgAnswer::Yes:
        return T_Save_Click();
    case MsgAnswer::No:
        return true;
    default:
        return false;
    }
}

// Exit and any other reject, such as the Escape key, pass through mayClose; when it returns false
// the dialog stays open.
void InvoiceHead::reject() {
    if (mayClose())
        QDialog::reject();
}

// The window reads the row as it is built; when that fails, Form_Load has already shown the
// message and the window is never shown.
void InvoiceHead::CdHeaderImage_Click(OpenerContext &c) {
    InvoiceHead window(c.g, c.window);
    if (!window.layoutRead())
        return;
    window.setSizeGripEnabled(true);
    runModal(window);
}

} // namespace qdl
