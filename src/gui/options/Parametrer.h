#pragma once
// The options window: every option of the options file in six tabs (Working, Looking, Booking,
// Invoicing, Security, Internet), edited in place and written by Save in one atomic write of the
// options file; Cancel writes nothing. It also finds the last invoice number of the accounting
// period and renumbers the period's invoices, which change the open plan at once.
//
// Secrets: the two access codes are salted hashes and the four publishing passwords scrambled
// values; none is ever shown. A secret field opens empty (its placeholder says when a value is
// set); left untouched, Save writes the stored value back byte for byte; a new value typed twice
// alike replaces it; a confirmed empty value stores the no-code marker.
#include "gui/platform/WindowOpeners.h"

#include <QDialog>
#include <QList>
#include <array>
#include <optional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace qdl {

class IniFile;
enum class OptionId;
enum class ScramblerRole;

// A spinner bound to the text box beside it: its arrows step the box's whole number by `step`
// within `min` to `max` and write the result into the box. A box that holds no number steps
// from the nearest end of the range.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit *buddy, int min, int max, int step, QWidget *parent = nullptr);
    void stepBy(int steps); // +1 the up arrow, -1 the down arrow
    QToolButton *up = nullptr;
    QToolButton *down = nullptr;

private:
    QLineEdit *buddy_;
    int min_, max_, step_;
};

class Parametrer : public QDialog {
    Q_OBJECT
public:
    // `context` lends the main window's procedures (restore from the plan, the openers of the
    // header windows, the end of the program); it outlives the window.
    Parametrer(OpenerContext &context, QWidget *parent = nullptr);
    ~Parametrer() override;
    // The options could not be read twice (string 785): the program was ended, and the window
    // is not to be shown.
    bool ended() const { return ended_; }
    // Whether the window is to be shown: not when its loading ended the program, nor when the
    // plan refused the last invoice number (said once; the options file left as it was).
    bool opens() const { return !ended_ && !planRefused_; }

    // Outside the tabs
    QTabWidget *Tab_Options = nullptr;
    QPushButton *OK = nullptr;
    QPushButton *Annuler = nullptr;
    QGroupBox *frmRestore = nullptr;
    QPushButton *RestoreOption = nullptr;
    QPushButton *Restaurer = nullptr;
    QMenu *M_Changer = nullptr;
    QAction *M_ChangeLib = nullptr;
    QAction *M_Couleur_Lib = nullptr;
    QAction *M_Couleur_Fond = nullptr;
    QMenu *M_Echelle = nullptr;
    QAction *M_ForeColor = nullptr;
    QAction *M_BackColor = nullptr;

    // Tab 0, Working
    QCheckBox *chkAutoCompact = nullptr;
    QGroupBox *Language = nullptr;
    QRadioButton *Francais = nullptr;
    QRadioButton *English = nullptr;
    QPushButton *Ecran_Settings = nullptr;
    QGroupBox *frmNetwork = nullptr;
    QGroupBox *frmMode = nullptr;
    QRadioButton *Consulting = nullptr;
    QRadioButton *Updating = nullptr;
    QGroupBox *frmRefresh = nullptr;
    QCheckBox *RefreshScreen = nullptr;
    QLabel *lblEvery = nullptr;
    QLabel *lblSeconds = nullptr;
    QLineEdit *NbSecond = nullptr;
    QGroupBox *frmScreenDrawing = nullptr;
    QGroupBox *frmDays = nullptr;
    QLineEdit *Day_Nb = nullptr;
    QLineEdit *PasH = nullptr;
    QLabel *lblDay_Nb = nullptr;
    QLabel *lblPasH = nullptr;
    QPushButton *cmdResetDay = nullptr;
    QGroupBox *frmResources = nullptr;
    QLineEdit *Res_Nb = nullptr;
    QLineEdit *PasV = nullptr;
    QLineEdit *Res_W = nullptr;
    QLabel *lblRes_Nb = nullptr;
    QLabel *lblPasV = nullptr;
    QLabel *lblRes_W = nullptr;
    QPushButton *cmdResetRes = nullptr;
    QGroupBox *frmBooking = nullptr;
    QLineEdit *Lab_E = nullptr;
    QLabel *lblLab_Nb = nullptr;
    QPushButton *cmdResetLab = nullptr;
    QGroupBox *Fr325 = nullptr;
    QLineEdit *Nb_Year = nullptr;
    QLabel *Lab311 = nullptr;
    QLabel *Lab375 = nullptr;
    std::array<UpDown *, 14> UpDownArray{}; // UpDown(0) .. UpDown(13); 12 unused

