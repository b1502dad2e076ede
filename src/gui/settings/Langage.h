#pragma once
// The language choice: asks whether the interface speaks English or French when the options
// file does not say it. Its own texts are fixed in both languages, since no language is chosen
// yet. OK stores the choice in `Id_Lg` and in [Remember] `Language`; closing it by its title bar
// changes nothing.
#include "core/platform/FileReason.h"
#include "core/state/GlobalState.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace qdl {

class Langage : public QDialog {
    Q_OBJECT
public:
    explicit Langage(Global_State &g, QWidget *parent = nullptr);

    QGroupBox *Language;
    QRadioButton *English;
    QRadioButton *Francais;
    QPushButton *OK;

    void English_Click();
    void Francais_Click();
    void OK_Click();

    // Why the choice confirmed with OK could not be stored in the options file; unset when it
    // was stored, or when no choice was confirmed.
    const FileReason &notStored() const { return notStored_; }

private:
    Global_State &g;
    FileReason notStored_;
};

} // namespace qdl
