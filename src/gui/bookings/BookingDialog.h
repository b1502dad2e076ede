#pragma once
// What the four booking dialogs share: the new-booking dialog (ReservationCreer), the booking
// editor (Reservation), the split-booking editor (ReservationSplit) and the group editor
// (ReservationGrp). Each derives from BookingDialog, which makes the shared controls its
// variant has, under the names the dialog's own controls carry, and runs their handlers:
//   - the booking's fields Nom, Email, HowMany and Remarque, and the six colour swatches
//     Def_Cl(0) to Def_Cl(5); the chosen colour index is kept as text in the tag of Nom (its
//     "Tag" property), and Nom is painted in that colour;
//   - the change flag Flg_Changed, set by every edit (the dialog's loading clears it last);
//   - the category and resource lists (one pair, two in the split-booking editor, none in the
//     group editor), with the resources of the open plan;
//   - the free-resource, black-list and e-mail buttons;
//   - the leave question of the dialog's exit button, which Escape runs too.
// The dialog lays the controls out, sets its own captions, loads its values and saves; it
// tells the shared handlers what they cannot know through the virtual functions below.
#include "core/bookings/FreeResources.h"
#include "gui/invoice/InvoiceRequest.h"

#include <QDialog>
#include <array>
#include <optional>

class QComboBox;
class QGridLayout;
class QLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qdl {

struct Global_State;
struct FreeResourceChoice;
struct FreeResourceRequest;

enum class BookingWindow { NewBooking, Editor, Split, Group };

// A free-resource button: its name, its caption (string id) and the caller mode it opens the
// free-resource window in (1 new booking, 2 editor, 3 and 4 first and second part, 5 both).
struct HolesButton {
    const char *name = nullptr;
    int caption = 0;
    int From_Form = 0;
};

// How the shared controls differ from one dialog to another.
struct BookingVariant {
    BookingWindow window;
    const char *name;                 // the window's objectName
    int listPairs;                    // category and resource lists: 1, 2 (part 1, part 2) or 0
    bool allCategories;               // the category list begins with "All categories"
    bool categorySetsChanged;         // choosing a category sets Flg_Changed by itself
    bool keepsChosenResource;         // a category chosen keeps the resource chosen before when the
                                      // category lists it, else selects the first
    bool countsFree;                  // a category chosen counts the free resources again
    bool blankEmptyList;              // an empty resource list is painted black on white (the
                                      // category list keeps its colours)
    std::array<HolesButton, 3> holes; // the free-resource buttons (name null: none)
    bool blackList;                   // the button that opens the black list
    bool putBlackList;                // the button that adds the booking's name and remark to it
    int leaveQuestion;                // asked on leaving with unsaved edits (0: the dialog's own)
    bool groupCheckOnLeave;           // the group date check runs first on leaving
};

const BookingVariant &bookingVariant(BookingWindow window);

class BookingDialog : public QDialog {
    Q_OBJECT
public:
    const BookingVariant &variant;

    // The booking's fields and the colour swatches
    QGroupBox *FrBook = nullptr;
    QLineEdit *Nom = nullptr; // at most 25 characters; its tag holds the chosen colour
    QLabel *lblemail = nullptr;
    QLineEdit *Email = nullptr; // at most 40 characters
    QLabel *lblNb = nullptr;
    QLineEdit *HowMany = nullptr;
    QLabel *Lib_Remark = nullptr;
    QPlainTextEdit *Remarque = nullptr;
    QGroupBox *Lib_Color = nullptr;
    std::array<QLineEdit *, 6> Def_Cl{};

    // The category and resource lists, per part (only [0] unless there are two pairs); their
    // objectNames are "Category" ... with one pair, "Category(0)", "Category(1)" ... with two.
    std::array<QGroupBox *, 2> FrResource{};
    std::array<QLabel *, 2> lblCategory{};
    std::array<QComboBox *, 2> Category{};
    std::array<QLabel *, 2> lblResource{};
    std::array<QComboBox *, 2> Resource{};

    // The buttons, each present when the variant has it
    std::array<QPushButton *, 3> Holes{}; // in the order of the variant's holes
    QGroupBox *FrBL = nullptr;            // around the two black-list buttons of the editors
    QPushButton *BlackList = nullptr;
    QPushButton *PutBlackList = nullptr;
    QPushButton *cmdSendEmail = nullptr;

    bool Flg_Changed = false;

