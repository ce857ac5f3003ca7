#include "db/dialect/rewrite_marks.h"

// Oracle's own outer join: "FROM a, b WHERE a.x = b.y(+)" keeps every row of a, with nulls
// for b where none matches. PostgreSQL knows only the ANSI form, so in each query block the
// conditions that mark a table's columns with "(+)" become the ON of a LEFT JOIN of that
// table, comparisons with constants and binds included (in WHERE they would drop the rows
// the join keeps); the other conditions stay in WHERE as written. What Oracle refuses (a
// marked condition under OR or IN, a table outer-joined to two tables or to each other,
// "(+)" on something that is no qualified column of the block) is left as written, for
// the server to refuse.
namespace karvo::db::sql {

namespace {

// A FROM item as Oracle writes it: [schema.]table or (subquery), then maybe an alias.
struct FromItem {
    Range range;
    int table = -1;     // first and last token of the table's dotted name; -1 for a subquery
    int tableEnd = -1;
    int alias = -1;
};

// One condition of a WHERE: the item whose columns carry "(+)" (-1 if none), the other
// item it compares them with (-1 if only constants), and its markers.
struct Condition {
    Range range;
    int outer = -1;
    int joins = -1;
    std::vector<int> markers;
};

class OuterJoinPass {
public:
    OuterJoinPass(const TokenStream &ts, RewriteMarks &marks) : ts_(ts), marks_(marks), n_(ts.size()) {}

    void run()
    {
        bool marked = false;
        for (int i = 0; i < n_ && !marked; ++i)
            marked = ts_.isOuterJoinMarker(i);
        if (!marked)
            return;
        std::vector<char> selectOpen{0};  // per parenthesis level: a SELECT whose FROM is still to come
        for (int i = 0; i < n_; ++i) {
            switch (ts_.kind(i)) {
            case TokenKind::LParen:
                selectOpen.push_back(0);
                break;
            case TokenKind::RParen:
                if (selectOpen.size() > 1)
                    selectOpen.pop_back();
                break;
            case TokenKind::Semicolon:
                selectOpen.back() = 0;
                break;
            case TokenKind::Word:
                if (ts_.isWord(i, QLatin1String("SELECT"))) {
                    selectOpen.back() = 1;
                } else if (selectOpen.back() && ts_.isWord(i, QLatin1String("FROM"))) {
                    selectOpen.back() = 0;
                    markBlock(i);
                }
                break;
            default:
                break;
            }
        }
    }

private:
    // The first token from I on, at this parenthesis level, that ends a FROM list or a WHERE
    // clause (the size at the end of the text); -1 past a parenthesis never closed.
    int clauseEnd(int i) const
    {
        for (; i < n_; ++i) {
            const TokenKind k = ts_.kind(i);
            if (k == TokenKind::LParen) {
                if (ts_.match(i) < 0)
                    return -1;
                i = ts_.match(i);
            } else if (k == TokenKind::RParen || k == TokenKind::Semicolon
                       || (k == TokenKind::Word && oneOf(ts_.text(i), kAfterFromList))) {
                return i;
            }
        }
        return n_;
    }

    // The parts of R between its commas, or between the ANDs that join its conditions (not
    // BETWEEN's, nor those inside CASE), at this parenthesis level; blanks trimmed.
    std::vector<Range> splitAt(Range r, bool conditions) const
    {
        std::vector<Range> parts;
        int start = r.begin;
        int cases = 0;
        bool between = false;
        for (int i = r.begin; i < r.end; ++i) {
            const TokenKind k = ts_.kind(i);
            bool split = false;
            if (k == TokenKind::LParen && ts_.match(i) > i) {
                i = ts_.match(i);
            } else if (!conditions) {
                split = k == TokenKind::Comma;
            } else if (ts_.isWord(i, QLatin1String("CASE"))) {
                ++cases;
            } else if (ts_.isWord(i, QLatin1String("END")) && cases > 0) {
                --cases;
            } else if (ts_.isWord(i, QLatin1String("BETWEEN"))) {
                between = true;
            } else if (ts_.isWord(i, QLatin1String("AND")) && cases == 0) {
                split = !between;
                between = false;
            }
            if (split) {
                parts.push_back(ts_.trimmed({start, i}));
                start = i + 1;
            }
        }
        parts.push_back(ts_.trimmed({start, r.end}));
        return parts;
    }

