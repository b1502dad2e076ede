/*
 * Is the resource editor dialog. The constructor builds the name box, six clickable category
 * labels, an info text and OK and Cancel, then Form_Load fills them from the global state. Every
 * result goes back through Global_State: OK stores the typed name in Res_L, or the deletion's
 * answer, and sets Flg_OkCl. A category click stores its index in NewColor_L, and Cancel clears
 * Flg_OkCl. QLabel has no click signal, so the dialog filters the labels' mouse releases. The name
 * is checked while it is typed by NameValidator and again at OK.
 */
#include "gui/board/Resource.h"

#include "core/board/ResourceRows.h"
#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/bookings/BookingLooks.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace qdl {

namespace {

// Refuses a text longer than the name column, typed or pasted, whole: nothing is cut.
class NameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid rather than Intermediate makes QLineEdit reject the edit outright, so a paste that
    // would make the name too long leaves the text as it was.
    State validate(QString &input, int &) const override {
        return resourceNameFits(input) ? Acceptable : Invalid;
    }
};

} // namespace

Resource::Resource(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("Resource"));
    setWindowTitle(productName());

    Fr335 = new QGroupBox(this);
    Fr335->setObjectName(QStringLiteral("Fr335"));
    Res_Modif = new QLineEdit(Fr335);
    Res_Modif->setObjectName(QStringLiteral("Res_Modif"));
    Res_Modif->setValidator(new NameValidator(Res_Modif));
    Lab337 = new QLabel(this);
    Lab337->setObjectName(QStringLiteral("Lab337"));
    Lab337->setWordWrap(true);
    frmCategory = new QGroupBox(this);
    frmCategory->setObjectName(QStringLiteral("frmCategory"));
    auto *categories = new QVBoxLayout(frmCategory);
    // Six labels, indexed 0 to 5; InitCategory reads Category_Name and Category_Color at the same
    // indices.
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(frmCategory);
        label->setObjectName(QStringLiteral("Category"));
        label->setProperty("Index", i);
        label->setAutoFillBackground(true);
        label->setMinimumHeight(20);
        label->setCursor(Qt::PointingHandCursor);
        // Clicks on the label reach Category_Click through eventFilter, on the mouse release.
        label->installEventFilter(this);
        categories->addWidget(label);
        Category.append(label);
    }
    lbInfo = new QLabel(this);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    lbInfo->setWordWrap(true);
    OK = new QPushButton(this);
    OK->setObjectName(QStringLiteral("OK"));
    Cancel = new QPushButton(this);
    Cancel->setObjectName(QStringLiteral("Cancel"));

    auto *nameBox = new QVBoxLayout(Fr335);
    nameBox->addWidget(Res_Modif);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Cancel);
    buttons->addWidget(OK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Fr335);
    layout->addWidget(Lab337);
    layout->addWidget(frmCategory);
    layout->addWidget(lbInfo);
    layout->addLayout(buttons);
    setTabOrder(Res_Modif, Cancel);
    setTabOrder(Cancel, OK);

    // Return in the name box goes through Res_Modif_KeyPress(13) to the same OK_Click as the
    // button.
    connect(Res_Modif, &QLineEdit::returnPressed, this, [this] { Res_Modif_KeyPress(13); });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });

    Form_Load();
}

void Resource::Form_Load() {
    const int lg = g.Id_Lg;
    Fr335->setTitle(Res_Text(335 + lg));
    Lab337->setText(Res_Text(337 + lg));
    frmCategory->setTitle(Res_Text(540 + lg));
    lbInfo->setText(Res_Text(600 + lg));
    Cancel->setText(Res_Text(160 + lg));
    // The OK caption follows the function: one text for "A", one for "M", and a third for any
    // other value.
    if (g.ResourceFunction == QLatin1String("A"))
        OK->setText(Res_Text(151 + lg));
    else if (g.ResourceFunction == QLatin1String("M"))
        OK->setText(Res_Text(391 + lg));
    else
        OK->setText(Res_Text(168 + lg));
    // A deletion shows the name read-only; OK still checks it.
    Res_Modif->setReadOnly(g.ResourceFunction == QLatin1String("D"));
    // Flg_OkCl starts false, so a window closed any way other than OK reports no change.
    g.Flg_OkCl = false;
    InitCategory();
    Res_Modif->setText(g.Res_L);
    // The name box takes its colours after InitCategory, because it copies the palette the
    // category label was just given.
    paintNameBox(g.Color_L);
    selectName();
}

void Resource::InitCategory() {
    for (int i = 0; i < Category.size(); ++i) {
        Category[i]->setText(g.Category_Name[i]);
        paintControl(Category[i], g.Category_Color[i], categoryTextColor(g, i));
    }
}

void Resource::paintNameBox(int category) {
    // A category outside the six (a booking colour left in Color_L) keeps the box's colours.
    if (category < 0 || category >= Category.size())
        return;
    const QPalette from = Category[category]->palette();
    QPalette p = Res_Modif->palette();
    // The label's background becomes the box's base colour and the label's text colour the box's
    // text.
    p.setColor(QPalette::Base, from.color(QPalette::Window));
    p.setColor(QPalette::Text, from.color(QPalette::WindowText));
    Res_Modif->setPalette(p);
}

void Resource::selectName() {
    // The name is selected from the start to its end, so that typing replaces it.
    Res_Modif->setFocus();
    Res_Modif->setCursorPosition(0);
    Res_Modif->cursorForward(true, int(Res_Modif->text().size()));
}

void Resource::Res_Modif_KeyPress(int KeyAscii) {
    if (KeyAscii == 13)
        OK_Click();
}

void Resource::Category_Click(int Index) {
    // NewColor_L keeps the category picked; the row selection sets it to -1, meaning none was
    // picked yet.
    g.NewColor_L = Index;
    paintNameBox(Index);
}

void Resource::OK_Click() {
    const QString typed = Res_Modif->text();
    // The validator already refuses a name that is too long as it is typed; an empty name needs
    // its own message here. On either fault the box goes back to Res_L and is selected again.
    if (typed.isEmpty() || !resourceNameFits(typed)) {
        if (typed.isEmpty())
            msgBox(354, g.Id_Lg, MsgIcon::Critical);
        else
            msgBox(940, g.Id_Lg, MsgIcon::Critical);
        Res_Modif->setText(g.Res_L);
        selectName();
        return;
    }
    // A deletion asks once more; Flg_OkCl is true for any answer but No.
    if (g.ResourceFunction == QLatin1String("D")) {
        g.Flg_OkCl = msgBox(259, g.Id_Lg, MsgIcon::Critical, MsgButtons::YesNo, MsgAnswer::No) !=
                     MsgAnswer::No;
    } else {
        // Only add and modify write the typed name back; a deletion leaves Res_L as the row's
        // name.
        g.Res_L = typed;
        g.Flg_OkCl = true;
    }
    accept();
}

void Resource::Cancel_Click() {
    g.Flg_OkCl = false;
    reject();
}

bool Resource::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // A watched object that is not a label casts to null and gives -1, so only the category
        // labels are taken; returning true consumes the release.
        const int index = Category.indexOf(qobject_cast<QLabel *>(watched));
        if (index >= 0) {
            Category_Click(index);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace qdl
