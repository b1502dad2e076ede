/*
 * Builds an InvoiceOpening from the lines of a register list. invoiceOpeningOf reads the selected
 * line's cells and decides the kind from its split cell. For a split part, it searches the same
 * list for the other part through otherPart and orders the two parts with partOf. WritesFromLines
 * records the outcome of each editor write, keyed by invoice number and customer. follow applies
 * the last of those writes to a later opening before the editor uses it.
 */
#include "core/finance/InvoiceOpening.h"

namespace qdl {

namespace {

OpenedPart partOf(const RegisterLine &line) {
    OpenedPart part;
    part.from = line.dateDeb;
    part.to = line.dateFin;
    // days stays 0 when either date is missing; the 3rd to the 7th of a month gives 4.
    part.days = line.dateDeb.isValid() && line.dateFin.isValid()
                    ? int(line.dateDeb.daysTo(line.dateFin))
                    : 0;
    part.fromText = line.cell(ColDateDeb);
    part.toText = line.cell(ColDateFin);
    part.resource = line.cell(ColResource);
    // Only one trailing star is removed.
    if (part.resource.endsWith(QLatin1Char('*')))
        part.resource.chop(1);
    return part;
}

// The other part's line: the first with the same number and customer and the wanted code.
const RegisterLine *otherPart(const QList<RegisterLine> &lines, const RegisterLine &selected,
                              const QString &wanted) {
    for (const RegisterLine &line : lines)
        if (line.cell(ColNumber) == selected.cell(ColNumber) &&
            line.cell(ColCustomer) == selected.cell(ColCustomer) && line.cell(ColSplit) == wanted)
            return &line;
    return nullptr;
}

NamedBooking bookingOf(const RegisterLine &line) {
    // A group head's resource cell holds the group word that lineOf puts there, so its booking
    // carries no resource.
    const bool groupHead = line.cell(ColSplit) == QLatin1String("3");
    return {line.cell(ColSplit), line.dateDeb, line.dateFin,
            groupHead ? QString() : line.cell(ColResource)};
}

// If the other part's line lacks a resource or either date, the opening falls back to Single with
// partMissing set.
bool usable(const RegisterLine &line) {
    return !line.cell(ColResource).isEmpty() && line.dateDeb.isValid() && line.dateFin.isValid();
}

} // namespace

InvoiceOpening invoiceOpeningOf(const QList<RegisterLine> &lines, int index) {
    InvoiceOpening o;
    if (index < 0 || index >= lines.size())
        return o;
    const RegisterLine &s = lines.at(index);
    o.InvNb = s.cell(ColNumber);
    // A line without a number opens nothing, and kind stays Nothing.
    if (o.InvNb.isEmpty())
        return o;
    o.invoiceNb = s.invoiceNb;
    o.Nom = s.cell(ColCustomer);
    o.named.Lib = o.Nom;
    const QString split = s.cell(ColSplit);
    if (split.isEmpty()) {
        o.kind = InvoiceOpening::Kind::CashSale;
        o.named.cashSale = true;
        o.named.header = s.header;
        return o;
    }
    o.named.bookings << bookingOf(s);
    if (split == QLatin1String("3")) {
        o.kind = InvoiceOpening::Kind::Group;
        o.GrpNb = s.cell(ColGroupNb);
        o.GrpDtFrom = s.cell(ColDateDeb);
        o.GrpDtTo = s.cell(ColDateFin);
        o.groupFrom = s.dateDeb;
        o.groupTo = s.dateFin;
        return o;
    }
    o.Remark = s.cell(ColRemarque);
    if (split == QLatin1String("0")) {
        o.kind = InvoiceOpening::Kind::Single;
        o.first = partOf(s);
        return o;
    }
    // Any split value other than empty, "0" or "3" that is not "1" is taken as the second part, so
    // a "1" line is searched for.
    const bool selectedFirst = split == QLatin1String("1");
    const RegisterLine *other =
        otherPart(lines, s, selectedFirst ? QStringLiteral("2") : QStringLiteral("1"));
    if (!other || !usable(*other)) {
        o.kind = InvoiceOpening::Kind::Single;
        o.partMissing = true;
        o.first = partOf(s);
        return o;
    }
    // first and second follow part order, not the selection: opening the "2" line still puts the
    // "1" line in first. named.bookings lists the selected line first.
    o.kind = InvoiceOpening::Kind::Split;
    o.named.bookings << bookingOf(*other);
    o.first = partOf(selectedFirst ? s : *other);
    o.second = partOf(selectedFirst ? *other : s);
    return o;
}

void WritesFromLines::wrote(qint64 invoiceNb, const QString &lineLib, const QString &number,
                            const NamedInvoice &stored) {
    bool same = false;
    // An empty or non-numeric number fails to parse and records none, as a different number does.
    // A later write under the same number and customer replaces the earlier entry.
    const qint64 now = number.toLongLong(&same);
    after_.insert({invoiceNb, lineLib}, same && now == invoiceNb
                                            ? std::optional(Stored{stored.Lib, stored.header})
                                            : std::nullopt);
}

bool WritesFromLines::follow(InvoiceOpening &opening) const {
    // The key is the customer as the line showed it, the same value that wrote() received as
    // lineLib.
    const auto found = after_.constFind({opening.invoiceNb, opening.named.Lib});
    if (found == after_.cend())
        return true;
    if (!*found)
        return false;
    opening.Nom = opening.named.Lib = (*found)->Lib;
    // Only a cash sale's header follows the write; other openings keep the header they had.
    if (opening.named.cashSale)
        opening.named.header = (*found)->header;
    return true;
}

} // namespace qdl
