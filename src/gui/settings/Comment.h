#pragma once
// The company's comment line, printed on the invoices: one line of at most 120 characters kept
// as `Comment` in section `Company` of the options file.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qdl {

struct Global_State;

class Comment : public QDialog {
    Q_OBJECT
public:
    explicit Comment(Global_State &g, QWidget *parent = nullptr);

    QLabel *lblComment = nullptr;
    QLineEdit *txtComment = nullptr;
    QPushButton *Cancel = nullptr;
    QPushButton *OK = nullptr;

    void Form_Load();
    void OK_Click();
    void Cancel_Click();

private:
    Global_State &g;
};

} // namespace qdl
