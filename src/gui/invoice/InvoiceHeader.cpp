/*
 * Builds and runs the text header editor: seven line fields, each with a size field and a bold box
 * beside it, two alignment buttons, a border box, and Save and Exit buttons. The constructor lays
 * out the widgets, connects each control's signal to its handler by row index, and then calls
 * Form_Load, which fills in the captions and the values read from the options file. The handlers
 * update the preview font or alignment of their line and set Flg_Changed, but not while
 * Flg_Loading is set. Save collects every control into one TextHeaderForm and writes it, and every
 * way of closing goes through mayClose.
 */
#include "gui/invoice/InvoiceHeader.h"

#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/OneLineFields.h"
#include "gui/platform/WindowOpeners.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qdl {

namespace {

// Creates a W owned by `parent`, so Qt deletes it along with the dialog, and gives it its object
// name.
template <typename W> W *named(QWidget *parent, const QString &name) {
    auto *w = new W(parent);
    w->setObjectName(name);
    return w;
}

// For example, indexed("IdTb", 3) gives "IdTb(3)", the object name of the fourth entry of that
// array.
QString indexed(const char *name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

} // namespace

InvoiceHeader::InvoiceHeader(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("InvoiceHeader"));
    setWindowTitle(productName());
    LblHeader = named<QLabel>(this, QStringLiteral("LblHeader"));
    LblFooter = named<QLabel>(this, QStringLiteral("LblFooter"));
    for (QLabel *l : {LblHeader, LblFooter}) {
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    FrSize = named<QGroupBox>(this, QStringLiteral("FrSize"));
    FrBold = named<QGroupBox>(this, QStringLiteral("FrBold"));
    FrAlign = named<QGroupBox>(this, QStringLiteral("FrAlign"));
    auto *lines = new QGridLayout;
    auto *sizes = new QGridLayout(FrSize);
    auto *bolds = new QGridLayout(FrBold);
    lines->addWidget(LblHeader, 0, 0);
    for (int i = 0; i < 7; ++i) {
        // The footer line stands under its own heading.
        const int row = i < 6 ? i + 1 : 8;
        IdTb[i] = named<QLineEdit>(this, indexed("IdTb", i));
        IdTb[i]->setFont(QFont(QStringLiteral("Arial"), 12));
        IdTb[i]->setMinimumWidth(420);
        lines->addWidget(IdTb[i], row, 0);
        // The size and bold grids use the same row numbers as the line grid, so each control stays
        // level with its line field.
        Size[i] = named<QLineEdit>(FrSize, indexed("Size", i));
        Size[i]->setFixedWidth(40);
        sizes->addWidget(Size[i], row, 0);
        Bold[i] = named<QCheckBox>(FrBold, indexed("Bold", i));
        bolds->addWidget(Bold[i], row, 0);
        // `i` is captured by value, so each handler receives the index of its own row.
        connect(IdTb[i], &QLineEdit::textChanged, this, [this, i] { IdTb_Change(i); });
        connect(Size[i], &QLineEdit::textChanged, this, [this, i] { Size_Change(i); });
        connect(Bold[i], &QCheckBox::toggled, this, [this, i] { Bold_Click(i); });
    }
    lines->addWidget(LblFooter, 7, 0);
    // Rows 0 and 7 of these grids hold no widget. Giving them the heights of the two labels keeps
    // the other rows level with the line fields.
    for (QGridLayout *grid : {sizes, bolds}) {
        grid->setRowMinimumHeight(0, LblHeader->sizeHint().height());
        grid->setRowMinimumHeight(7, LblFooter->sizeHint().height());
    }
    auto *align = new QVBoxLayout(FrAlign);
    for (int i = 0; i < 2; ++i) {
        Align[i] = named<QRadioButton>(FrAlign, indexed("Align", i));
        align->addWidget(Align[i]);
        connect(Align[i], &QRadioButton::clicked, this, [this, i] { Align_Click(i); });
    }
    CkBorder = named<QCheckBox>(this, QStringLiteral("CkBorder"));
    CdSave = named<QPushButton>(this, QStringLiteral("CdSave"));
    CdExit = named<QPushButton>(this, QStringLiteral("CdExit"));
    connect(CkBorder, &QCheckBox::toggled, this, &InvoiceHeader::CkBorder_Click);
    connect(CdSave, &QPushButton::clicked, this, &InvoiceHeader::CdSave_Click);
    connect(CdExit, &QPushButton::clicked, this, &InvoiceHeader::CdExit_Click);

    auto *top = new QHBoxLayout;
    top->addLayout(lines, 1);
    top->addWidget(FrSize);
    top->addWidget(FrBold);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(FrAlign);
    bottom->addWidget(CkBorder);
    bottom->addStretch();
    bottom->addWidget(CdSave);
    bottom->addWidget(CdExit);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(bottom);
    keepFieldsOnOneLine(this);
    // Runs only after every widget exists, because it sets the text or state of each of them.
    Form_Load();
}

void InvoiceHeader::Form_Load() {
    const int lg = g.Id_Lg;
    // Each caption is Res_Text of a base number offset by the language index g.Id_Lg.
    LblHeader->setText(Res_Text(472 + lg));
    LblFooter->setText(Res_Text(468 + lg));
    FrSize->setTitle(Res_Text(486 + lg));
    FrBold->setTitle(Res_Text(481 + lg));
    FrAlign->setTitle(Res_Text(482 + lg));
    Align[0]->setText(Res_Text(455 + lg));
    Align[1]->setText(Res_Text(456 + lg));
    CkBorder->setText(Res_Text(159 + lg));
    CdSave->setText(Res_Text(207 + lg));
    CdExit->setText(Res_Text(171 + lg));

    // setText and setChecked below emit the signals connected in the constructor. While this flag
    // is set, the handlers ignore them, so loading does not count as an edit.
    Flg_Loading = true;
    const TextHeaderForm form = textHeaderFormOf(IniFile(g.PathIni));
    // A stored `left` checks the first radio button; otherwise the second one is checked.
    Align[form.left ? 0 : 1]->setChecked(true);
    for (int i = 0; i < 7; ++i) {
        IdTb[i]->setText(form.lines[i]);
        Size[i]->setText(form.sizes[i]);
        QFont f = IdTb[i]->font();
        f.setPointSize(previewSize(form.sizes[i]));
        f.setBold(form.bold[i]);
        IdTb[i]->setFont(f);
        Bold[i]->setChecked(form.bold[i]);
    }
    // At load, all seven fields take the stored alignment, the footer field included.
    alignPreview(7, form.left);
    CkBorder->setChecked(form.border);
    Flg_Loading = false;
    // Cleared last, after the loading signals have been handled.
    Flg_Changed = false;
}

// Aligns the first `lines` fields: left when `left` is true, centred otherwise.
void InvoiceHeader::alignPreview(int lines, bool left) {
    for (int i = 0; i < lines; ++i)
        IdTb[i]->setAlignment(left ? Qt::AlignLeft : Qt::AlignHCenter);
}

void InvoiceHeader::IdTb_Change(int) {
    if (!Flg_Loading)
        Flg_Changed = true;
}

// Only a text that editedSize returns unchanged reaches the preview. A rejected text changes
// nothing, and a rewritten one is put back into the box so the nested call handles it.
void InvoiceHeader::Size_Change(int Index) {
    if (Flg_Loading)
        return;
    QLineEdit *box = Size[Index];
    const std::optional<QString> size = editedSize(box->text());
    if (!size)
        return;
    if (*size != box->text()) {
        box->setText(*size); // runs this handler again for the new text
        return;
    }
    QFont f = IdTb[Index]->font();
    f.setPointSize(previewSize(*size));
    IdTb[Index]->setFont(f);
    Flg_Changed = true;
}

// Applies the box's state to the preview weight of its line only.
void InvoiceHeader::Bold_Click(int Index) {
    if (Flg_Loading)
        return;
    QFont f = IdTb[Index]->font();
    f.setBold(Bold[Index]->isChecked());
    IdTb[Index]->setFont(f);
    Flg_Changed = true;
}

void InvoiceHeader::Align_Click(int) {
    if (Flg_Loading)
        return;
    // The footer line keeps its alignment: it prints centred whatever the choice.
    alignPreview(6, Align[0]->isChecked());
    Flg_Changed = true;
}

void InvoiceHeader::CkBorder_Click() {
    if (!Flg_Loading)
        Flg_Changed = true;
}

bool InvoiceHeader::CdSave_Click() {
    // Every control is read into one form, so a save writes all seven lines, the alignment and the
    // border together.
    TextHeaderForm form;
    for (int i = 0; i < 7; ++i) {
        form.lines[i] = IdTb[i]->text();
        form.sizes[i] = Size[i]->text();
        form.bold[i] = Bold[i]->isChecked();
    }
    form.left = Align[0]->isChecked();
    form.border = CkBorder->isChecked();
    if (!saveTextHeader(g.PathIni, form)) {
        // On failure, Flg_Changed stays set, so closing still asks about the unsaved edits.
        msgBox(993, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, g.PathIni);
        return false;
    }
    Flg_Changed = false;
    return true;
}

// Yes closes only if the save succeeds. No closes and drops the edits. Cancel, which is also the
// answer when the box is dismissed, keeps the window open.
bool InvoiceHeader::mayClose() {
    if (!Flg_Changed)
        return true;
    switch (msgBox(464, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::Cancel)) {
    case MsgAnswer::Yes:
        return CdSave_Click();
    case MsgAnswer::No:
        return true;
    default:
        return false;
    }
}

void InvoiceHeader::CdExit_Click() {
    // Goes through reject so that Exit asks the same question as the title bar and Escape.
    reject();
}

// Exit, the title bar and Escape all come here: unsaved edits are asked about first.
void InvoiceHeader::reject() {
    if (mayClose())
        QDialog::reject();
}

void InvoiceHeader::CdHeaderText_Click(OpenerContext &c) {
    // The editor is made a child of the context's window and run modally; it is destroyed when
    // this function returns.
    InvoiceHeader window(c.g, c.window);
    runModal(window);
}

} // namespace qdl
