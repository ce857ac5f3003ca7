#include "db/dialect/emitter.h"
#include "db/dialect/rewrite_marks.h"

// Oracle's hierarchical queries: "FROM t START WITH c CONNECT BY [NOCYCLE] PRIOR id = parent".
// PostgreSQL has only WITH RECURSIVE, so the block's FROM becomes a recursive query over the
// table, and what the block writes after it (WHERE, GROUP BY, ORDER BY) is applied to the rows
// of the whole tree, as Oracle applies it after the hierarchy:
//
//   FROM (WITH RECURSIVE karvo_tree AS (
//           SELECT CAST(ROW(t.*) AS table) AS karvo_row, 1 AS level, <path>, <visited>, ... FROM table t WHERE <start>
//           UNION ALL
//           SELECT ..., karvo_prior.level + 1, ... FROM table t JOIN karvo_tree karvo_prior ON <connect>)
//         SELECT (karvo_tree.karvo_row).*, karvo_tree.* FROM karvo_tree) t
//
// Each row carries the path of its sibling ranks (karvo_order), whose order is Oracle's
// depth-first order, siblings sorted by ORDER SIBLINGS BY; and the rows on its way from the
// root (karvo_visited, as text), so that a row met again among its own ancestors raises
// Oracle's "CONNECT BY loop" error, or with NOCYCLE is left out. PRIOR x reads the parent's
// row; LEVEL, SYS_CONNECT_BY_PATH, CONNECT_BY_ROOT and CONNECT_BY_ISLEAF become columns.
// CONNECT BY LEVEL <= n on DUAL generates n rows. What this cannot give Oracle's meaning (a
// join or a subquery in the FROM, CONNECT BY without PRIOR on a table) is refused.
namespace karvo::db::sql {

namespace {

class HierarchyPass {
public:
    HierarchyPass(const TokenStream &ts, RewriteMarks &marks) : ts_(ts), marks_(marks), n_(ts.size()) {}

    void run()
    {
        bool any = false;
        for (int i = 0; i < n_ && !any; ++i)
            any = ts_.isWord(i, QLatin1String("CONNECT")) && ts_.isWord(ts_.nextSig(i + 1, n_), QLatin1String("BY"));
        // a literal or comment left open runs to the end: what the rewrite writes after it would end up inside
        if (!any || !ts_.token(n_ - 1).terminated)
            return;
        for (int i = 0; i < n_ && marks_.refusal.isEmpty(); ++i)
            if (ts_.isWord(i, QLatin1String("SELECT")))
                markBlock(i);
    }

private:
    bool opensSubquery(int open) const { return ts_.startsQuery(ts_.nextSig(open + 1, n_)); }

    bool followedBy(int i, QLatin1String word) const { return ts_.isWord(ts_.nextSig(i + 1, n_), word); }

    bool isSetOperator(int i) const
    {
        return ts_.isWord(i, QLatin1String("UNION")) || ts_.isWord(i, QLatin1String("INTERSECT"))
            || ts_.isWord(i, QLatin1String("MINUS")) || ts_.isWord(i, QLatin1String("EXCEPT"));
    }

    // A name as the emitter writes it: quoted upper-case names are PostgreSQL's folded names.
    QString nameText(int i) const
    {
        const QStringView name = ts_.text(i);
        if (ts_.kind(i) == TokenKind::QuotedName && isAllUpperCase(name))
            return name.toString().toLower();
        return name.toString();
    }

    void refuse(const char *construct) { marks_.refuse(QString::fromUtf8(construct)); }

