#pragma once
// The editor of a customer or agent entry: name, e-mail and remark. Flg_OkCl tells whether a
// box was changed while it is open, and afterwards whether a change was confirmed; OK with a
// change hides the dialog so that the list reads its boxes.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qdl {

struct Global_State;

class CustomerUpdate : public QDialog {
    Q_OBJECT
public:
    explicit CustomerUpdate(Global_State &g, QWidget *parent = nullptr);

    QLabel *Lab276 = nullptr;
    QLineEdit *Nom = nullptr;
    QLabel *lblemail = nullptr;
    QLineEdit *Email = nullptr;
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

    // Fills the boxes (the remark as stored, with CR LF line breaks); a change flag set by it is
    // the caller's to clear.
    void setEntry(const QString &nom, const QString &email, const QString &remark);
    // The remark box as it is stored: the text given to setEntry() when the box still shows it.
    QString remarkText() const;

protected:
    void done(int result) override;

private:
    Global_State &g;
    QString givenRemark_;
};

} // namespace qdl
