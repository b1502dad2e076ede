/*
 * Decides whether the rows of an SQL SELECT text are each a single row of the tables it reads, and
 * if not, says why. The text is first split into tokens: words, structural punctuation, and other
 * single tokens. A Reader then walks those tokens once, skipping sub-selects used in conditions
 * and columns. It recurses into a sub-select used as a FROM source and into a WITH query named as
 * a source, carrying the WITH queries in scope. The first refusal found is kept in the reader's
 * `why`.
 */
#include "core/platform/db/SelectShape.h"

#include <QHash>

#include <vector>

namespace qdl {

namespace {

// A unit of the text; `kind` and `quoted` decide which keyword and punctuation tests it can pass.
struct Token {
    enum Kind { Word, Punct, Other };
    Kind kind = Other;
    QString text; // a word in capitals (a quoted name as written), a punctuation character
    bool quoted = false;

    // A quoted name never matches a keyword, so a column written as "GROUP" does not read as GROUP
    // BY.
    bool is(const char *word) const {
        return kind == Word && !quoted && text == QLatin1String(word);
    }
    bool punct(char c) const { return kind == Punct && text.size() == 1 && text.at(0) == c; }
};

// Any non-ASCII character counts as part of a word, so accented names stay whole.
bool wordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
           c.unicode() > 127;
}

// The tokens of `sql`: words, the punctuation that gives the structure ( ) , . ; and the rest
// (literals, parameters, operators) as single tokens. Comments and blanks are dropped. False
// when a literal, a quoted name or a comment is left open.
bool tokenize(const QString &sql, std::vector<Token> *tokens) {
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // A line comment runs to the newline, or to the end of the text when there is none.
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            // An unclosed block comment makes the whole text unreadable.
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return false;
            i = end + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
                   c == QLatin1Char('[')) {
            // Square brackets close with ']', and every other quote closes with itself.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString text;
            qsizetype j = i + 1;
            for (;; ++j) {
                if (j >= n)
                    return false;
                if (sql.at(j) == close) {
                    // Doubling works for quotes but not for ']'; for example 'it''s' gives the
                    // text IT'S in a single token.
                    if (close != QLatin1Char(']') && j + 1 < n && sql.at(j + 1) == close) {
                        text += close; // a doubled quote stands for itself
                        ++j;
                        continue;
                    }
                    break;
                }
                text += sql.at(j);
            }
            Token t;
            // A single-quoted literal is Other, so it never names a source; double quotes,
            // backquotes and brackets give a quoted Word.
            t.kind = c == QLatin1Char('\'') ? Token::Other : Token::Word;
            t.text = text.toUpper();
            t.quoted = true;
            tokens->push_back(t);
            i = j + 1;
        } else if (wordChar(c) && !c.isDigit() && c != QLatin1Char('$')) {
            qsizetype j = i;
            while (j < n && wordChar(sql.at(j)))
                ++j;
            tokens->push_back({Token::Word, sql.mid(i, j - i).toUpper(), false});
            i = j;
        } else if (c.isDigit() || c == QLatin1Char('?') || c == QLatin1Char(':') ||
                   c == QLatin1Char('@') || c == QLatin1Char('$')) {
            // A number or a parameter: one token.
            qsizetype j = i + 1;
            // Dots are taken in, so 3.14 or a parameter like :p1 stays one token.
            while (j < n && (wordChar(sql.at(j)) || sql.at(j) == QLatin1Char('.')))
                ++j;
            tokens->push_back({Token::Other, sql.mid(i, j - i), false});
            i = j;
        } else if (QStringLiteral("(),.;").contains(c)) {
            tokens->push_back({Token::Punct, QString(c), false});
            ++i;
        } else {
            tokens->push_back({Token::Other, QString(c), false});
            ++i;
        }
    }
    return true;
}

// A half-open span [begin, end) of token indexes.
struct Range {
    int begin = 0;
    int end = 0;
};

// Holds only a reference to the tokens, so the vector must outlive the reader.
class Reader {
public:
    explicit Reader(const std::vector<Token> &tokens) : t(tokens) {}

