#pragma once
// The text header editor: the seven lines of the invoice's text header (six for the page
// header, the seventh for the page footer), each shown in its size and weight as a preview, the
// alignment and the border. Nothing is written before Save, which writes every key at once.
// Closing with unsaved edits, by Exit or by the title bar, asks whether to save them.
#include "core/invoice/TextHeader.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qdl {

struct Global_State;
struct OpenerContext;

class InvoiceHeader : public QDialog {
    Q_OBJECT
public:
    explicit InvoiceHeader(Global_State &g, QWidget *parent = nullptr);

    QLabel *LblHeader = nullptr;
    QLabel *LblFooter = nullptr;
    std::array<QLineEdit *, 7> IdTb{};
    QGroupBox *FrSize = nullptr;
    std::array<QLineEdit *, 7> Size{};
    QGroupBox *FrBold = nullptr;
    std::array<QCheckBox *, 7> Bold{};
    QGroupBox *FrAlign = nullptr;
    std::array<QRadioButton *, 2> Align{};
    QCheckBox *CkBorder = nullptr;
    QPushButton *CdSave = nullptr;
    QPushButton *CdExit = nullptr;

    bool Flg_Changed = false;
    bool Flg_Loading = false;

    void Form_Load();
    void IdTb_Change(int Index);
    void Size_Change(int Index);
    void Bold_Click(int Index);
    void Align_Click(int Index);
    void CkBorder_Click();
    // False when the options file could not be written (said so; the edits stay).
    bool CdSave_Click();
    void CdExit_Click();

    // The opener of the options window's text-heading button.
    static void CdHeaderText_Click(OpenerContext &c);

public Q_SLOTS:
    void reject() override;

private:
    // The question on leaving with unsaved edits; true when the window may close.
    bool mayClose();
    void alignPreview(int lines, bool left);

    Global_State &g;
};

} // namespace qdl