    void markBlock(int select)
    {
        int from = -1, where = -1, start = -1, connect = -1, group = -1, having = -1, order = -1, tail = -1;
        int end = n_;
        for (int k = select + 1; k < n_; ++k) {
            const TokenKind kind = ts_.kind(k);
            if (kind == TokenKind::LParen) {
                if (ts_.match(k) < 0)
                    return;
                k = ts_.match(k);
                continue;
            }
            if (kind == TokenKind::RParen || kind == TokenKind::Semicolon || isSetOperator(k)) {
                end = k;
                break;
            }
            // a word after a dot is a name (c.from), not a clause's keyword
            if (kind != TokenKind::Word || (k > 0 && ts_.kind(k - 1) == TokenKind::Dot))
                continue;
            if (from < 0) {
                if (ts_.isWord(k, QLatin1String("FROM")))
                    from = k;
                continue;
            }
            if (ts_.isWord(k, QLatin1String("WHERE")) && where < 0)
                where = k;
            else if (ts_.isWord(k, QLatin1String("START")) && followedBy(k, QLatin1String("WITH")) && start < 0)
                start = k;
            else if (ts_.isWord(k, QLatin1String("CONNECT")) && followedBy(k, QLatin1String("BY")) && connect < 0)
                connect = k;
            else if (ts_.isWord(k, QLatin1String("GROUP")) && followedBy(k, QLatin1String("BY")) && group < 0)
                group = k;
            else if (ts_.isWord(k, QLatin1String("HAVING")) && having < 0)
                having = k;
            else if (ts_.isWord(k, QLatin1String("ORDER")) && order < 0)
                order = k;
            else if (tail < 0
                     && (ts_.isWord(k, QLatin1String("FETCH")) || ts_.isWord(k, QLatin1String("OFFSET"))
                         || ts_.isWord(k, QLatin1String("LIMIT"))
                         || (ts_.isWord(k, QLatin1String("FOR")) && followedBy(k, QLatin1String("UPDATE")))))
                tail = k;
        }
        if (connect < 0 || from < 0)
            return;
        while (end > select && ts_.kind(end - 1) == TokenKind::Space)
            --end;  // the statement is written without its trailing blanks

        // a block of a compound query: a last ORDER BY sorts the whole compound
        const int before = ts_.prevSig(select);
        bool compound = end < n_ && isSetOperator(end);
        for (int k = before; k >= 0 && !compound; k = ts_.prevSig(k)) {
            if (ts_.kind(k) == TokenKind::RParen && ts_.match(k) >= 0) {
                k = ts_.match(k);
                continue;
            }
            if (ts_.kind(k) == TokenKind::LParen || ts_.kind(k) == TokenKind::Semicolon)
                break;
            compound = isSetOperator(k);
        }
        if (compound && order > connect) {
            end = order;
            order = -1;
            tail = tail > end ? -1 : tail;
        }

        const int hierStart = start >= 0 ? std::min(start, connect) : connect;
        const int hierLast = std::max(start, connect);
        int hierEnd = end;
        for (int c : {group, having, order, tail})
            if (c > hierLast && c < hierEnd)
                hierEnd = c;
        if ((where >= 0 && where > hierStart) || (group >= 0 && group < hierLast)
            || (having >= 0 && having < hierLast) || (order >= 0 && order < hierLast) || (tail >= 0 && tail < hierLast)) {
            refuse("CONNECT BY (cláusulas fora da ordem)");
            return;
        }

        Hierarchy h;
        h.end = end;

        // the FROM: one table or view, maybe with an alias
        const Range fromList = ts_.trimmed({from + 1, where >= 0 ? where : hierStart});
        const int first = ts_.nextSig(fromList.begin, fromList.end);
        if (first < 0)
            return;
        if (ts_.kind(first) == TokenKind::LParen) {
            refuse("CONNECT BY sobre uma subconsulta no FROM");
            return;
        }
        const int nameEnd = ts_.chainEnd(first, fromList.end);
        if (nameEnd < 0)
            return;
        int after = ts_.nextSig(nameEnd + 1, fromList.end);
        h.table = {first, nameEnd + 1};
        h.alias = nameEnd;
        if (after >= 0 && (ts_.kind(after) == TokenKind::QuotedName
                           || (ts_.kind(after) == TokenKind::Word && !oneOf(ts_.text(after), kNotAliases)))) {
            h.alias = after;
            after = ts_.nextSig(after + 1, fromList.end);
        }
        if (after >= 0) {
            refuse("CONNECT BY com junção no FROM");
            return;
        }
        const bool dual = first == nameEnd && ts_.isWord(first, QLatin1String("DUAL"));

        // the hierarchical clause
        const int connectBy = ts_.nextSig(connect + 1, n_);
        int condition = connectBy + 1;
        if (followedBy(connectBy, QLatin1String("NOCYCLE"))) {
            h.noCycle = true;
            condition = ts_.nextSig(connectBy + 1, n_) + 1;
        }
        h.connectBy = ts_.trimmed({condition, start > connect ? start : hierEnd});
        if (start >= 0)
            h.startWith = ts_.trimmed({ts_.nextSig(start + 1, n_) + 1, connect > start ? connect : hierEnd});
        if (h.connectBy.begin >= h.connectBy.end || (start >= 0 && h.startWith.begin >= h.startWith.end))
            return;

        // what stays: WHERE, then the rest, the path order between them
        const int afterWhere = where >= 0 ? where : hierStart;
        h.kept.push_back(where >= 0 ? ts_.trimmed({where, hierStart}) : Range{afterWhere, afterWhere});
        bool siblings = false;
        if (order >= 0 && followedBy(order, QLatin1String("SIBLINGS"))) {
            siblings = true;
            const int by = ts_.nextSig(ts_.nextSig(order + 1, n_) + 1, n_);
            if (!ts_.isWord(by, QLatin1String("BY")) || ts_.nextSig(by + 1, n_) < 0)
                return;
            const int orderEnd = tail > order ? tail : end;
            h.kept.push_back(ts_.trimmed({hierEnd, order}));
            h.kept.push_back(ts_.trimmed({orderEnd, end}));
            int keyStart = by + 1;
            for (int k = by + 1; k < orderEnd; ++k) {
                if (ts_.kind(k) == TokenKind::LParen && ts_.match(k) > k) {
                    k = ts_.match(k);
                } else if (ts_.kind(k) == TokenKind::Comma) {
                    h.siblings.push_back(ts_.trimmed({keyStart, k}));
                    keyStart = k + 1;
                }
            }
            h.siblings.push_back(ts_.trimmed({keyStart, orderEnd}));
            h.orderByPath = true;
        } else {
            const int split = order >= 0 ? end : tail >= 0 ? tail : end;
            h.kept.push_back(ts_.trimmed({hierEnd, split}));
            h.kept.push_back(ts_.trimmed({split, end}));
            h.orderByPath = order < 0 && !compound && group < 0 && !aggregates(select, from);
        }

        if (dual) {
            // the row generator: CONNECT BY LEVEL <= n (or < n), nothing else
            const int level = ts_.nextSig(h.connectBy.begin, h.connectBy.end);
            const int op = ts_.nextSig(level + 1, h.connectBy.end);
            if (!ts_.isWord(level, QLatin1String("LEVEL")) || op < 0 || ts_.kind(op) != TokenKind::Operator
                || (ts_.text(op) != u"<=" && ts_.text(op) != u"<") || start >= 0 || h.noCycle || siblings) {
                refuse("CONNECT BY sobre DUAL sem a forma LEVEL <= n");
                return;
            }
            for (int k = op + 1; k < h.connectBy.end; ++k)
                if (ts_.isWord(k, QLatin1String("AND")) || ts_.isWord(k, QLatin1String("OR"))
                    || ts_.isWord(k, QLatin1String("PRIOR"))) {
                    refuse("CONNECT BY sobre DUAL sem a forma LEVEL <= n");
                    return;
                }
            h.generator = true;
            h.inclusive = ts_.text(op) == u"<=";
            h.limit = ts_.trimmed({op + 1, h.connectBy.end});
            h.orderByPath = false;
        }

        // the block's words that read the tree
        bool prior = false;
        for (int k = select + 1; k < end && marks_.refusal.isEmpty(); ++k) {
            if (ts_.kind(k) == TokenKind::LParen && ts_.match(k) > k && opensSubquery(k)) {
                k = ts_.match(k);
                continue;
            }
            if (ts_.kind(k) != TokenKind::Word || (k > 0 && ts_.kind(k - 1) == TokenKind::Dot))
                continue;
            const bool inConnect = k >= h.connectBy.begin && k < h.connectBy.end;
            const bool inStart = k >= h.startWith.begin && k < h.startWith.end;
            const bool outside = !inConnect && !inStart;
            const int next = ts_.nextSig(k + 1, n_);
            if (k != select && ts_.isWord(k, QLatin1String("SELECT"))) {
                // A second SELECT in the block's own level, not after a set operator: a text
                // Oracle refuses too, whose columns the tree cannot be matched with.
                int before = ts_.prevSig(k);
                if (ts_.isWord(before, QLatin1String("ALL")) || ts_.isWord(before, QLatin1String("DISTINCT")))
                    before = ts_.prevSig(before);
                if (!(ts_.isWord(before, QLatin1String("UNION")) || ts_.isWord(before, QLatin1String("INTERSECT"))
                      || ts_.isWord(before, QLatin1String("MINUS")) || ts_.isWord(before, QLatin1String("EXCEPT")))) {
                    refuse("CONNECT BY");
                    continue;
                }
            }
            if (ts_.isWord(k, QLatin1String("PRIOR"))) {
                const int last = ts_.chainEnd(next, h.connectBy.end);
                const int call = last >= 0 ? ts_.nextSig(last + 1, n_) : -1;
                if (!inConnect) {
                    refuse("PRIOR fora do CONNECT BY");
                } else if (last < 0 || (call >= 0 && ts_.kind(call) == TokenKind::LParen)
                           || (last > next && (last - next != 2 || !sameName(next, h.alias)))) {
                    refuse("PRIOR sobre uma expressão (só PRIOR coluna)");
                } else {
                    marks_.replace(k, last + 1, QLatin1String("(karvo_prior.karvo_row).") + nameText(last));
                    prior = true;
                    k = last;
                }
            } else if (ts_.isWord(k, QLatin1String("LEVEL"))) {
                if (inConnect && !h.generator)
                    marks_.replace(k, k + 1, QStringLiteral("(karvo_prior.level + 1)"));
                else if (inStart)
                    marks_.replace(k, k + 1, QStringLiteral("1"));
                else if (outside)
                    marks_.replace(k, k + 1, QStringLiteral("level"));
            } else if (ts_.isWord(k, QLatin1String("SYS_CONNECT_BY_PATH"))) {
                if (!outside || h.generator || next < 0 || ts_.kind(next) != TokenKind::LParen || ts_.match(next) < 0) {
                    refuse("SYS_CONNECT_BY_PATH");
                    continue;
                }
                const int close = ts_.match(next);
                int comma = -1;
                for (int j = next + 1; j < close; ++j) {
                    if (ts_.kind(j) == TokenKind::LParen && ts_.match(j) > j)
                        j = ts_.match(j);
                    else if (ts_.kind(j) == TokenKind::Comma && comma < 0)
                        comma = j;
                    else if (ts_.kind(j) == TokenKind::Comma)
                        comma = close;
                }
                if (comma < 0 || comma == close) {
                    refuse("SYS_CONNECT_BY_PATH");
                    continue;
                }
                h.paths.push_back({ts_.trimmed({next + 1, comma}), ts_.trimmed({comma + 1, close})});
                marks_.replace(k, close + 1, QStringLiteral("karvo_path_%1").arg(h.paths.size()));
                k = close;
            } else if (ts_.isWord(k, QLatin1String("CONNECT_BY_ROOT"))) {
                int last = -1;
                if (next >= 0 && ts_.kind(next) == TokenKind::LParen)
                    last = ts_.match(next);
                else
                    last = ts_.chainEnd(next, end);
                if (!outside || h.generator || last < 0) {
                    refuse("CONNECT_BY_ROOT");
                    continue;
                }
                h.roots.push_back({next, last + 1});
                marks_.replace(k, last + 1, QStringLiteral("karvo_root_%1").arg(h.roots.size()));
                k = last;
            } else if (ts_.isWord(k, QLatin1String("CONNECT_BY_ISLEAF"))) {
                if (!outside || h.generator) {
                    refuse("CONNECT_BY_ISLEAF");
                    continue;
                }
                h.leaf = true;
                marks_.replace(k, k + 1, QStringLiteral("karvo_leaf"));
            } else if (ts_.isWord(k, QLatin1String("CONNECT_BY_ISCYCLE"))) {
                refuse("CONNECT_BY_ISCYCLE");
            }
        }
        if (!marks_.refusal.isEmpty())
            return;
        if (!h.generator && !prior) {
            refuse("CONNECT BY sem PRIOR");
            return;
        }
        // SELECT * and t.*: the table's columns, not the tree's own
        if (!h.generator) {
            const QString row = QLatin1Char('(') + nameText(h.alias) + QLatin1String(".karvo_row).*");
            for (int k = select + 1; k < from; ++k) {
                if (ts_.kind(k) == TokenKind::LParen && ts_.match(k) > k) {
                    k = ts_.match(k);
                    continue;
                }
                if (ts_.kind(k) != TokenKind::Operator || ts_.text(k) != u"*")
                    continue;
                const int prev = ts_.prevSig(k);
                if (prev >= 0 && ts_.kind(prev) == TokenKind::Dot) {
                    const int qualifier = ts_.prevSig(prev);
                    if (qualifier >= 0 && sameName(qualifier, h.alias) && ts_.chainStart(qualifier) == qualifier)
                        marks_.replace(qualifier, k + 1, row);
                } else if (prev >= 0
                           && (ts_.kind(prev) == TokenKind::Comma || ts_.isWord(prev, QLatin1String("SELECT"))
                               || ts_.isWord(prev, QLatin1String("DISTINCT")) || ts_.isWord(prev, QLatin1String("UNIQUE"))
                               || ts_.isWord(prev, QLatin1String("ALL")))) {
                    marks_.replace(k, k + 1, row);
                }
            }
        }

        if (marks_.hierarchyAt.empty())
            marks_.hierarchyAt.assign(n_, -1);
        marks_.hierarchyAt[from] = int(marks_.hierarchies.size());
        marks_.reordered = true;
        marks_.hierarchies.push_back(std::move(h));
    }