    // Whether the select in [begin, end) gives rows that are single table rows; `ctes` are the
    // queries of the WITH clauses around it.
    bool rowsAreTableRows(Range r, QHash<QString, Range> ctes, int nesting) {
        // Bounds the recursion through sub-selects and WITH queries; anything deeper than 16
        // levels is refused.
        if (nesting > 16)
            return no("queries nested too deeply");
        int i = r.begin;
        if (at(i, r).is("WITH")) {
            ++i;
            if (at(i, r).is("RECURSIVE"))
                return no("a recursive WITH query");
            for (;;) {
                if (at(i, r).kind != Token::Word)
                    return no("a WITH clause not understood");
                const QString name = at(i, r).text;
                ++i;
                // The column list is optional; an unbalanced one makes closing() give r.end, and
                // the AS test then fails on the empty token.
                if (at(i, r).punct('('))
                    i = closing(i, r) + 1; // the column names
                if (!at(i, r).is("AS"))
                    return no("a WITH clause not understood");
                ++i;
                if (at(i, r).is("NOT"))
                    ++i;
                if (at(i, r).is("MATERIALIZED"))
                    ++i;
                if (!at(i, r).punct('('))
                    return no("a WITH clause not understood");
                const int close = closing(i, r);
                if (close >= r.end)
                    return no("a WITH clause not understood");
                // Names are stored upper-cased with the span inside the brackets. `ctes` is a
                // copy, so names added here stay out of the caller's scope.
                ctes.insert(name, {i + 1, close});
                i = close + 1;
                if (!at(i, r).punct(','))
                    break;
                ++i;
            }
        }
        if (!at(i, r).is("SELECT"))
            return no("not a SELECT");
        ++i;
        // DISTINCT merges rows, so a result row may stand for several table rows.
        if (at(i, r).is("DISTINCT"))
            return no("a DISTINCT list");

        enum class Clause { Columns, From, Rest } clause = Clause::Columns;
        bool sourceNext = false; // the next token names a source of the FROM clause
        int depth = 0;
        for (; i < r.end; ++i) {
            const Token &k = t[size_t(i)];
            // `top` is taken before this token changes depth, so an opening bracket is judged at
            // its own level.
            const bool top = depth == 0;
            if (k.punct('(')) {
                const int close = closing(i, r);
                if (close >= r.end)
                    return no("unbalanced brackets");
                const Range inner{i + 1, close};
                const bool select = at(inner.begin, inner).is("SELECT") ||
                                    at(inner.begin, inner).is("WITH") ||
                                    at(inner.begin, inner).is("VALUES");
                // Only a bracket standing where a FROM source is expected is read as a table. Its
                // answer decides this query's answer.
                if (top && clause == Clause::From && sourceNext) {
                    // A sub-select read as a table gives the rows of this query.
                    if (!select)
                        return no("a nested join");
                    if (!rowsAreTableRows(inner, ctes, nesting + 1))
                        return false;
                    sourceNext = false;
                    i = close;
                    continue;
                }
                // Jumping to the closing bracket keeps keywords like GROUP or UNION inside the
                // sub-select from counting against this query.
                if (select) { // a sub-select of a condition or a column: its rows are its own
                    i = close;
                    continue;
                }
                // Looks at the word just before the bracket, for example COUNT(*). This test
                // applies at any depth and in any clause.
                if (i > r.begin && isAggregateCall(i - 1, inner))
                    return no("an aggregate function");
                ++depth;
                continue;
            }
            if (k.punct(')')) {
                --depth;
                continue;
            }
            // A call such as ROW_NUMBER() OVER is refused even inside brackets, since this test
            // comes before the depth check.
            if (k.is("OVER") && at(i - 1, r).punct(')'))
                return no("a window function");
            if (!top)
                continue;
            if (k.is("UNION") || k.is("INTERSECT") || k.is("EXCEPT"))
                return no("a compound select");
            if (k.is("GROUP") || k.is("HAVING"))
                return no("a grouped query");
            if (k.is("WINDOW"))
                return no("a window function");
            if (k.is("FROM")) {
                clause = Clause::From;
                sourceNext = true;
                continue;
            }
            if (k.is("WHERE") || k.is("ORDER") || k.is("LIMIT")) {
                clause = Clause::Rest;
                sourceNext = false;
                continue;
            }
            // Past this point only FROM-clause tokens matter; in FROM a x JOIN b ON ..., the words
            // x, ON and the condition are skipped because sourceNext is false.
            if (clause != Clause::From)
                continue;
            if (k.punct(',') || k.is("JOIN")) {
                sourceNext = true;
            } else if (sourceNext && k.kind == Token::Word) {
                sourceNext = false;
                // Skips the dot and the table name; the name after a schema is not looked up among
                // the WITH queries.
                if (at(i + 1, r).punct('.')) { // schema.table
                    i += 2;
                    continue;
                }
                if (at(i + 1, r).punct('('))
                    return no("a table-valued function");
                // Both sides are upper-cased, so a WITH name matches its use regardless of case.
                const auto cte = ctes.constFind(k.text);
                if (cte != ctes.constEnd()) {
                    QHash<QString, Range> outer = ctes;
                    // A WITH query that names itself then reads the table of that name rather than
                    // recursing into itself.
                    outer.remove(k.text); // a query of a plain WITH does not read itself
                    if (!rowsAreTableRows(*cte, outer, nesting + 1))
                        return false;
                }
            }
        }
        return true;
    }

