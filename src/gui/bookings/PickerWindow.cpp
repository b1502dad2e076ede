/*
 * Base of the picker windows: it builds OK and Cancel, lays the content above them, and tracks
 * whether the user answered. answer records Flg_OkCl and closes through accept or reject.
 * showEvent clears the answered mark on each showing. done turns any close that did not pass
 * through answer into a Cancel.
 */
#include "gui/bookings/PickerWindow.h"

#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/bookings/BookingLooks.h"
#include "gui/platform/PictureBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qdl {

PickerWindow::PickerWindow(Global_State &state, const QString &name, QWidget *parent)
    : QDialog(parent), g(state) {
    setObjectName(name);
    setWindowTitle(productName());
    // A fixed-size dialog whose title bar has only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    OK = new QPushButton(this);
    OK->setObjectName(QStringLiteral("OK"));
    Cancel = new QPushButton(this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
}

PictureBox *PickerWindow::framedPicture(QGroupBox *&frame, const char *frameName,
                                        const char *pictureName) {
    return qdl::framedPicture(this, frame, frameName, pictureName);
}

void PickerWindow::setContent(QBoxLayout *content) {
    Cancel->setText(Res_Text(160 + g.Id_Lg));
    OK->setText(Res_Text(190 + g.Id_Lg));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(content);
    layout->addLayout(buttons);
    // The window takes the size of its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PickerWindow::answer(bool ok) {
    g.Flg_OkCl = ok;
    // The mark is set before accept or reject, since both reach done, which would otherwise force
    // a Cancel.
    answered_ = true;
    if (ok)
        accept();
    else
        reject();
}

void PickerWindow::showEvent(QShowEvent *event) {
    answered_ = false;
    QDialog::showEvent(event);
}

void PickerWindow::done(int result) {
    if (!answered_) {
        g.Flg_OkCl = false;
        result = QDialog::Rejected;
    }
    QDialog::done(result);
}

} // namespace qdl