    bool readFromItem(FromItem &item) const
    {
        const Range r = item.range;
        const int first = ts_.nextSig(r.begin, r.end);
        if (first < 0)
            return false;
        int after;
        if (ts_.kind(first) == TokenKind::LParen) {
            if (ts_.match(first) < 0 || ts_.match(first) >= r.end)
                return false;
            after = ts_.nextSig(ts_.match(first) + 1, r.end);
        } else {
            item.table = first;
            item.tableEnd = ts_.chainEnd(first, r.end);
            if (item.tableEnd < 0)
                return false;
            after = ts_.nextSig(item.tableEnd + 1, r.end);
        }
        if (after < 0)
            return true;
        if (!(ts_.kind(after) == TokenKind::QuotedName
              || (ts_.kind(after) == TokenKind::Word && !oneOf(ts_.text(after), kNotAliases)))
            || ts_.nextSig(after + 1, r.end) >= 0)
            return false;  // an ANSI join, a database link, ...: Oracle takes no "(+)" with them
        item.alias = after;
        return true;
    }

    bool sameName(int a, int b) const
    {
        if (ts_.kind(a) == TokenKind::Word && ts_.kind(b) == TokenKind::Word)
            return ts_.text(a).compare(ts_.text(b), Qt::CaseInsensitive) == 0;
        return nameValue(ts_.source(), ts_.token(a)) == nameValue(ts_.source(), ts_.token(b));
    }

    // The item of ITEMS that the qualifier FIRST..LAST (a dotted name) names: -1 for none (an
    // outer query's table, a sequence), -2 for more than one.
    int itemNamed(const std::vector<FromItem> &items, int first, int last) const
    {
        int found = -1;
        for (std::size_t it = 0; it < items.size(); ++it) {
            const FromItem &item = items[it];
            bool named;
            if (item.alias >= 0) {
                named = first == last && sameName(item.alias, first);
            } else if (item.table < 0) {
                named = false;
            } else if (first == last) {
                named = sameName(item.tableEnd, first);  // the table without its schema
            } else {
                named = last - first == item.tableEnd - item.table;
                for (int k = 0; named && k <= last - first; k += 2)
                    named = sameName(item.table + k, first + k);
            }
            if (named)
                found = found == -1 ? int(it) : -2;
        }
        return found;
    }

    // Reads C; false when Oracle would refuse it.
    bool readCondition(Condition &c, const std::vector<FromItem> &items) const
    {
        bool orIn = false;
        bool subquery = false;
        std::vector<int> named;
        for (int k = c.range.begin; k < c.range.end; ++k) {
            const TokenKind kind = ts_.kind(k);
            if (kind == TokenKind::LParen) {
                if (ts_.isOuterJoinMarker(k))
                    return false;  // after something that is no qualified column
                if (ts_.startsQuery(ts_.nextSig(k + 1, n_))) {
                    subquery = true;
                    k = ts_.match(k);
                }
                continue;  // into the parentheses of an expression
            }
            if (kind != TokenKind::Word && kind != TokenKind::QuotedName)
                continue;
            if (ts_.isWord(k, QLatin1String("OR")) || ts_.isWord(k, QLatin1String("IN"))) {
                orIn = true;
                continue;
            }
            if (k > 0 && ts_.kind(k - 1) == TokenKind::Dot)
                continue;
            const int last = ts_.chainEnd(k, c.range.end);
            const int after = ts_.nextSig(last + 1, c.range.end);
            if (after >= 0 && ts_.isOuterJoinMarker(after)) {
                const int item = last > k ? itemNamed(items, k, last - 2) : -1;
                if (item < 0 || (c.outer >= 0 && c.outer != item))
                    return false;
                c.outer = item;
                c.markers.push_back(after);
                k = ts_.match(after);
                continue;
            }
            if (last > k && !(after >= 0 && ts_.kind(after) == TokenKind::LParen))  // a column, not a call
                named.push_back(itemNamed(items, k, last - 2));
            k = last;
        }
        if (c.outer < 0)
            return true;
        if (orIn || subquery)
            return false;
        for (int item : named) {
            if (item == -2 || (item >= 0 && item != c.outer && c.joins >= 0 && c.joins != item))
                return false;
            if (item >= 0 && item != c.outer)
                c.joins = item;
        }
        return true;
    }