    // Tab 1, Looking
    QGroupBox *frmDay = nullptr;
    std::array<QLabel *, 5> Echelle{};
    QGroupBox *Fr299 = nullptr;
    QGroupBox *Fr371 = nullptr;
    QRadioButton *Ligne = nullptr;
    QRadioButton *Tiret = nullptr;
    QGroupBox *Fr313 = nullptr;
    QRadioButton *Front = nullptr;
    QRadioButton *Back = nullptr;
    QGroupBox *frmPeriod = nullptr;
    std::array<QLineEdit *, 6> Period{};
    QLabel *lblFrom = nullptr;
    QLabel *lblTo = nullptr;
    QLabel *lblOpenCalendar = nullptr;
    QGroupBox *frmBorder = nullptr;
    QCheckBox *Border = nullptr;
    QCheckBox *BookingBorder = nullptr;
    QCheckBox *AvailableBorder = nullptr;
    QCheckBox *AvailableColor = nullptr;
    QCheckBox *RayePast = nullptr;
    QCheckBox *WkEnd = nullptr;

    // Tab 2, Booking
    QLabel *LblOriginDate = nullptr;
    QLineEdit *txtOriginDate = nullptr;
    QPushButton *cmdSearchDate = nullptr;
    QLabel *lblTipCalendar1 = nullptr;
    QGroupBox *Lib_Remark = nullptr;
    QCheckBox *WithFrame = nullptr;
    QPushButton *DefineFrame = nullptr;
    QGroupBox *FrAlarm = nullptr;
    std::array<QLineEdit *, 4> Alm_NbJ{};
    QLabel *Lab306 = nullptr;
    QLabel *Lab243 = nullptr;
    QLabel *Lab229 = nullptr;
    QLabel *Lab231 = nullptr;
    QCheckBox *chkSeeExtension = nullptr;
    QGroupBox *frmReservation = nullptr;
    std::array<QLabel *, 6> Definition{};
    QLineEdit *Lib = nullptr;
    QGroupBox *frmResource = nullptr;
    std::array<QLabel *, 6> Category{};
    QLineEdit *LibCat = nullptr;

    // Tab 3, Invoicing
    QCheckBox *chkUseGroups = nullptr;
    QCheckBox *chkPrintGroups = nullptr;
    QGroupBox *frmAccountingPeriod = nullptr;
    QLabel *lblLastInvoiceNumber = nullptr;
    QLineEdit *txtNumInv = nullptr;
    QPushButton *cdSearchInvNb = nullptr;
    QLabel *lblBeginPeriod = nullptr;
    QLineEdit *DtPeriod = nullptr;
    QLabel *lblTipCalendar = nullptr;
    QCheckBox *chkStopgap = nullptr;
    QPushButton *cdRenumber = nullptr;
    QGroupBox *FrHeader = nullptr;
    QRadioButton *OpText = nullptr;
    QRadioButton *OpImage = nullptr;
    QRadioButton *OpPrinted = nullptr;
    QPushButton *CdHeaderText = nullptr;
    QPushButton *CdHeaderImage = nullptr;
    QLineEdit *LeaveHeight = nullptr;
    QLabel *LbSpace = nullptr;
    QCheckBox *CkVerifyA4 = nullptr;
    QPushButton *cmdComment = nullptr;
    QGroupBox *FrMoney = nullptr;
    QLineEdit *NbDecimal = nullptr;
    QLabel *LbDecimal = nullptr;
    QCheckBox *OnlyIfDecExist = nullptr;
    QLineEdit *Symbol = nullptr;
    QLabel *LbSymbol = nullptr;
    QCheckBox *chkBefore = nullptr;
    QLabel *LbPlace = nullptr;
    QLineEdit *Place = nullptr;

    // Tab 4, Security
    QCheckBox *chkVerifRS = nullptr;
    QGroupBox *Fr308 = nullptr;
    QGroupBox *lblInvoices = nullptr;
    QFrame *Frame1 = nullptr;
    QCheckBox *LockInvoice = nullptr;
    QCheckBox *LockDelete = nullptr;
    QCheckBox *chkLockGroups = nullptr;
    QGroupBox *lblBookings = nullptr;
    QCheckBox *LockDate = nullptr;
    QGroupBox *frmStationType = nullptr;
    QCheckBox *LockMode = nullptr;
    QLabel *lblLockMode = nullptr;
    QGroupBox *Fr236 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *AP = nullptr;
    QLabel *CP = nullptr;
    QLabel *LabOptions = nullptr;
    QLineEdit *AO = nullptr;
    QLabel *CO = nullptr;
    QCheckBox *Manual = nullptr;
    QCheckBox *chkCheckGroupDate = nullptr;
    QCheckBox *MaskPassword = nullptr;
    QGroupBox *frmFTPtimeout = nullptr;
    QLineEdit *txtNbMinute = nullptr;
    QLabel *lblNbMinute = nullptr;

    // Tab 5, Internet: W the first publishing section, A the second
    struct PublishingFrame {
        QGroupBox *frame = nullptr, *frmFile = nullptr, *frmConnection = nullptr;
        QLineEdit *txtUNameF = nullptr, *txtPswdF = nullptr, *txtNbDays = nullptr;
        QLineEdit *txtServer = nullptr, *txtDir = nullptr, *txtUNameC = nullptr,
                  *txtPswdC = nullptr;
        QLabel *lblUNameF = nullptr, *lblPswdF = nullptr, *lblNbDays = nullptr;
        QLabel *lblServer = nullptr, *lblDirectory = nullptr, *lblUNameC = nullptr,
               *lblPswdC = nullptr;
        QLabel *confirmF = nullptr, *confirmC = nullptr;
        QCheckBox *chkVerify = nullptr;
    };
    PublishingFrame W; // frmOmbrelastica
    PublishingFrame A; // frmAvailabilityOnline

