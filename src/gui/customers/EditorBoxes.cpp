/*
 * Builds the labels, buttons and text boxes of the entry editors, each with its object name, and
 * checks a name, e-mail or remark before it is written. Each check first asks StoredValues whether
 * the plan can hold the text, then compares its stored length with the column. On a failure it
 * shows the matching message and answers false, so at most one message appears per check.
 */
#include "gui/customers/EditorBoxes.h"

#include "core/customers/PlanWriting.h"
#include "core/plandb/StoredValues.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qdl {

QLabel *makeLabel(QWidget *parent, const char *name) {
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QPushButton *makeButton(QWidget *parent, const char *name) {
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit *makeLineEdit(QWidget *parent, const char *name, int length) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(length);
    // About 42 average characters wide, whatever the length limit is.
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 42);
    return e;
}

QPlainTextEdit *makeRemarkBox(QWidget *parent, const char *name) {
    auto *r = new QPlainTextEdit(parent);
    r->setObjectName(QLatin1String(name));
    r->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the box instead of typing a tab into the remark.
    r->setTabChangesFocus(true);
    r->setMinimumHeight(r->fontMetrics().lineSpacing() * 6);
    return r;
}

void setBoxText(QLineEdit *box, const QString &text) {
    // QLineEdit::setText cuts a text to maxLength, so the limit is raised first: with a limit of
    // 25 and a 30-character name the limit becomes 30 and the whole name shows.
    if (text.size() > box->maxLength())
        box->setMaxLength(int(text.size()));
    box->setText(text);
}

namespace {
// Says why `stored` refuses its value; true when it takes it.
bool storable(const Global_State &g, const StoredValues &stored) {
    if (const std::optional<StoredRefusal> &refused = stored.refusal()) {
        // The refusal's insert is handed to the message with its string number.
        msgBox(refused->messageId, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok,
               refused->insert);
        return false;
    }
    return true;
}
} // namespace

bool nameFits(const Global_State &g, const QString &name) {
    if (!storable(g, StoredValues().name(QStringLiteral("Nom"), name)))
        return false;
    // Measured with textLength rather than size, so the count matches what the column stores.
    if (textLength(name) <= NomLength)
        return true;
    msgBox(965, g.Id_Lg, MsgIcon::Exclamation);
    return false;
}

bool emailFits(const Global_State &g, const QString &email) {
    if (!storable(g, StoredValues().line(QStringLiteral("Email"), email)))
        return false;
    if (textLength(email) <= EmailLength)
        return true;
    msgBox(966, g.Id_Lg, MsgIcon::Exclamation);
    return false;
}

bool remarkFits(const Global_State &g, const QString &storedRemark) {
    if (!storable(g, StoredValues().remark(QStringLiteral("Remarque"), storedRemark)))
        return false;
    if (textLength(storedRemark) <= RemarkLength)
        return true;
    msgBox(967, g.Id_Lg, MsgIcon::Exclamation);
    return false;
}

} // namespace qdl
