#pragma once
// The program's one order of names (customers, agents, the black list, accounts, groups, rooms,
// invoice names): alphabetical as people of the station's region read it. Letter case and
// accents are set aside at first, so that every accented letter stands with its base letter
// ("Adam, Émile, eric, Éric, Ölmez, zack, Zoë"); names that are then alike are ordered by their
// exact text (the order of their UTF-8 bytes), so that only identical names compare equal and the
// rows of one name stay together. Equality of names (duplicate checks, the black-list check,
// merges) is not this order's business: it stays as each of them defines it.
//
// Every connection of the plan-database layer orders with it under the collation NAMES
// ("ORDER BY Nom COLLATE NAMES"); the program's lists sorted in memory use compare().
#include <QString>
#include <QStringView>

#include <memory>

namespace qdl {

class NameOrder {
public:
    // The order of the region `locale` ("en_US", "fr_FR", "de_DE" ...); a region without an
    // order of its own takes the common one. Made once for each region.
    static std::shared_ptr<const NameOrder> of(const QString &locale);
    // The order of the station's region (its regional facts, SystemInfo).
    static std::shared_ptr<const NameOrder> inForce();

    ~NameOrder();
    NameOrder(const NameOrder &) = delete;
    NameOrder &operator=(const NameOrder &) = delete;

    // Negative when `a` comes before `b`, 0 for identical texts, positive after.
    int compare(QStringView a, QStringView b) const;
    // The same for texts in UTF-8 (as the engine hands them over).
    int compareUtf8(const char *a, qsizetype aSize, const char *b, qsizetype bSize) const;
    bool before(QStringView a, QStringView b) const { return compare(a, b) < 0; }

    QString locale() const;

private:
    struct Data;
    explicit NameOrder(const QString &locale);
    std::unique_ptr<Data> d;
};

} // namespace qdl
