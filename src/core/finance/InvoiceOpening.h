#pragma once
// What opening a register line puts into the invoice editor: the number and customer, and the
// booking zones of the line's kind of invoice (cash sale, single booking, either part of a split
// booking, group head), the other part of a split booking being looked up among the lines of the
// same list. Made from the list's lines alone; nothing is read from the plan.
#include "core/finance/RegisterLine.h"
#include "core/invoice/InvoiceStorage.h"

#include <QHash>
#include <QList>
#include <optional>

namespace qdl {

// One part of a booking as the editor's booking zones show it.
struct OpenedPart {
    QDate from;
    QDate to;
    int days = 0;     // to - from
    QString fromText; // the dates as the list shows them
    QString toText;
    QString resource; // without a trailing "*"
};

struct InvoiceOpening {
    enum class Kind {
        Nothing,  // the empty line: nothing is opened
        CashSale, // the editor without its booking frame
        Group,    // the group head: the editor finds the members by GrpNb
        Single,   // a booking, or a split booking whose other part is not in the list
        Split,    // both parts of a split booking
    };
    Kind kind = Kind::Nothing;
    qint64 invoiceNb = 0;
    QString InvNb;
    QString Nom;
    // Group head
    QString GrpNb;
    QString GrpDtFrom; // as the list shows them
    QString GrpDtTo;
    QDate groupFrom;
    QDate groupTo;
    // The first (or only) part, and the second part of a split booking
    OpenedPart first;
    OpenedPart second;
    QString Remark; // the selected line's remark
    // A split booking whose other part is missing or unusable: string 629 is shown first.
    bool partMissing = false;
    // What the line (and the other part's line) says of the invoice: the editor writes it only
    // while the plan still holds that.
    NamedInvoice named;
};

// The opening of line `index` (0 the first) of `lines`.
InvoiceOpening invoiceOpeningOf(const QList<RegisterLine> &lines, int index);

// What the editors opened from a register window's lines wrote since the lines were read. The
// cells stay as read; what a line names follows these writes: the invoice that the lines of a
// number and customer named is, after the last write, still under that number with the customer
// (and a cash sale's header) stored then, or no longer under it (deleted, or moved to another
// number).
class WritesFromLines {
public:
    // An editor opened on a line of number `invoiceNb` and customer `lineLib` (as the lines show
    // them) wrote the invoice: it stands now under `number` (empty: deleted) as `stored` names it
    // (the sequence's outcome: the customer and a cash sale's header as stored).
    void wrote(qint64 invoiceNb, const QString &lineLib, const QString &number,
               const NamedInvoice &stored);
    // The lines were read again.
    void clear() { after_.clear(); }
    // `opening` as these writes leave it: the customer stored in its `Nom` and in what it names,
    // and a cash sale's header as stored. False when its line names no invoice any more.
    bool follow(InvoiceOpening &opening) const;

private:
    struct Stored {
        QString Lib;
        HeaderAsShown header;
    };
    // By number and customer of the lines: what is stored now, or none when the number left it.
    QHash<QPair<qint64, QString>, std::optional<Stored>> after_;
};

} // namespace qdl
