#pragma once
// The report renderer's objects: a report of sections, each of named controls, as an invoice
// design describes them. A design is data (a text description, see loadReportDesign); every
// print loads a fresh instance of it, and the layout steps then find controls by name and change
// their caption, geometry, visibility and picture before the report is laid out on pages
// (ReportLayout.h). Every length is in twips (1/1440 inch), measured from the top left corner of
// the section that holds the control.
#include <QImage>
#include <QList>
#include <QString>

namespace qdl {

enum class ReportKind {
    Label,     // a fixed text: its caption
    TextBox,   // the value of one data field of the current row
    Line,      // a thin rule from its top left corner (Width or Height 0)
    Rectangle, // an outline, or a filled box when it has a fill
    Image,     // a picture
};

enum class ReportAlign { Left, Centre, Right };

enum class ReportFill {
    None,      // transparent
    Black,     // a thick rule when 30 twips thick
    LightGrey, // red, green and blue 224
    Opaque,    // the default background colour (white)
};

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;
};

struct ReportControl {
    QString name;
    ReportKind kind = ReportKind::Label;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;
    QString Caption;
    ReportAlign alignment = ReportAlign::Left;
    ReportFill fill = ReportFill::None;
    ReportFont font;
    QString DataField;  // text box: the column it shows
    QString DataMember; // text box of the grouped design: "Child" for a child row's column
    QImage Picture;     // image: null until a step gives it one
};

struct ReportSection {
    QString name;
    int Height = 0;
    bool Visible = true;
    QList<ReportControl> controls;

    // The control of that name, or nullptr when the section has none (a step then leaves it).
    ReportControl *control(const QString &controlName);
    const ReportControl *control(const QString &controlName) const;
};

struct Report {
    QString name;        // the design's name
    QString caption;     // title of the preview window
    int width = 0;       // report width
    int Orientation = 1; // 1 portrait, 2 landscape
    int TopMargin = 800;
    int BottomMargin = 800;
    int LeftMargin = 800;
    int RightMargin = 800;
    QList<ReportSection> sections; // in band order

    ReportSection *section(const QString &sectionName);
    const ReportSection *section(const QString &sectionName) const;
    // The height of a section; 0 when the report has none of that name.
    int sectionHeight(const QString &sectionName) const;
};

// The outcome of loading a design: the report, or why it could not be loaded.
struct ReportLoad {
    Report report;
    QString error; // empty when the report is loaded
    bool ok() const { return error.isEmpty(); }
};

// Loads a report from its description. The description is made of lines:
//   report <name>|<caption>|<width>|<top>|<bottom>|<left>|<right> margins
//   section <name>|<height>|<visible yes/no>
//   <control name>|<kind>|<left>|<top>|<width>|<height>|<visible>|<caption>|<alignment>|<fill>
//       |<font>|<data field>|<data member>
// where kind is label, textbox, line, rectangle or image; alignment left, centre or right; fill
// none, black, grey or opaque; font "<family> <size>[ bold][ italic]" or empty for the report's
// default. Blank lines and lines starting with "#" are ignored. A line that does not read, a
// control before any section, or two controls of one name in one section make the load fail
// with the line's number.
ReportLoad loadReportDesign(const QString &description);

} // namespace qdl