    QString why;

private:
    const std::vector<Token> &t;

    // The innermost refusal is recorded first, because outer calls return false without calling
    // no().
    bool no(const char *reason) {
        if (why.isEmpty())
            why = QLatin1String(reason);
        return false;
    }

    // Out-of-range lookahead yields an empty Other token, which fails every test instead of
    // reading past the span.
    const Token &at(int i, Range r) const {
        static const Token none;
        return i >= r.begin && i < r.end ? t[size_t(i)] : none;
    }

    // The index of the bracket that closes the one at `open`; r.end when there is none.
    int closing(int open, Range r) const {
        // The opening bracket itself raises depth to 1, so the match is the bracket that brings it
        // back to 0.
        int depth = 0;
        for (int i = open; i < r.end; ++i) {
            if (t[size_t(i)].punct('('))
                ++depth;
            else if (t[size_t(i)].punct(')') && --depth == 0)
                return i;
        }
        return r.end;
    }

    // Whether the word at `name` with its arguments `args` calls an aggregate function (min and
    // max of several values are plain functions).
    bool isAggregateCall(int name, Range args) const {
        const Token &f = t[size_t(name)];
        if (f.kind != Token::Word || f.quoted)
            return false;
        static const QStringList aggregates =
            QStringLiteral("COUNT SUM TOTAL AVG GROUP_CONCAT STRING_AGG JSON_GROUP_ARRAY "
                           "JSON_GROUP_OBJECT JSONB_GROUP_ARRAY JSONB_GROUP_OBJECT")
                .split(QLatin1Char(' '));
        if (aggregates.contains(f.text))
            return true;
        if (f.text != QLatin1String("MIN") && f.text != QLatin1String("MAX"))
            return false;
        // Counts top-level commas: MAX(a) is an aggregate, MAX(a, b) is a plain function.
        int depth = 0;
        for (int i = args.begin; i < args.end; ++i) {
            const Token &k = t[size_t(i)];
            if (k.punct('('))
                ++depth;
            else if (k.punct(')'))
                --depth;
            else if (depth == 0 && k.punct(','))
                return false;
        }
        return true;
    }
};

} // namespace

bool rowsAreTableRows(const QString &sql, QString *why) {
    std::vector<Token> tokens;
    bool read = tokenize(sql, &tokens);
    // Trailing semicolons are dropped so the span ends where the select ends.
    while (read && !tokens.empty() && tokens.back().punct(';'))
        tokens.pop_back();
    Reader reader(tokens);
    const bool single = read && reader.rowsAreTableRows({0, int(tokens.size())}, {}, 0);
    if (why)
        *why = read ? reader.why : QStringLiteral("a text not understood");
    return single;
}

} // namespace qdl
