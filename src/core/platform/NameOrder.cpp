#include "core/platform/NameOrder.h"

#include "core/platform/SystemInfo.h"

#include <QHash>
#include <QMutex>

#include <unicode/ucol.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <optional>
#include <type_traits>

namespace qdl {

namespace {

// The place of each printable ASCII character in a region's order, equal places for letters
// that differ only in case; 0 for the characters the short way does not take.
using Ranks = std::array<quint8, 128>;

constexpr char16_t firstPlain = 0x20;
constexpr char16_t lastPlain = 0x7e;

template <typename Char> unsigned codeOf(Char c) {
    return unsigned(std::make_unsigned_t<Char>(c));
}

// Whether every character of `s` is printable ASCII.
template <typename Char> bool allPlain(const Char *s, qsizetype size) {
    bool plain = true;
    for (qsizetype i = 0; i < size; ++i)
        plain &= codeOf(s[i]) - firstPlain <= unsigned(lastPlain - firstPlain);
    return plain;
}

// The order of two texts set aside case and accents, read from the places of their characters,
// when both are printable ASCII only; nothing otherwise. Where the region has no contraction, no
// expansion and no ignorable character among those characters (see Data::takeRanks, which gives
// every printable character a place), this is the order its collator gives.
template <typename Char>
std::optional<int> compareByRanks(const Ranks &ranks, const Char *a, qsizetype aSize, const Char *b,
                                  qsizetype bSize) {
    const qsizetype common = std::min(aSize, bSize);
    qsizetype i = 0;
    while (i < common && a[i] == b[i])
        ++i;
    if (!allPlain(a, aSize) || !allPlain(b + i, bSize - i))
        return std::nullopt;
    for (; i < common; ++i) {
        const quint8 x = ranks[codeOf(a[i])];
        const quint8 y = ranks[codeOf(b[i])];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return aSize == bSize ? 0 : (aSize < bSize ? -1 : 1);
}

// The exact texts in the order of their UTF-8 bytes (the engine's BINARY).
int exactOrder(const char *a, qsizetype aSize, const char *b, qsizetype bSize) {
    const size_t common = size_t(std::min(aSize, bSize));
    const int c = common > 0 ? std::memcmp(a, b, common) : 0; // an empty text may come as null
    if (c != 0)
        return c < 0 ? -1 : 1;
    return aSize == bSize ? 0 : (aSize < bSize ? -1 : 1);
}

// The same for UTF-16 texts: by code points, which is the order of their UTF-8 bytes.
int exactOrder(QStringView a, QStringView b) {
    const int c = u_strCompare(reinterpret_cast<const UChar *>(a.utf16()), int32_t(a.size()),
                               reinterpret_cast<const UChar *>(b.utf16()), int32_t(b.size()), true);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int signOf(UCollationResult r) {
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

bool isPlain(UChar c) {
    return c >= firstPlain && c <= lastPlain;
}

// Whether a set of contractions or expansions holds a character or a string made of printable
// ASCII only (a string too long to read counts as one).
bool holdsPlainText(const USet *set) {
    for (int32_t i = 0, n = uset_getItemCount(set); i < n; ++i) {
        UChar32 start = 0;
        UChar32 end = 0;
        UChar text[64];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = uset_getItem(set, i, &start, &end, text, 64, &status);
        if (U_FAILURE(status))
            return true;
        if (length == 0) {
            if (start <= lastPlain && end >= firstPlain)
                return true;
        } else if (std::all_of(text, text + length, isPlain)) {
            return true;
        }
    }
    return false;
}

} // namespace

struct NameOrder::Data {
    QString locale;
    UCollator *collator = nullptr;
    Ranks ranks{};
    bool shortWay = false; // printable ASCII texts are ordered by `ranks`

    ~Data() {
        if (collator)
            ucol_close(collator);
    }

    // The places of the printable ASCII characters, when they alone give the collator's order
    // of texts made of them: each character weighs one place of its own (no contraction or
    // expansion among them), none is ignored, and digits are not read as numbers.
    void takeRanks() {
        UErrorCode status = U_ZERO_ERROR;
        const bool numeric =
            ucol_getAttribute(collator, UCOL_NUMERIC_COLLATION, &status) == UCOL_ON;
        const bool shifted =
            ucol_getAttribute(collator, UCOL_ALTERNATE_HANDLING, &status) == UCOL_SHIFTED;
        if (U_FAILURE(status) || numeric || shifted)
            return;
        USet *contractions = uset_openEmpty();
        USet *expansions = uset_openEmpty();
        ucol_getContractionsAndExpansions(collator, contractions, expansions, true, &status);
        const bool mapped =
            U_FAILURE(status) || holdsPlainText(contractions) || holdsPlainText(expansions);
        uset_close(contractions);
        uset_close(expansions);
        if (mapped)
            return;

        std::array<UChar, lastPlain - firstPlain + 1> chars;
        std::iota(chars.begin(), chars.end(), firstPlain);
        const auto order = [this](UChar x, UChar y) {
            return ucol_strcoll(collator, &x, 1, &y, 1);
        };
        for (const UChar c : chars)
            if (ucol_strcoll(collator, &c, 1, nullptr, 0) == UCOL_EQUAL)
                return; // ignored
        std::stable_sort(chars.begin(), chars.end(),
                         [&](UChar x, UChar y) { return order(x, y) == UCOL_LESS; });
        quint8 rank = 0;
        for (size_t i = 0; i < chars.size(); ++i) {
            if (i == 0 || order(chars[i - 1], chars[i]) != UCOL_EQUAL)
                ++rank;
            ranks[chars[i]] = rank;
        }
        shortWay = true;
    }
};

NameOrder::NameOrder(const QString &locale) : d(std::make_unique<Data>()) {
    d->locale = locale;
    // The "C" locale of a system without a region would order by character codes, letter case
    // included: it takes the common order.
    const bool plain = locale.isEmpty() || locale == QLatin1String("C") ||
                       locale.startsWith(QLatin1String("C.")) || locale == QLatin1String("POSIX");
    UErrorCode status = U_ZERO_ERROR;
    UCollator *collator = ucol_open(plain ? "" : locale.toUtf8().constData(), &status);
    if (U_SUCCESS(status) && collator) {
        ucol_setStrength(collator, UCOL_PRIMARY);
        ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    }
    if (U_FAILURE(status)) {
        if (collator)
            ucol_close(collator);
        return;
    }
    d->collator = collator;
    d->takeRanks();
}

NameOrder::~NameOrder() = default;

std::shared_ptr<const NameOrder> NameOrder::of(const QString &locale) {
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const NameOrder>> made;
    const QMutexLocker lock(&mutex);
    std::shared_ptr<const NameOrder> &order = made[locale];
    if (!order)
        order.reset(new NameOrder(locale));
    return order;
}

std::shared_ptr<const NameOrder> NameOrder::inForce() {
    return of(SystemInfo::current().regional().sortLocale);
}

QString NameOrder::locale() const {
    return d->locale;
}

int NameOrder::compare(QStringView a, QStringView b) const {
    if (d->shortWay)
        if (const std::optional<int> c =
                compareByRanks(d->ranks, a.utf16(), a.size(), b.utf16(), b.size()))
            return *c != 0 ? *c : exactOrder(a, b);
    int c = 0;
    if (d->collator)
        c = signOf(ucol_strcoll(d->collator, reinterpret_cast<const UChar *>(a.utf16()),
                                int32_t(a.size()), reinterpret_cast<const UChar *>(b.utf16()),
                                int32_t(b.size())));
    else
        c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? (c < 0 ? -1 : 1) : exactOrder(a, b);
}

int NameOrder::compareUtf8(const char *a, qsizetype aSize, const char *b, qsizetype bSize) const {
    if (d->shortWay)
        if (const std::optional<int> c = compareByRanks(d->ranks, a, aSize, b, bSize))
            return *c != 0 ? *c : exactOrder(a, aSize, b, bSize);
    int c = 0;
    if (d->collator) {
        UErrorCode status = U_ZERO_ERROR;
        c = signOf(ucol_strcollUTF8(d->collator, a, int32_t(aSize), b, int32_t(bSize), &status));
        if (U_FAILURE(status))
            c = 0;
    } else {
        c = QString::fromUtf8(a, aSize).compare(QString::fromUtf8(b, bSize), Qt::CaseInsensitive);
    }
    return c != 0 ? (c < 0 ? -1 : 1) : exactOrder(a, aSize, b, bSize);
}

} // namespace qdl
