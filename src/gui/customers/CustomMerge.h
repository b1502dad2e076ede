#pragma once
// The question asked before grouping a list's entries: what to do when a joined remark would be
// too long for its column (leave the entry apart, stop, or cut the end). The answer is
// remembered in the list window's Last_Choix while that window stays open.
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qdl {

struct Global_State;

class CustomMerge : public QDialog {
    Q_OBJECT
public:
    // `lastChoice` is the list window's Last_Choix: read when loading, set by OK.
    CustomMerge(Global_State &g, QString &lastChoice, QWidget *parent = nullptr);

    QLabel *Lab394 = nullptr;
    QGroupBox *FrWhatToDo = nullptr;
    QRadioButton *Leave = nullptr;
    QRadioButton *Stopper = nullptr;
    QRadioButton *Cut = nullptr;
    QPushButton *Cancel = nullptr;
    QPushButton *OK = nullptr;

    void Form_Load();
    void OK_Click();
    void Cancel_Click();

protected:
    void done(int result) override;

private:
    Global_State &g;
    QString &Last_Choix;
};

} // namespace qdl
