#pragma once
// The resource editor: the modal dialog in which the user types a resource's name and picks
// its category (adding or modifying), or confirms a deletion. It edits only the selection of
// the global state (Res_L, NewColor_L, Flg_OkCl); the resource operations write the plan.
// The caller sets ResourceFunction ("A", "M" or "D"), Res_L, Color_L and NewColor_L first.
#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qdl {

struct Global_State;

class Resource : public QDialog {
    Q_OBJECT
public:
    explicit Resource(Global_State &g, QWidget *parent = nullptr);

    QGroupBox *Fr335 = nullptr;
    QLineEdit *Res_Modif = nullptr;
    QLabel *Lab337 = nullptr;
    QGroupBox *frmCategory = nullptr;
    QList<QLabel *> Category; // one per category, index = category (objectName "Category")
    QLabel *lbInfo = nullptr;
    QPushButton *OK = nullptr;
    QPushButton *Cancel = nullptr;

    void Form_Load();
    void InitCategory();
    void Res_Modif_KeyPress(int KeyAscii);
    void Category_Click(int Index);
    void OK_Click();
    void Cancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintNameBox(int category);
    void selectName();

    Global_State &g;
};

} // namespace qdl
