#pragma once
// The small editor of a list entry shared by the customer editor and the black-list editor:
// a name, an e-mail for the customer editor only, a remark of several lines, Cancel and OK.
// Any change of a box sets Flg_OkCl; OK refuses an empty name (347) and a text longer than its
// column, then, with a change, hides the editor so that its caller reads the boxes (without a
// change it closes); Cancel, Escape and the title bar close it with Flg_OkCl false.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qdl {

struct Global_State;

class EntryEditor : public QDialog {
    Q_OBJECT
public:
    QLabel *Lab276 = nullptr;
    QLineEdit *Nom = nullptr;
    QLabel *lblemail = nullptr; // customer editor only
    QLineEdit *Email = nullptr; // customer editor only
    QLabel *Lab328 = nullptr;
    QPlainTextEdit *Remark = nullptr;
    QPushButton *Cancel = nullptr;
    QPushButton *OK = nullptr;

    void Form_Load();
    void Nom_Change();
    void Email_Change();
    void Remark_Change();
    void OK_Click();
    void Cancel_Click();

    // The remark box as it is stored (CR LF line breaks): the text given to the editor while
    // the box still shows it.
    QString remarkText() const;

protected:
    EntryEditor(Global_State &g, QWidget *parent, const char *name, bool withEmail);
    // Fills the name and remark boxes (the remark as stored).
    void setNameAndRemark(const QString &nom, const QString &remark);
    void done(int result) override;

    Global_State &g;

private:
    QString givenRemark_;
};

} // namespace qdl