    bool sameName(int a, int b) const
    {
        if (ts_.kind(a) == TokenKind::Word && ts_.kind(b) == TokenKind::Word)
            return ts_.text(a).compare(ts_.text(b), Qt::CaseInsensitive) == 0;
        return nameValue(ts_.source(), ts_.token(a)) == nameValue(ts_.source(), ts_.token(b));
    }

    // Whether the select list (SELECT to FROM) calls an aggregate, or is DISTINCT: the rows
    // then have no tree order to keep.
    bool aggregates(int select, int from) const
    {
        const int first = ts_.nextSig(select + 1, from);
        if (ts_.isWord(first, QLatin1String("DISTINCT")) || ts_.isWord(first, QLatin1String("UNIQUE")))
            return true;
        for (int k = select + 1; k < from; ++k) {
            if (ts_.kind(k) == TokenKind::LParen && ts_.match(k) > k && opensSubquery(k)) {
                k = ts_.match(k);
                continue;
            }
            if (ts_.kind(k) == TokenKind::Word && oneOf(ts_.text(k), kAggregates)) {
                const int open = ts_.nextSig(k + 1, from);
                if (open >= 0 && ts_.kind(open) == TokenKind::LParen)
                    return true;
            }
        }
        return false;
    }

    const TokenStream &ts_;
    RewriteMarks &marks_;
    const int n_;
};

}  // namespace

void markHierarchies(const TokenStream &ts, RewriteMarks &marks)
{
    HierarchyPass(ts, marks).run();
}

// The FROM of a hierarchical block and all after it (see markHierarchies).
int Emitter::emitHierarchy(const Hierarchy &h, QString &out)
{
    QString alias;
    appendName(alias, h.alias);
    const auto keys = [&] {
        QString k;
        for (std::size_t s = 0; s < h.siblings.size(); ++s) {
            if (s > 0)
                k += QLatin1String(", ");
            k += sub(h.siblings[s]);
        }
        return k;
    };

    if (h.generator) {
        out += QLatin1String("FROM (SELECT 'X'::varchar(1) AS dummy, generate_series(1, GREATEST(1, ");
        out += h.inclusive ? QLatin1String("FLOOR(") : QLatin1String("CEIL(");
        out += sub(h.limit);
        out += h.inclusive ? QLatin1String(")") : QLatin1String(") - 1");
        out += QLatin1String(")::integer) AS level) ");
        out += alias;
    } else {
        const QString table = sub(h.table);
        // the row as the table's type: a column may share the alias's name
        const QString row = QLatin1String("CAST(ROW(") + alias + QLatin1String(".*) AS ") + table + u')';
        const QString text = row + QLatin1String("::text");
        const QString siblings = keys();
        out += QLatin1String("FROM (WITH RECURSIVE karvo_tree AS (SELECT ");
        out += row;
        out += QLatin1String(" AS karvo_row, 1 AS level, ARRAY[row_number() OVER (");
        if (!siblings.isEmpty())
            out += QLatin1String("ORDER BY ") + siblings;
        out += QLatin1String(")] AS karvo_order, ARRAY[") + text + QLatin1String("] AS karvo_visited, NULL::boolean AS karvo_loop");
        for (std::size_t p = 0; p < h.paths.size(); ++p) {
            out += QLatin1String(", COALESCE((") + sub(h.paths[p].separator) + QLatin1String(")::text, '') || COALESCE(karvo_oracle.value_text(")
                + sub(h.paths[p].value) + QStringLiteral("), '') AS karvo_path_%1").arg(p + 1);
        }
        for (std::size_t r = 0; r < h.roots.size(); ++r)
            out += QLatin1String(", ") + sub(h.roots[r]) + QStringLiteral(" AS karvo_root_%1").arg(r + 1);
        out += QLatin1String(" FROM ") + table + u' ' + alias;
        if (h.startWith.end > h.startWith.begin)
            out += QLatin1String(" WHERE ") + sub(h.startWith);
        out += QLatin1String(" UNION ALL SELECT ") + row
            + QLatin1String(", karvo_prior.level + 1, karvo_prior.karvo_order || row_number() OVER (PARTITION BY karvo_prior.karvo_order");
        if (!siblings.isEmpty())
            out += QLatin1String(" ORDER BY ") + siblings;
        out += QLatin1String("), karvo_prior.karvo_visited || ") + text;
        if (h.noCycle)
            out += QLatin1String(", NULL::boolean");
        else
            out += QLatin1String(", CASE WHEN ") + text
                + QLatin1String(" = ANY(karvo_prior.karvo_visited) THEN karvo_oracle.connect_by_loop() END");
        for (std::size_t p = 0; p < h.paths.size(); ++p)
            out += QStringLiteral(", karvo_prior.karvo_path_%1 || COALESCE((").arg(p + 1) + sub(h.paths[p].separator)
                + QLatin1String(")::text, '') || COALESCE(karvo_oracle.value_text(") + sub(h.paths[p].value) + QLatin1String("), '')");
        for (std::size_t r = 0; r < h.roots.size(); ++r)
            out += QStringLiteral(", karvo_prior.karvo_root_%1").arg(r + 1);
        out += QLatin1String(" FROM ") + table + u' ' + alias + QLatin1String(" JOIN karvo_tree karvo_prior ON (")
            + sub(h.connectBy) + u')';
        if (h.noCycle)
            out += QLatin1String(" AND NOT ") + text + QLatin1String(" = ANY(karvo_prior.karvo_visited)");
        out += QLatin1String(") SELECT (karvo_tree.karvo_row).*, karvo_tree.*");
        if (h.leaf)
            out += QLatin1String(", CASE WHEN EXISTS (SELECT 1 FROM karvo_tree karvo_child WHERE karvo_child.level = "
                                 "karvo_tree.level + 1 AND karvo_child.karvo_order[1 : karvo_tree.level] = "
                                 "karvo_tree.karvo_order) THEN 0 ELSE 1 END AS karvo_leaf");
        out += QLatin1String(" FROM karvo_tree) ");
        out += alias;
    }
    for (std::size_t k = 0; k < h.kept.size(); ++k) {
        if (k == 2 && h.orderByPath)
            out += QLatin1String(" ORDER BY karvo_order");
        if (h.kept[k].end > h.kept[k].begin) {
            out += u' ';
            emitPart(h.kept[k], out);
        }
    }
    return h.end;
}

}  // namespace karvo::db::sql
