#pragma once
// The editor of a black-list entry: name and remark. Any change of a box sets Flg_OkCl; OK with
// a change hides the editor so that the black-list window reads its boxes.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qdl {

struct Global_State;

class BlackListUpdate : public QDialog {
    Q_OBJECT
public:
    explicit BlackListUpdate(Global_State &g, QWidget *parent = nullptr);

    QLabel *Lab276 = nullptr;
    QLineEdit *Nom = nullptr;
    QLabel *Lab328 = nullptr;
    QPlainTextEdit *Remark = nullptr;
    QPushButton *Cancel = nullptr;
    QPushButton *OK = nullptr;

    void Form_Load();
    void OK_Click();
    void Cancel_Click();

    // Fills the boxes (the remark as stored); sets Flg_OkCl as any change does.
    void setEntry(const QString &nom, const QString &remark);
    // Both boxes read-only (the delete action).
    void setReadOnly(bool readOnly);
    // The remark as it is stored: the text given to setEntry() while the box still shows it.
    QString remarkText() const;

protected:
    void done(int result) override;

private:
    Global_State &g;
    QString givenRemark_;
};

} // namespace qdl