    // The block whose FROM is at FROM: its outer joins, if it has any that PostgreSQL can take.
    void markBlock(int from)
    {
        const int listBegin = ts_.nextSig(from + 1, n_);
        const int where = listBegin < 0 ? -1 : clauseEnd(listBegin);
        if (where < 0 || !ts_.isWord(where, QLatin1String("WHERE")))
            return;
        const int whereEnd = clauseEnd(where + 1);
        if (whereEnd < 0)
            return;

        std::vector<FromItem> items;
        for (const Range &r : splitAt({listBegin, where}, false)) {
            items.push_back(FromItem{r, -1, -1, -1});
            if (!readFromItem(items.back()))
                return;
        }
        std::vector<Condition> conditions;
        bool marked = false;
        for (const Range &r : splitAt({where + 1, whereEnd}, true)) {
            conditions.push_back(Condition{r, -1, -1, {}});
            if (r.begin == r.end || !readCondition(conditions.back(), items))
                return;
            marked = marked || conditions.back().outer >= 0;
        }
        // a literal or comment left open runs to the end of the text: what the join writes
        // after a moved condition would end up inside it
        if (!marked || !ts_.token(conditions.back().range.end - 1).terminated)
            return;

        // each outer-joined item: its conditions, and the one item it is joined to
        std::vector<std::vector<Range>> on(items.size());
        std::vector<int> joinedTo(items.size(), -1);
        for (const Condition &c : conditions) {
            if (c.outer < 0)
                continue;
            on[c.outer].push_back(c.range);
            if (c.joins >= 0 && joinedTo[c.outer] >= 0 && joinedTo[c.outer] != c.joins)
                return;  // joined to two tables
            if (c.joins >= 0)
                joinedTo[c.outer] = c.joins;
        }

        // The items in their order, but an outer-joined one only after the item it is joined to
        // (and never first): a LEFT JOIN sees only what comes before it.
        std::vector<int> order;
        std::vector<char> placed(items.size(), 0);
        const auto ready = [&](std::size_t it) {
            return on[it].empty() || (joinedTo[it] < 0 ? !order.empty() : bool(placed[joinedTo[it]]));
        };
        const auto place = [&](std::size_t it) {
            placed[it] = 1;
            order.push_back(int(it));
        };
        for (std::size_t it = 0; it < items.size(); ++it) {
            if (!ready(it))
                continue;
            place(it);
            for (std::size_t waiting = 0; waiting < it;) {
                if (!placed[waiting] && ready(waiting)) {
                    place(waiting);
                    waiting = 0;
                } else {
                    ++waiting;
                }
            }
        }
        if (order.size() != items.size())
            return;  // tables outer-joined to each other, or no table kept whole

        OuterJoin join;
        for (std::size_t p = 0; p < order.size(); ++p) {
            join.items.push_back(items[order[p]].range);
            join.on.push_back(on[order[p]]);
            if (!on[order[p]].empty())
                join.lastOuter = p;
        }
        join.where = {items.back().range.end, conditions.front().range.begin};
        join.end = conditions.back().range.end;
        for (std::size_t c = 0; c < conditions.size(); ++c) {
            const Condition &condition = conditions[c];
            if (condition.outer < 0) {
                const int separator = c > 0 ? conditions[c - 1].range.end : condition.range.begin;
                join.kept.push_back({{separator, condition.range.begin}, condition.range});
                continue;
            }
            for (int k = condition.range.begin; k < condition.range.end; ++k)
                if (marks_.limitAfter[k] >= 0) {
                    join.limit = marks_.limitAfter[k];
                    marks_.limitAfter[k] = -1;
                }
            if (marks_.markerEnd.empty())
                marks_.markerEnd.assign(n_, -1);
            for (int marker : condition.markers) {
                int start = marker;
                // "b.y (+)": the blank goes with the marker, unless it ends a "--" comment
                while (ts_.kind(start - 1) == TokenKind::Space
                       && !(start >= 2 && ts_.kind(start - 2) == TokenKind::LineComment))
                    --start;
                marks_.markerEnd[start] = ts_.match(marker) + 1;
            }
        }
        if (marks_.joinAt.empty())
            marks_.joinAt.assign(n_, -1);
        marks_.joinAt[listBegin] = int(marks_.joins.size());
        marks_.joins.push_back(std::move(join));
    }

    const TokenStream &ts_;
    RewriteMarks &marks_;
    const int n_;
};

}  // namespace

void markOuterJoins(const TokenStream &ts, RewriteMarks &marks)
{
    OuterJoinPass(ts, marks).run();
}

}  // namespace karvo::db::sql
