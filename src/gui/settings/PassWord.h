#pragma once
// The access-code prompt: the user types a code, and the window tells its caller, through
// `Flg_OkCl`, whether the code was the right one. The window never holds the stored code: it hands
// the typed text to the check its caller gives it (a comparison with the stored hash).
#include "core/settings/AccessCodes.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qdl {

struct Global_State;

class PassWord : public QDialog {
    Q_OBJECT
public:
    using Check = std::function<bool(const QString &typed)>;
    PassWord(Global_State &g, Check check, QWidget *parent = nullptr);
    ~PassWord() override;

    QGroupBox *Fr322 = nullptr;
    QLineEdit *Code = nullptr;
    QCheckBox *MP = nullptr;
    QPushButton *OK = nullptr;
    QPushButton *Cancel = nullptr;

    void Form_Load();
    void OK_Click();
    void Cancel_Click();
    void MP_Click();

    // Shows the prompt for the code of `kind`, checked against the options file; true when the
    // right code was typed (Flg_OkCl).
    static bool ask(Global_State &g, AccessCodeKind kind, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    Global_State &g;
    Check check_;
    bool answered_ = false;
};

// The options code or the start-up code asked before a protected action: true at once when no
// code is set, else when the right one was typed.
bool askAccessCode(Global_State &g, AccessCodeKind kind, QWidget *parent);

} // namespace qdl
