#include "gui/finance/FinanceWindows.h"

#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/finance/Finance.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/WindowOpeners.h"

#include <QLabel>
#include <QRadioButton>

namespace qdl {

void registerFinanceWindows(WindowOpeners &openers) {
    openers.add(QStringLiteral("M_InvoiceResult"), &Finance::M_InvoiceResult_Click);
}

void resultsAtPlanOpening(Global_State &g, QWidget *parent, ResultsResetAction action) {
    if (action == ResultsResetAction::None || !g.DB_Open)
        return;
    Finance window(g, parent);
    if (action == ResultsResetAction::Reminder) {
        window.lblNew->setText(Res_Text(772 + g.Id_Lg));
        window.lblNew->show();
    } else {
        window.Flg_AutoReset = true;
        // The automatic reset belongs to the automatic mode; any other stored mode shows the
        // window for the user to choose.
        if (window.optAuto->isChecked()) {
            window.runAutomaticReset();
            return;
        }
    }
    runModal(window);
}

} // namespace qdl
