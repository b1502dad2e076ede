// The header's text block as the designer opens it, saves it and opens it again: what it shows
// the second time is what it saved, whatever lists and tables the block file holds.
#include "TestMain.h"

#include "core/invoice/HeaderBlock.h"

#include <QTextDocument>

using namespace qdl;

class HeaderBlockText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savedAndOpenedAgain_data() {
        QTest::addColumn<QString>("html");
        QTest::newRow("paragraphs") << "<p align=\"center\"><b>H\u00f4tel du Lac</b></p>"
                                       "<p>12 rue du Port<br/>74000 Annecy</p>";
        QTest::newRow("a list in a cell") << "<table><tr><td><ul><li>one</li><li>two</li></ul>"
                                             "</td><td>Lake</td></tr></table>";
        QTest::newRow("a list across two cells")
            << "<table><tr><td><ul><li>one</td><td><li>two</li></ul></td></tr></table>";
        QTest::newRow("a list cut by cells of a damaged file") << "<ul><li>x<td><td><tr><td>:<li";
        QTest::newRow("a list around a table")
            << "<ul><li>a</li><table><tr><td><li>b</li></td></tr></table><li>c</li></ul>";
    }

    void savedAndOpenedAgain() {
        QFETCH(QString, html);
        QTextDocument opened;
        opened.setHtml(boundedHeaderHtml(html));
        QString saved = opened.toHtml();
        for (int time = 1; time <= 3; ++time) {
            QTextDocument again;
            again.setHtml(saved);
            QCOMPARE(again.toPlainText(), opened.toPlainText());
            saved = again.toHtml();
        }
    }
};

QDL_TEST(HeaderBlockText)
#include "tst_HeaderBlock.moc"
