/*
 * Builds the text description of the two invoice designs from fixed blocks and hands it to
 * loadReportDesign. Each block is a raw string that opens with a section line, followed by one
 * control line per control. invoiceDesignDescription puts the report line first, with the design
 * name in place of %1, then joins the chosen blocks with no separator, which works because each
 * raw string begins with a line break. The plain and grouped designs differ only in their Details
 * block and in the grouped one's GroupHeader and GroupFooter.
 */
#include "core/invoice/InvoiceDesigns.h"

#include <QStringList>

namespace qdl {

namespace {

// Fields of a control line: name|kind|left|top|width|height|visible|caption|alignment|fill|font
// |data field|data member (see loadReportDesign).

const char *const reportLine = "report %1|Quendalimbar|10215|800|800|800|800\n";

const char *const reportHeader = R"(
section ReportHeader|0|no
)";

// The columns line up with the rules of lineRules: LV1 to LV4 stand at 3405, 4740, 6075 and 7410,
// and the bars SeparV1, SeparV2 and SeparV3 at 0, 8745 and 10170. Those are the places of Line8 to
// Line11 and of the Shape bars below. Controls marked no, such as the modifier captions, the
// comments, the logo and the Id rows, start hidden. FromTo and FromToS share the same box, and
// Res1 and Res2 sit almost on top of each other.
const char *const pageHeader = R"(
section PageHeader|1812|yes
SeparP|rectangle|0|0|10200|30|yes||left|black|||
InvoiceNb|label|45|200|5070|300|yes|InvoiceNb|left|none|Arial 11.25 bold||
PlaceDate|label|5085|200|5070|295|yes|PlaceDate|right|none|Arial 11.25 bold||
SeparC|rectangle|15|540|10200|30|yes||left|black|||
BorderC|rectangle|15|630|10200|525|yes||left|none|||
Custumer|label|120|800|3870|300|yes|Custumer|left|none|Arial 12 bold||
Res1|label|4050|795|1995|300|yes||left|none|Arial 11.25||
Res2|label|4035|795|1995|300|yes||left|none|Arial 11.25||
FromTo|label|6075|800|4080|300|yes||right|none|Arial 11.25||
FromToS|label|6075|800|4080|300|yes||right|none|Arial 11.25||
Comment_Customer|label|120|795|10050|300|no|Comments|left|none|Arial 9.75||
Comment_All|label|135|810|10050|300|no|Comments|left|none|Arial 9.75||
SeparD|rectangle|0|1215|10200|30|yes||left|black|||
BorderD|rectangle|15|1250|10185|465|yes||left|grey|||
BorderM|rectangle|15|1260|10185|405|no||left|grey|||
SeparV1|rectangle|0|1245|30|450|yes||left|black|||
LV1|line|3405|1245|0|450|yes||left|none|||
LV2|line|4740|1245|0|450|yes||left|none|||
LV3|line|6075|1245|0|450|yes||left|none|||
LV4|line|7410|1245|0|450|yes||left|none|||
SeparV2|rectangle|8745|1245|30|450|yes||left|black|||
SeparV3|rectangle|10170|1245|30|450|yes||left|black|||
LbDesignation|label|60|1350|3345|300|yes|Designation|left|grey|Arial 11.25 bold||
LbFrom|label|3420|1350|1290|300|yes|From|centre|grey|Arial 11.25 bold||
LbTo|label|4755|1350|1290|300|yes|To|centre|grey|Arial 11.25 bold||
LbQuantity|label|6090|1350|1305|300|yes|Quantity|centre|grey|Arial 11.25 bold||
LbUPrice|label|7440|1350|1290|300|yes|Unit Price|centre|grey|Arial 11.25 bold||
LbPrice|label|8805|1350|1335|300|yes|Price|centre|grey|Arial 11.25 bold||
LbModificateur|label|60|1395|3345|300|no|Modificateur|left|grey|Times New Roman 9.75 bold italic||
LbFixed|label|3420|1395|1290|300|no|Fixed|centre|grey|Times New Roman 9.75 bold italic||
LbRate|label|4755|1395|1290|300|no|Rate|centre|grey|Times New Roman 9.75 bold italic||
LbAmount|label|6090|1395|1290|300|no|Amount|centre|grey|Times New Roman 9.75 bold italic||
LbIncluded|label|7440|1395|1290|300|no|Included|centre|grey|Times New Roman 9.75 bold italic||
LbNotIncluded|label|8805|1395|1350|300|no|NotIncluded|right|grey|Times New Roman 9.75 bold italic||
SeparLig|rectangle|0|1680|10200|30|no||left|black|||
SeparM|rectangle|0|1695|10200|30|yes||left|black|||
Bordure|rectangle|0|0|10200|195|no||left|none|||
Id1L|label|45|130|10095|285|no||left|none|Arial 12||
Id1LB|label|45|130|10095|285|no||left|none|Arial 12 bold||
Id1C|label|45|130|10095|285|no||centre|none|Arial 12||
Id1CB|label|45|130|10095|285|no||centre|none|Arial 12 bold||
Id2L|label|45|150|10095|285|no||left|none|Arial 12||
Id2LB|label|45|150|10095|285|no||left|none|Arial 12 bold||
Id2C|label|45|150|10095|285|no||centre|none|Arial 12||
Id2CB|label|45|150|10095|285|no||centre|none|Arial 12 bold||
Id3L|label|45|150|10095|285|no||left|none|Arial 12||
Id3LB|label|45|150|10095|285|no||left|none|Arial 12 bold||
Id3C|label|45|150|10095|285|no||centre|none|Arial 12||
Id3CB|label|45|150|10095|285|no||centre|none|Arial 12 bold||
Id4L|label|45|150|10095|285|no||left|none|Arial 12||
Id4LB|label|45|150|10095|285|no||left|none|Arial 12 bold||
Id4C|label|45|150|10095|285|no||centre|none|Arial 12||
Id4CB|label|45|150|10095|285|no||centre|none|Arial 12 bold||
Id5L|label|45|150|10095|285|no||left|none|Arial 12||
Id5LB|label|45|150|10095|285|no||left|none|Arial 12 bold||
Id5C|label|45|150|10095|285|no||centre|none|Arial 12||
Id5CB|label|45|150|10095|285|no||centre|none|Arial 12 bold||
Id6L|label|45|150|10095|285|no||left|none|Arial 12||
Id6LB|label|45|150|10095|285|no||left|none|Arial 12 bold||
Id6C|label|45|150|10095|285|no||centre|none|Arial 12||
Id6CB|label|45|150|10095|285|no||centre|none|Arial 12 bold||
Logo|image|2160|15|405|300|no||left|none|||
)";

