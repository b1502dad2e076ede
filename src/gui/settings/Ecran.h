#pragma once
// The screen definition: loading the window measures the screen into `Ecran_H`, `Ecran_V` and
// `Ecran_F`; showing it tells the user the screen's definition beside the definitions the
// program was laid out for. A window made only to measure is never shown.
#include "core/state/GlobalState.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace qdl {

class Ecran : public QDialog {
    Q_OBJECT
public:
    // Builds the window and runs Form_Load, which measures the screen.
    explicit Ecran(Global_State &g, QWidget *parent = nullptr);

    QGroupBox *Fr237;
    QLabel *Resolution1, *Resolution3, *Color1, *Color3, *Fonts1, *Fonts3;
    QGroupBox *Fr263;
    QLabel *Resolution2, *Resolution4, *Color2, *Color4, *Fonts2, *Fonts4;
    QPushButton *OK;

    void Form_Load();
    void OK_Click();

private:
    bool SmallFonts() const;
    Global_State &g;
};

} // namespace qdl
