#pragma once
// The picture header designer: the identification block (rich text) and, to its left, an
// optional logo, placed in twips on a white client area; saved as the block's text, the
// header's picture and the layout row together; printed centred at the top of a page on the
// default printer. At a station that cannot write the plan it only shows the header.
#include "core/invoice/HeaderStore.h"

#include <QDialog>
#include <QImage>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTextEdit;

namespace qdl {

struct Global_State;
struct OpenerContext;

class InvoiceHead : public QDialog {
    Q_OBJECT
public:
    static constexpr int twipsPerPixel = 15;

    explicit InvoiceHead(Global_State &g, QWidget *parent = nullptr);
    ~InvoiceHead() override;

    // The client area and what it holds.
    QTextEdit *Head = nullptr;
    QLabel *Logo = nullptr;
    // The layout as read when the window was first activated; LgPath follows Insert and Delete.
    QLineEdit *IdTop = nullptr, *IdLeft = nullptr, *IdHeight = nullptr, *IdWidth = nullptr;
    QLineEdit *LgPath = nullptr, *LgTop = nullptr, *LgLeft = nullptr, *LgHeight = nullptr,
              *LgWidth = nullptr;

    QMenuBar *menus = nullptr;
    QMenu *T_Heading = nullptr, *T_Logo = nullptr, *T_Identification = nullptr,
          *T_InsertId = nullptr, *T_Edit = nullptr, *T_Paragraph = nullptr, *T_Tools = nullptr;
    QAction *T_Save = nullptr, *T_Print = nullptr, *T_Exit = nullptr;
    QAction *T_InsertLg = nullptr, *T_DeleteLg = nullptr;
    QAction *T_Text = nullptr, *T_Image = nullptr;
    QAction *T_Copy = nullptr, *T_Paste = nullptr, *T_SelectAll = nullptr;
    QAction *T_Font = nullptr, *T_Left = nullptr, *T_Center = nullptr, *T_Right = nullptr;
    QAction *T_Limit = nullptr, *T_Resize = nullptr, *T_Move = nullptr;

    bool Flg_Changed = false;
    bool Flg_Activated = false;
    bool Flg_FirstChange = false;
    double LgRatio = 0; // width / height of the logo's picture; 0 without a logo

    void Form_Load();
    void Form_Activate();
    void Head_Change();
    // False when nothing was saved (said so; the window keeps its changes).
    bool T_Save_Click();
    void T_Print_Click();
    void T_Exit_Click();
    void T_InsertLg_Click();
    void T_DeleteLg_Click();
    void T_Text_Click();
    void T_Image_Click();
    void T_Copy_Click();
    void T_Paste_Click();
    void T_SelectAll_Click();
    void T_Font_Click();
    void T_Left_Click();
    void T_Center_Click();
    void T_right_Click();
    void T_Limit_Click();
    void T_Resize_Click();
    void T_Move_Click();

    // Geometry of the block and of the logo in twips (from the client area's corner).
    QRect headTwips() const;
    QRect logoTwips() const;
    void setHeadTwips(const QRect &r);
    void setLogoTwips(const QRect &r);
    // The designer's outer size in twips, as the dialogs take their limits from it.
    QSize designerTwips() const;
    QWidget *client() const { return client_; }
    bool mayWrite() const { return mayWrite_; }
    // Whether the plan gave the stored layout as the window loaded; when it did not (said so),
    // the window is not opened and saves nothing.
    bool layoutRead() const;
    const HeaderRead &headerRead() const { return read_; }

    // The opener of the options window's picture-heading button.
    static void CdHeaderImage_Click(OpenerContext &c);

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool mayClose();
    void setLogoState(bool hasLogo);
    void setLimits(bool shown);
    // Opens a picture file chosen in the open box; null when cancelled or unreadable (said so).
    QImage choosePicture(QString *path);
    // Resize and Move keep one size and stand centred just above the designer, their title bar
    // counted, until the user moves them.
    void placeDialog(QDialog &dialog);

    Global_State &g;
    QWidget *client_ = nullptr;
    QImage ZPicture;
    QRect head_; // twips
    QRect logo_; // twips
    HeaderRead read_;
    bool mayWrite_ = false;
};

} // namespace qdl