    // Handlers
    void Def_Cl_Click(int index);
    void Nom_Change();
    void Email_Change();
    void HowMany_Change();
    void Remarque_Change();
    // What a filling of the lists chooses when the plan no longer lists the booking's resource:
    // at the opening the first category, as the lists treat a name they do not know; at a press
    // nothing, so that the press stops with the lists shown and the user chooses.
    enum class Unlisted { FirstCategory, Nothing };
    // Fills the lists and selects the booking's resource `Res_L` with its category (the new
    // booking and the editor; the split editor fills each part itself). False when the plan did
    // not give the lists, or when it does not list `Res_L` and `unlisted` is Nothing.
    bool Load_Combo(Unlisted unlisted = Unlisted::FirstCategory);
    // Fills the resource list of `part` with the resources of the category list position
    // `position` ("All categories": every resource), in board order.
    void Load_ResourceList(int part, int position);
    void Category_Click(int part);
    void Resource_Click(int part);
    void Apply_Color(int part, int category);
    // Free-resource button `button` (an index of the variant's holes).
    void Holes_Click(int button);
    // The resource the free-resource search (caller mode `mode`) handed back, chosen in the
    // lists of parts `first` to `last`: in the category the search gave it, from the plan's
    // resources, which are read again when the lists do not hold it; one the plan no longer has
    // is said (893), and those lists show nothing chosen.
    void takeChosenResource(int first, int last, int mode, const FreeResourceChoice &chosen);
    void BlackList_Click();
    void PutBlackList_Click();
    void cmdSendEmail_Click();
    // The exit button: with unsaved edits asks whether to save first (Yes saves as the save
    // button does, Cancel stays); otherwise, or on No, closes without saving.
    void Leave_Click();

    // For the dialogs' loading and saving
    // Paints the six swatches from the booking colours.
    void paintSwatches();
    // Nom takes the colours of swatch `index` and the index as its tag.
    void setChosenColor(int index);
    // The index in the tag of Nom (0 to 5).
    int chosenColor() const;
    // The remark as the plan stores it (lines ended by CR LF), and setting it so.
    QString remarkText() const;
    void setRemarkText(const QString &stored);
    // Selects list position `position` of the category list of `part`, or resource `name` of
    // its resource list (when listed), as the user does: the selection's handler runs, also
    // when the entry was selected already.
    void chooseCategory(int part, int position);
    void chooseResource(int part, const QString &name);
    // The category list position of category `category` (0 to 5; -1, a plan without
    // resources, stands for "All categories" or the first category).
    int categoryPosition(int category) const;
    // The booking's fields in a grid (name, after `nameLabel` when given; e-mail; persons with
    // `lock`, when given, at their right; the remark), and the swatches in their frame, three a
    // row. Narrow: the name and e-mail labels above their zones, the zones narrower, for a
    // dialog whose other column takes most of a small screen's width.
    enum class FieldsWidth { Usual, Narrow };
    QGridLayout *layOutFields(QWidget *lock, QWidget *nameLabel = nullptr,
                              FieldsWidth width = FieldsWidth::Usual);
    void layOutSwatches();
    // The resources of the open plan, as the lists were last filled from.
    const QList<PlanResource> &planResources() const { return planResources_; }
    // Whether this opening wrote to the plan, itself, through the invoice editor that wrote the
    // booking's invoice number or through the customer list whose edits wrote bookings, or
    // learnt that another station renamed or deleted a resource (the caller then draws the board
    // again, its rows with it).
    bool planChanged() const { return planChanged_; }

protected:
    BookingDialog(Global_State &g, BookingWindow window, QWidget *parent);