// The column rules of a line, shared by the line sections of both designs.
const char *const lineRules = R"(
Line7|line|0|0|0|390|yes||left|none|||
Line8|line|3405|0|0|390|yes||left|none|||
Line9|line|4740|0|0|390|yes||left|none|||
Line10|line|6075|0|0|390|yes||left|none|||
Line11|line|7410|0|0|390|yes||left|none|||
Line13|line|10185|0|0|390|yes||left|none|||
Line6|line|0|375|10200|0|yes||left|none|||
Shape8|rectangle|0|0|30|375|yes||left|black|||
Shape1|rectangle|8745|0|30|375|yes||left|black|||
Shape9|rectangle|10170|0|30|375|yes||left|black|||
)";

// No data member is named, so each row of the bound set fills one line. The section height of 390
// matches the 390 of the rule lines appended after it.
const char *const plainDetails = R"(
section Details|390|yes
Designation|textbox|60|60|3390|300|yes||left|none|Arial 9.75|Lib|
FromFixed|textbox|3405|60|1305|300|yes||centre|none|Arial 9.75|FromFixed|
ToRate|textbox|4740|60|1305|300|yes||centre|none|Arial 9.75|ToRate|
QuantityRate|textbox|6075|60|1305|300|yes||centre|none|Arial 9.75|QuantityAmount|
UPriceIncluded|textbox|7410|75|1305|300|yes||centre|none|Arial 9.75|UPriceIncluded|
PriceNotIncluded|textbox|8805|60|1305|300|yes||right|none|Arial 9.75|PriceNotIncluded|
)";

// Only the grouped design uses this header and the GroupFooter, and the header holds no controls.
const char *const groupHeader = R"(
section GroupHeader|3|no
)";

// These are the same six columns as plainDetails, shifted by a few units, and each names the data
// member Child.
const char *const groupedDetails = R"(
section Details|390|yes
Lib|textbox|75|45|3300|300|yes||left|none|Arial 9.75|Lib|Child
FromFixed|textbox|3435|45|1305|300|yes||centre|none|Arial 9.75|FromFixed|Child
ToRate|textbox|4770|45|1305|300|yes||centre|none|Arial 9.75|ToRate|Child
QuantityRate|textbox|6120|45|1305|300|yes||centre|none|Arial 9.75|QuantityAmount|Child
UPriceIncluded|textbox|7455|45|1305|300|yes||centre|none|Arial 9.75|UPriceIncluded|Child
PriceNotIncluded|textbox|8805|45|1305|300|yes||right|none|Arial 9.75|PriceNotIncluded|Child
)";

