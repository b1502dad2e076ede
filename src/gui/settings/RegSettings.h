#pragma once
// The regional-settings window: shows the system's short date format, decimal symbol and
// thousand symbol, marks the refused ones with their rule, and lets the user open the system's
// regional settings and have the values judged again, or leave.
#include "core/state/GlobalState.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qdl {

class RegSettings : public QDialog {
    Q_OBJECT
public:
    explicit RegSettings(Global_State &g, QWidget *parent = nullptr);

    QLabel *lblRegSettings, *lblShortDate, *lblDecimalSymbol, *lblThousandSymbol;
    QLineEdit *txtDate, *txtDecimal, *txtThousand;
    QFrame *RcDate, *RcDecimal, *RcThousand;
    QLabel *ErDate, *ErDecimal, *ErThousand;
    QPlainTextEdit *ErrorMessage;
    QPushButton *CtlPanel;
    QPushButton *OK;

    void Form_Load();
    void CtlPanel_Click();
    void OK_Click();

private:
    Global_State &g;
};

// Judges the system's regional settings; while a value is refused, shows `RegSettings` and
// judges again when the user asks for it. `Flg_OkCl` true when all three are accepted, false
// when the user left the window.
void VerifyRegSettings(Global_State &g);

} // namespace qdl
