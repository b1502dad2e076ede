#pragma once
// The program's shared state: the main window's public variables, one instance for the life of
// the process, read and written by every window by name. Writing a member has no side effect;
// a window that changes a value others depend on calls the matching procedure itself.
#include "core/platform/db/Catalog.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/Recordset.h"
#include "core/state/RowIdentity.h"

#include <QDate>
#include <QString>
#include <array>

namespace qdl {

// The booking being shown or edited, carried between the board and the booking dialogs.
struct Current_Booking {
    QString Res_L;       // resource name
    QDate DD_L;          // first day
    QDate DF_L;          // last day
    QString Nom_L;       // customer or agent name
    QString Email_L;     // e-mail address
    int HowMany_L = 0;   // number of persons
    QString Rem_L;       // remark
    QString InvNb_L;     // invoice number (empty when none)
    QString Split_L;     // "0" single, "1" first part, "2" second part, "3" group head
    bool Bloc_L = false; // blocked
    int Color_L = 0;     // colour index (one of the six colour definitions)
    QString GroupId_L;   // "C" member or single, "A" head booked by an agent, "L" head of several
    int GroupNb_L = 0;   // group number (32 bits, as the plan stores it)
    RowIdentity Row_L;   // the row these values were read from; none for a new booking
};

// The booking fields are members of the state itself (`Res_L`, `DD_L` ...), as the windows use
// them.
struct Global_State : Current_Booking {
    // Paths and plan file
    QString PathPerso;  // the personal folder
    QString PathIni;    // full path of the options file
    QString DF_nom;     // full path of the plan to open or that is open
    QString D_nom;      // folder of DF_nom, with its trailing separator
    QString F_nom;      // file name of DF_nom without extension
    QString DF_nom_Old; // path the open plan was opened from; empty when none is open
    QString MyPlanning; // path of the principal plan
    QString RtfPath;    // invoice page-header text
    QString LogoPath;   // invoice page-header picture

    // Language, access and dialog outcome
    int Id_Lg = 0;         // string-table offset: 0 English, 1000 French
    QString Code_Acces;    // reserved: the access-code prompt checks against the stored hash
    bool Flg_OkCl = false; // the answer a dialog hands to the code that opened it

    // Open plan. The plan's own objects (Cnt_DB, Cat_DB, Dbinfo, R_TB, QD, QF, QR/RR, QDC) open
    // and close together with the plan (PlanFiles); RS and RDC are the board's. The others
    // belong to the areas that use them, which open them on Cnt_DB when they need them; closing
    // the plan drops them all.
    bool DB_Open = false;
    bool RS_Open = false;
    ConnectionPtr Cnt_DB;   // the open plan's connection; empty when none
    CatalogPtr Cat_DB;      // its catalogue
    RecordsetPtr Dbinfo;    // table DataBaseInfo
    RecordsetPtr R_TB;      // table Reservation, read when first walked
    CommandPtr QD;          // stored query RQ_Reservation (the board opens RS on it)
    RecordsetPtr RS;        // the bookings of the visible period
    CommandPtr QR;          // stored query RQ_Resource
    RecordsetPtr RR;        // the resources, on QR
    RecordsetPtr InvoiceIG; // invoicing groups (InvoiceGroupSort)
    RecordsetPtr InvoiceRG; // accounting groups (ResultGroupSort)
    CommandPtr QInv_IA;     // InvoiceAccountSort, parameter 0 the group
    RecordsetPtr InvoiceIA; // on QInv_IA
    CommandPtr QInv_RA;     // ResultAccountSort, parameter 0 the group
    RecordsetPtr InvoiceRA; // on QInv_RA
    RecordsetPtr InvoiceD;  // services (DesignationSort)
    RecordsetPtr InvoiceM;  // modifiers (ModificationSort)
    RecordsetPtr InvoiceP;  // payments (PaymentSort)
    CommandPtr QInv_C;      // the invoice editor's command
    RecordsetPtr RInv_C;    // the invoice editor's recordset
    // Further commands and recordsets on the open plan
    CommandPtr QF;      // stored query RQ_Free (availability publishing)
    CommandPtr QBL;     // BlackList
    RecordsetPtr RBL;   // the black list, on QBL
    CommandPtr QInv_IG; // InvoiceGroupSort
    CommandPtr QInv_RG; // ResultGroupSort
    CommandPtr QInv_D;  // DesignationSort
    CommandPtr QInv_M;  // ModificationSort
    CommandPtr QInv_P;  // PaymentSort
    CommandPtr QDC;     // stored query RQ_DayColor (day colours of the board)
    RecordsetPtr RDC;   // the day colours; opened by the board