// After each group, Group and TotalGroup fill the boxed area from 6075 to 10140 (Shape3 at 6075,
// 4065 wide), while the bars and lines carry the columns through the footer.
const char *const groupFooter = R"(
section GroupFooter|380|yes
Shape3|rectangle|6075|15|4065|345|yes||left|grey|||
Group|textbox|6120|75|2595|270|yes||centre|none|Arial 9.75|Group|
TotalGroup|textbox|8775|75|1320|270|yes||right|none|Arial 9.75|TotalGroup|
Shape11|rectangle|0|0|30|375|yes||left|black|||
Line5|line|3405|0|0|375|yes||left|none|||
Line4|line|4740|0|0|375|yes||left|none|||
Line3|line|6075|0|0|375|yes||left|none|||
Line2|line|6075|0|0|380|yes||left|none|||
Shape10|rectangle|8745|0|30|375|yes||left|black|||
Shape5|rectangle|10170|0|30|380|yes||left|black|||
Line1|line|15|375|10200|0|yes||left|none|||
)";

// The page number controls and the Id7 row start hidden. The four Id7 controls are all centred and
// differ only in being bold or not.
const char *const pageFooter = R"(
section PageFooter|300|no
PgNum|label|9285|45|300|240|no|%p|right|none|Arial 9 bold||
PgSlash|label|9600|45|195|240|no| / |centre|none|Arial 9 bold||
PgNb|label|9840|45|300|240|no|%P|left|none|Arial 9 bold||
Id7L|label|5|60|10155|240|no||centre|none|Arial 9||
Id7LB|label|5|60|10155|240|no||centre|none|Arial 9 bold||
Id7C|label|0|60|10155|240|no||centre|none|Arial 9||
Id7CB|label|5|60|10155|240|no||centre|none|Arial 9 bold||
)";

// LbTotal carries the caption Total, while Total has an empty caption and no data field, so its
// text is not given by this description.
const char *const reportFooter = R"(
section ReportFooter|540|yes
Shape2|rectangle|0|45|10200|30|yes||left|black|||
Shape7|rectangle|0|75|30|435|yes||left|black|||
Shape4|rectangle|10170|60|30|435|yes||left|black|||
Shape6|rectangle|0|495|10200|30|yes||left|black|||
LbTotal|label|75|150|3285|300|yes|Total|left|opaque|Arial 11.25 bold||
Total|label|7380|150|2730|300|yes||right|opaque|Arial 11.25 bold||
)";

} // namespace

QString invoiceDesignDescription(const QString &designName) {
    QStringList blocks;
    // Both names share reportHeader, pageHeader, pageFooter and reportFooter. lineRules is
    // appended to the details text, so its rules belong to the Details section instead of opening
    // a section of their own.
    if (designName == QLatin1String("InvoiceRpt"))
        blocks = {QLatin1String(reportHeader), QLatin1String(pageHeader),
                  QLatin1String(plainDetails) + QLatin1String(lineRules), QLatin1String(pageFooter),
                  QLatin1String(reportFooter)};
    else if (designName == QLatin1String("InvoiceRptGrp"))
        blocks = {
            QLatin1String(reportHeader), QLatin1String(pageHeader),
            QLatin1String(groupHeader),  QLatin1String(groupedDetails) + QLatin1String(lineRules),
            QLatin1String(groupFooter),  QLatin1String(pageFooter),
            QLatin1String(reportFooter)};
    else
        return {};
    // reportLine ends with a line break, so "report InvoiceRpt|..." stands on its own line before
    // the first section.
    return QString::fromLatin1(reportLine).arg(designName) + blocks.join(QString());
}

ReportLoad loadInvoiceDesign(const QString &designName) {
    const QString description = invoiceDesignDescription(designName);
    // An unknown name yields an empty Report and a message naming it, rather than passing empty
    // text to loadReportDesign.
    if (description.isEmpty())
        return {Report(), QStringLiteral("there is no design %1").arg(designName)};
    return loadReportDesign(description);
}

} // namespace qdl