    // The dialog's save action (the create or modify button), run by Yes on leaving.
    virtual void saveAction() = 0;
    // The group date check of the editors, run first on leaving.
    virtual void groupDateCheck() {}
    // The count of free resources, after a category chosen (the new-booking dialog).
    virtual void countFree() {}
    // After a swatch click (the group editor recolours its members).
    virtual void colorChosen(int index) { Q_UNUSED(index); }
    // Before a swatch click acts: writes what the dialog holds typed and not yet written (the
    // group editor's member name and remark); false when the plan did not take it (said), and
    // the click does nothing.
    virtual bool writeWaitingTexts() { return true; }
    // What the free-resource window is opened with for caller mode `From_Form`.
    virtual FreeResourceRequest freeResourceRequest(int From_Form) const;
    // A window opened from the dialog (free resources, black list) has closed and the dialog is
    // in front again.
    virtual void childWindowClosed() {}
    // The invoice editor's request for this dialog's booking: the name as typed, with the
    // colours of the booking colour `storedColor` (the row's, not one chosen and not saved),
    // the number of `invNb`, the rows `row` (and `other`) the number goes to, and the number
    // written back into `invNb` (and `also`, when given) each time the editor changes it, which
    // also counts as a change of the plan: the rows carry the new number.
    InvoiceRequest invoiceRequest(int storedColor, QLineEdit *invNb, RowIdentity *row,
                                  RowIdentity *other = nullptr,
                                  std::function<void(const QString &)> also = {});
    // Reads the plan's resources again (the lists' source); false, said to the user
    // (msgBoxRefusedList; msgBoxRefusedRead in the group editor, which has no lists), when the
    // plan cannot be read: the lists are then empty.
    bool readResources();
    // Whether the lists hold the resources of the plan, as their last read gave them.
    bool listsGiven() const { return resourcesRead_.ok(); }
    // What the lists give a press that takes a category or a resource from them (a save, the
    // free-resource search, the invoice, a category chosen, the new booking's count). When the
    // plan did not give them, at the opening or at an earlier press, they are filled again as the
    // opening fills them (fillLists: the booking's own category and resource chosen, the new
    // booking's free resources counted), a refusal said once. When the plan no longer lists the
    // booking's own resource (renamed or deleted at another station meanwhile, or no name to
    // look for), nothing is chosen in the lists of that resource and the focus goes to its
    // category list: the user chooses, and the next press acts on that choice. What was typed
    // and the change flag stay as they were.
    // A press asks only the pairs it takes from: `part` (0 or 1), or every pair.
    enum class ListsAnswer {
        Refused,  // the plan did not give the lists (said): nothing is chosen from them
        NotFound, // a pair asked has no category chosen (the resource not found, and the user
                  // has not chosen since): the focus is on its category list, nothing said
        Read,     // every pair asked has its category chosen
    };
    static constexpr int EveryPair = -1;
    ListsAnswer listsReadForPress(int part = EveryPair);
    // Whether a save (create, modify, split, merge) may take its resources from the lists:
    // a pair with no category chosen is said (937: nothing written).
    bool listsReadForSave();
    // The same for a press that starts from the booking's resource and opens a window on it
    // (the free-resource search, the invoice): a pair with no category chosen is said (894:
    // choose one first) and nothing opens. The search for one part of a split booking asks that
    // part's pair alone.
    bool listsReadForWindow(int part = EveryPair);
    // After learning that another station renamed, added or deleted a resource (a write the
    // plan refused for a resource it no longer has, BookingResult::ResourceGone, said by the
    // caller; a resource the search found that the lists do not hold, which the caller then
    // chooses in the pairs `takenFirst` to `takenLast`): the lists are read again, each pair
    // keeping the resource the user had where the plan still lists it (chooseListedResource, in
    // the category shown when that lists it), and choosing nothing (the focus on its category
    // list, the free resources counted again) where it does not. The resources of the pairs so
    // emptied, but those the caller chooses for, are handed back in `gone`, for the caller to
    // say (sayResourcesGone) once the lists show what they will. Refused, that is said, the lists
    // stay as they are shown (`read` false); the next save meets the same refusal. What was typed
    // and the change flag stay as they were.
    struct ListsReadAgain {
        bool read = false;
        QStringList gone;
    };
    ListsReadAgain readListsAgain(int takenFirst = 0, int takenLast = -1);
    // Says each resource of `gone` but `said` (named already): 893, naming it. A pair left with
    // nothing chosen is never left unsaid.
    void sayResourcesGone(const QStringList &gone, const QString &said = QString());
    // The opening's filling of the lists (Load_Combo; the split editor fills each part); false
    // as Load_Combo says.
    virtual bool fillLists(Unlisted unlisted) { return Load_Combo(unlisted); }
    // Whether the plan's resources, as last read, list `resource`.
    bool planLists(const QString &resource) const;
    // The one rule by which a resource is chosen in the lists of `part`, from the plan's
    // resources as last read: a resource listed is chosen in the category list position
    // `position` when that category lists it (-1: none), else in its own category; one the plan
    // does not list chooses nothing (chooseNothing, the free resources counted again; false).
    bool chooseListedResource(int part, const QString &resource, int position);
    // The opening's choice of the booking's `resource` with its own category; a resource the plan
    // does not list as `unlisted` says (false for Nothing: the lists of `part` then hold the
    // categories, no resource, and nothing is chosen).
    bool chooseOwnResource(int part, const QString &resource, Unlisted unlisted);
    // Nothing chosen in the lists of `part`, for the user to choose: the categories listed with
    // none chosen, no resource, both in no category's colours, the focus on the categories.
    void chooseNothing(int part);
    // The number of persons typed; nothing, after saying so (931), when it is no whole number
    // from 0 to 32767.
    std::optional<int> typedPersons();

    // Layout: the category and resource lists of `part` on two rows of a grid in their frame
    // (the caller adds the rest of the frame to the grid); the dialog's two columns, its size
    // following its content.
    QGridLayout *layoutLists(int part);
    void layoutColumns(QLayout *left, QLayout *right);

    // The dialog's leave button, which Escape runs too, with its question.
    virtual void leaveButton_Click() { Leave_Click(); }

    bool eventFilter(QObject *watched, QEvent *event) override;

    Global_State &g;
    bool planChanged_ = false;

private:
    void makeLists(int part);
    // The resourcesOfSelector selector of category list position `position`.
    int selectorOf(int position) const;
    QList<PlanResource> planResources_;
    DbStatus resourcesRead_; // the last read of planResources_
};

} // namespace qdl
