/*
 * Shows the definition of the screen the program runs on beside the definition it was laid out
 * for. Form_Load first measures the screen into the global state. It then reads the current size,
 * colour depth and font size into the first frame's value labels. The second frame's values are
 * fixed texts. The helpers in the unnamed namespace name each label and set a frame's six labels
 * as three rows of caption and value.
 */
#include "gui/settings/Ecran.h"

#include "core/settings/ScreenDefinition.h"

#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/strings/ResText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qdl {

namespace {

QLabel *namedLabel(const char *name, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// rows[i][0] is the caption and rows[i][1] the value of row i. Adding them to the box's grid
// reparents the labels into the box.
QGroupBox *frame(const char *name, QWidget *parent, QLabel *rows[3][2]) {
    auto *box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    auto *grid = new QGridLayout(box);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(rows[i][0], i, 0);
        grid->addWidget(rows[i][1], i, 1);
    }
    return box;
}

} // namespace

Ecran::Ecran(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("Ecran"));
    setWindowTitle(productName());

    Resolution1 = namedLabel("Resolution1", this);
    Resolution3 = namedLabel("Resolution3", this);
    Color1 = namedLabel("Color1", this);
    Color3 = namedLabel("Color3", this);
    Fonts1 = namedLabel("Fonts1", this);
    Fonts3 = namedLabel("Fonts3", this);
    Resolution2 = namedLabel("Resolution2", this);
    Resolution4 = namedLabel("Resolution4", this);
    Color2 = namedLabel("Color2", this);
    Color4 = namedLabel("Color4", this);
    Fonts2 = namedLabel("Fonts2", this);
    Fonts4 = namedLabel("Fonts4", this);
    // Captions go in column 0 (labels 1 and 2) and values in column 1 (labels 3 and 4). The first
    // frame shows the measured screen and the second the designed one.
    QLabel *actual[3][2] = {{Resolution1, Resolution3}, {Color1, Color3}, {Fonts1, Fonts3}};
    QLabel *designed[3][2] = {{Resolution2, Resolution4}, {Color2, Color4}, {Fonts2, Fonts4}};
    Fr237 = frame("Fr237", this, actual);
    Fr263 = frame("Fr263", this, designed);

    OK = new QPushButton(this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Fr237);
    layout->addWidget(Fr263);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(OK, &QPushButton::clicked, this, &Ecran::OK_Click);
    Form_Load();
}

void Ecran::Form_Load() {
    const int lg = g.Id_Lg;
    Fr237->setTitle(Res_Text(237 + lg));
    Fr263->setTitle(Res_Text(263 + lg));
    Resolution1->setText(Res_Text(332 + lg));
    Resolution2->setText(Res_Text(332 + lg));
    Color1->setText(Res_Text(267 + lg));
    Color2->setText(Res_Text(267 + lg));
    Fonts1->setText(Res_Text(294 + lg));
    Fonts2->setText(Res_Text(294 + lg));
    Resolution4->setText(Res_Text(691 + lg));
    // The designed colour is the same text 227 that a 16-bit screen shows in the first frame.
    Color4->setText(Res_Text(227 + lg));
    Fonts4->setText(Res_Text(538 + lg));
    OK->setText(Res_Text(190 + lg));

    // The measurement is stored in g before the values are read for display, so the window also
    // measures when it is never shown.
    measureScreen(g);
    const ScreenFacts screen = SystemInfo::current().screen();

    QString colour;
    const int depth = screen.colourDepth;
    // Depths 24 and 32 share one text. A depth of 15, for example, falls to the default and shows
    // "15 bits", while zero or less leaves the value empty.
    switch (depth) {
    case 4:
        colour = Res_Text(225 + lg);
        break;
    case 8:
        colour = Res_Text(226 + lg);
        break;
    case 16:
        colour = Res_Text(227 + lg);
        break;
    case 24:
    case 32:
        colour = Res_Text(228 + lg);
        break;
    default:
        // A depth the table has no text for: its number of bits.
        colour = depth > 0 ? QStringLiteral("%1 bits").arg(depth) : QString();
        break;
    }

    QString fonts;
    // SmallFonts is true when the screen does not report large fonts; that case picks text 340,
    // the other picks 295.
    fonts = SmallFonts() ? Res_Text(340 + lg) : Res_Text(295 + lg);

    // A 1920 by 1080 screen, for example, reads "1920 x 1080 pixels".
    Resolution3->setText(QStringLiteral("%1 x %2 pixels").arg(screen.width).arg(screen.height));
    Color3->setText(colour);
    Fonts3->setText(fonts);
}

bool Ecran::SmallFonts() const {
    return !SystemInfo::current().screen().largeFonts;
}

void Ecran::OK_Click() {
    accept();
}

} // namespace qdl