    // Board dates and geometry
    QDate FirstUse;
    QDate FirstDate;
    QDate LastDate;
    int P_NbJ = 0;
    int WanNi = 0;
    QDate DD;
    QDate DF;
    int PasH = 0;
    int PasV = 0;
    int Nam_Nb = 0;
    int Nam_W = 0;
    int Jour_Nb = 0;
    int Lab_E = 0;
    // The six sizes above as the screen layout and the options file choose them. The board fits
    // those above to the screen's free area, so the two differ only on a screen too small for
    // these; the options window shows and saves these, so that such a screen never changes what
    // the options file holds.
    struct BoardSizes {
        int PasH = 0, PasV = 0, Nam_Nb = 0, Nam_W = 0, Jour_Nb = 0, Lab_E = 0;
    };
    BoardSizes ChosenSizes;
    bool RedrawFrame = false;

    // Board scroll, selection and drag state
    int D = 0;
    int r = 0;
    int D_Old = 0;
    int R_Old = 0;
    int Nb_Res = 0;
    int Nb_Lab = 0;
    bool Flg_Dessin = false;
    bool Flg_D = false;
    bool Flg_F = false;
    int I_L = 0;
    int B_L = 0;
    int X_S = 0, Y_S = 0;
    int X_D = 0;
    int X_F = 0, Y_F = 0;
    QString Res_S;
    QDate DD_S, DF_S;
    int Res_I = 0;
    int Order_L = 0;
    int NewColor_L = 0;
    QString ResourceFunction;

    // Station options loaded from the options file
    QString Param_Update;
    QString Param_LockDate;
    QString Param_LockInvoice;
    QString Param_LockDelete;
    QString Param_WithFrame;
    QString Param_YK;
    QString Param_UseGroups;
    QString Param_LockGroups;
    QString Param_PrintGroups;
    QString Param_CheckGroupDate;
    QDate BgAcPeriod;
    QString Param_LockConsultMode; // "O": the consult-mode lock of the options dialog

    // The main window's option variables, set at every loading of the options
    std::array<QString, 12> Month_Name;   // month names, January first
    std::array<QString, 7> Day_Name;      // day names, Sunday first
    std::array<int, 5> Day_BackColor{};   // day header colours 0-1, period colours 2-4
    std::array<int, 5> Day_ForeColor{};   // text colour on each: 0 black or 16777215 white
    std::array<QDate, 6> Schedule_Period; // start 1, end 1, start 2 ... end 3; null when unset
    QString Param_Border;                 // "O"/"N": borders of the day and resource labels
    QString Param_BorderOld;              // Param_Border at the end of the previous loading
    QString Param_BookingBorder;          // "O"/"N": border of the booking labels
    QString Param_AvailableBorder;        // "O"/"N": border of the availability labels
    QString Param_AvailableColor;         // "O"/"N": bright availability colours
    QString Param_Manual;                 // "O"/"N": keyboard navigation menu entry
    QDate LastCompact;                    // day of the last automatic compaction
    QString Grid_Line;                    // "L" solid day lines, any other letter dotted
    QString Grid_Plane;                   // "F" day lines in front of the booking labels
    QString Param_WkEnd;                  // "O" marks the week-ends
    QString Param_RayePast;               // "O" hatches the past days
    QString Param_RefreshScreen;          // "O" as stored (refreshesByTimer: only when consulting)
    int Param_NbSecond = 0;               // refresh interval in seconds
    std::array<QString, 4> Alarm_NbDays;  // day counts of the alarm kinds, as stored
    std::array<QDate, 5> Alarm_Limit;     // 0-3: today plus the day count of the same slot

    // Program-wide colour and label tables, set at every loading of the options
    std::array<QString, 6> Booking_Label; // names of the six booking colours
    std::array<int, 6> Booking_Color{};   // the six booking colours
    QString Booking_TextFlags;            // six flags: "N" black text, other white
    std::array<QString, 6> Category_Name; // names of the six resource categories
    std::array<int, 6> Category_Color{};  // the six category colours
    QString Category_TextFlags;           // six flags: "N" black text, other white

    // Screen definition
    int Ecran_H = 0;
    int Ecran_V = 0;
    QString Ecran_F;

    // Printing
    bool Is_It_Selection = false;
    bool Lock_Selection = false;
    bool Set_Portrait = false;

    // Booking results window
    int R_NbM = 0;
    int R_D = 0, R_R = 0;
    int Nb_Res_R = 0, Sv_Nb_Res_R = 0;
    bool Flg_Element = false;

    // Hand-over flags and values
    bool Flg_FirstTime = false;
    bool Flg_FirstOpen = false;
    bool Flg_FromConvert = false;
    int ShowUserMsg = 0;
    QString N_Add_BL, R_Add_BL;
    bool OpenGroup = false;
    QString CustomOrAgent;
    bool CtlRegSetAgain = false;
    // A damaged options file that could not be kept aside before its reset, or whose reset could
    // not be written: the program ends and nothing writes the file again, not even the plan to
    // remember.
    bool optionsFileLeftAlone = false;
};

} // namespace qdl
