#include "core/invoice/HeaderBlock.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <QHash>

#include <functional>

namespace qdl {

namespace {

// The largest spacing, padding or margin a table may set, in pixels: well past any page, far
// from where the layout's fixed-point numbers overflow and its table layout never ends.
constexpr double kLength = 2000;
// The largest font, in points and in pixels: the block's height (2000 twips). Letters of
// thousands of points pile up lines past what the layout can count.
constexpr double kFontPoints = 100;
constexpr int kFontPixels = 133;

// Brings the property `p` of `f`, when set, within [low, high] (a value that is no number takes
// `low`); true when it changed.
bool bound(QTextFormat &f, int p, double low, double high = kLength) {
    if (!f.hasProperty(p))
        return false;
    const double v = f.doubleProperty(p);
    const double b = !(v >= low) ? low : !(v <= high) ? high : v;
    if (b == v)
        return false;
    f.setProperty(p, b);
    return true;
}

// The font sizes of `f` brought within the block's height; true when they changed.
bool boundFont(QTextFormat &f) {
    bool changed = bound(f, QTextFormat::FontPointSize, 1, kFontPoints);
    if (f.hasProperty(QTextFormat::FontPixelSize)) {
        const int v = f.intProperty(QTextFormat::FontPixelSize);
        const int b = std::clamp(v, 1, kFontPixels);
        if (b != v) {
            f.setProperty(QTextFormat::FontPixelSize, b);
            changed = true;
        }
    }
    return changed;
}

bool boundAll(QTextFormat &f, std::initializer_list<int> properties, double low) {
    bool changed = false;
    for (int p : properties)
        changed = bound(f, p, low) || changed;
    return changed;
}

// Each list of `doc` kept within one table cell (or outside every table): the items of a list
// that stand in another cell go into a list of their own there, with the same format. A list
// whose items straddle cells is written out with its tags across the cells, which reads back
// with an empty line more each time the block is saved and opened again.
void keepListsInOneCell(QTextDocument &doc) {
    QHash<QTextList *, QTextFrame *> home;
    QHash<QPair<QTextList *, QTextFrame *>, QTextList *> elsewhere;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextList *list = block.textList();
        if (!list)
            continue;
        QTextFrame *frame = QTextCursor(block).currentFrame();
        const auto first = home.constFind(list);
        if (first == home.constEnd()) {
            home.insert(list, frame);
            continue;
        }
        if (*first == frame)
            continue;
        list->remove(block);
        if (QTextList *there = elsewhere.value({list, frame})) {
            there->add(block);
        } else {
            QTextList *made = QTextCursor(block).createList(list->format());
            elsewhere.insert({list, frame}, made);
            home.insert(made, frame);
        }
    }
}

} // namespace

std::optional<QString> headerBlockText(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (bytes.startsWith("{\\rtf"))
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

QString boundedHeaderHtml(const QString &html) {
    QTextDocument doc;
    doc.setHtml(html);
    const std::function<void(QTextFrame *)> frames = [&](QTextFrame *frame) {
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            QTextTableFormat tf = table->format();
            bool changed = boundAll(tf,
                                    {QTextFormat::TableCellSpacing, QTextFormat::TableCellPadding,
                                     QTextFormat::FramePadding},
                                    0);
            changed = boundAll(tf,
                               {QTextFormat::FrameMargin, QTextFormat::FrameTopMargin,
                                QTextFormat::FrameBottomMargin, QTextFormat::FrameLeftMargin,
                                QTextFormat::FrameRightMargin},
                               -kLength) ||
                      changed;
            if (changed)
                table->setFormat(tf);
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    QTextTableCell cell = table->cellAt(r, c);
                    QTextCharFormat cf = cell.format();
                    if (boundAll(
                            cf,
                            {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                             QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding},
                            0))
                        cell.setFormat(cf);
                }
        }
        for (QTextFrame *child : frame->childFrames())
            frames(child);
    };
    frames(doc.rootFrame());

    // The fonts of every block and of every run of text in it.
    struct Run {
        int from, to;
        QTextCharFormat format;
    };
    QList<Run> runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextCharFormat blockFormat = block.charFormat();
        if (boundFont(blockFormat))
            QTextCursor(block).setBlockCharFormat(blockFormat);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (boundFont(format))
                runs.append({fragment.position(), fragment.position() + fragment.length(), format});
        }
    }
    for (const Run &run : std::as_const(runs)) {
        QTextCursor cursor(&doc);
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    keepListsInOneCell(doc);
    return doc.toHtml();
}

} // namespace qdl