    // Handlers
    void Form_Load();
    void ReadOptions();
    void OK_Click();
    void Annuler_Click();
    void Restaurer_Click();
    void RestoreOption_Click();
    void NbDecimal_Change();
    void RefreshScreen_Click();
    void Tab_Options_GotFocus();
    void LockInvoice_Click();
    void LockDelete_Click();
    void CdHeaderText_Click();
    void CdHeaderImage_Click();
    void Ecran_Settings_Click();
    void cmdComment_Click();
    void DefineFrame_Click();
    void cmdResetDay_Click();
    void cmdResetRes_Click();
    void cmdResetLab_Click();
    void MaskPassword_Click();
    // Labels, categories and samples; `button` 1 left, 2 right, 4 middle.
    void Definition_MouseDown(int index, int button);
    void Category_MouseDown(int index, int button);
    void Echelle_MouseDown(int index, int button);
    void M_ChangeLib_Click();
    void M_Couleur_Lib_Click();
    void M_Couleur_Fond_Click();
    void M_ForeColor_Click();
    void M_BackColor_Click();
    void Lib_LostFocus();
    void LibCat_LostFocus();
    // Date fields
    void txtOriginDate_GotFocus();
    void txtOriginDate_LostFocus();
    void txtOriginDate_DblClick();
    void DtPeriod_GotFocus();
    void DtPeriod_LostFocus();
    void DtPeriod_DblClick();
    void Period_LostFocus(int index);
    void Period_DblClick(int index);
    void cmdSearchDate_Click();
    // Invoice numbers
    void txtNumInv_GotFocus();
    void txtNumInv_Change();
    void cdSearchInvNb_Click();
    void cdRenumber_Click();
    // The confirmation step of a secret field (AP, AO, txtPswdFW ...).
    void Secret_LostFocus(QLineEdit *field);

    // The colours of the label arrays as the window holds them (Windows colour values).
    int backColor(const QLabel *label) const;
    int foreColor(const QLabel *label) const;
    void setLabelColors(QLabel *label, int back, int fore);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Secret {
        QLineEdit *field = nullptr;
        QLabel *confirm = nullptr;
        OptionId id;
        QString stored;                   // the value of the options file as loaded
        std::optional<QString> confirmed; // a new value typed twice alike; none: keep `stored`
        QString first;                    // the first typing, while its confirmation is awaited
        bool awaiting = false;
        bool changed = false;
    };

    void buildWorking(QWidget *tab);
    void buildLooking(QWidget *tab);
    void buildBooking(QWidget *tab);
    void buildInvoicing(QWidget *tab);
    void buildSecurity(QWidget *tab);
    void buildInternet(QWidget *tab);
    void buildPublishing(PublishingFrame &f, const QString &suffix, const QString &frameName);
    void buildSecrets();
    void setCaptions();
    void applyStationType();
    // `lastInvoice`: the plan's last invoice number; none leaves the zone as it is.
    void loadOptionsOnce(IniFile &ini, const std::optional<qint64> &lastInvoice, bool &failed);
    bool readAllOptions();
    // The reset of a damaged options file; false when it could not be kept (and was left).
    bool failurePath();
    // Ends the program from the window, as its failures do.
    void endProgram();
    bool writeOptions(IniFile &ini);
    void restoreSizes(const QList<std::pair<QLineEdit *, int>> &fields);
    void endRename(bool definition);
    void arrayMouseDown(bool definition, int index, int button);
    void checkPastDate(QLineEdit *field, const QString &kept);
    void pickPastDate(QLineEdit *field);
    std::array<std::pair<PublishingFrame *, std::array<OptionId, 8>>, 2> publishingKeys();
    void chooseBackColor(QLabel *label);
    Secret *secretOf(QLineEdit *field);
    void loadSecret(Secret &s, const IniFile &ini);
    QString secretToStore(const Secret &s) const;
    bool dateFieldBad(const QLineEdit *field) const;
    QString dateText(const QDate &date) const;
    QDate dateOf(const QString &text) const;
    bool planWritableHere() const;

    OpenerContext &c;
    Global_State &g;

    bool Flg_ChangeLib = false;
    int Sel_Index = 0;
    bool Flg_Definition = false;
    bool Flg_Category = false;
    bool Flg_RestoreOption = false;
    bool Flg_PeriodDblClick = false;
    QString Sv_OriginDate;
    QString Sv_DtPeriod;
    std::array<QString, 6> Sv_Period;
    QString Sv_NumInv;
    qint32 First_InvNb = 0;
    QList<Secret> secrets_;
    bool settingNumInv_ = false;
    bool ended_ = false;       // the failure path ended the program
    bool loaded_ = false;      // the options were loaded once: the window is open
    bool planRefused_ = false; // the plan refused the last invoice number at the opening
};

} // namespace qdl
