#pragma once
// What the two date pickers share: a fixed modal box with the product name as title, OK and
// Cancel buttons, and an outcome in `Flg_OkCl`. Answering only hides the window, so that its
// caller reads the calendars afterwards and may show it again; a window closed any other way
// (its title bar, Escape) answers as Cancel.
#include <QDialog>

class QBoxLayout;
class QGroupBox;
class QPushButton;

namespace qdl {

struct Global_State;
class PictureBox;

class PickerWindow : public QDialog {
    Q_OBJECT
public:
    QPushButton *OK = nullptr;
    QPushButton *Cancel = nullptr;

protected:
    PickerWindow(Global_State &g, const QString &name, QWidget *parent);
    // Lays out `content` above the two buttons, whose captions it sets.
    void setContent(QBoxLayout *content);
    // A frame of the window named `frameName` holding a calendar's picture box named
    // `pictureName`, which prints in the window's small font.
    PictureBox *framedPicture(QGroupBox *&frame, const char *frameName, const char *pictureName);
    // Sets `Flg_OkCl` and hides the window.
    void answer(bool ok);

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

    Global_State &g;

private:
    bool answered_ = false;
};

} // namespace qdl
