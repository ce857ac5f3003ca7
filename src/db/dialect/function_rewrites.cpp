#include "db/dialect/emitter.h"

// The functions whose PostgreSQL form is another expression, not another name.
namespace karvo::db::sql {

// Arguments of the parenthesised list that opens at OPEN, split at its own commas.
QVarLengthArray<Range, 8> Emitter::arguments(int open) const
{
    QVarLengthArray<Range, 8> args;
    const int close = ts_.match(open);
    int start = open + 1;
    int depth = 0;
    for (int k = open + 1; k < close; ++k) {
        const TokenKind kind = t_[k].kind;
        if (kind == TokenKind::LParen)
            ++depth;
        else if (kind == TokenKind::RParen)
            --depth;
        else if (kind == TokenKind::Comma && depth == 0) {
            args.append({start, k});
            start = k + 1;
        }
    }
    if (start < close || !args.isEmpty())
        args.append({start, close});
    return args;
}

// One operand that needs no parentheses around it: a name, literal, bind, a call or a
// parenthesised expression.
bool Emitter::isSimple(Range r) const
{
    const int first = ts_.nextSig(r.begin, r.end);
    if (first < 0)
        return true;
    int last = ts_.prevSig(r.end, r.begin);
    if (first == last)
        return true;
    if (t_[first].kind == TokenKind::LParen && ts_.match(first) == last)
        return true;
    const int nameEnd = ts_.chainEnd(first, r.end);
    if (nameEnd < 0)
        return false;
    if (nameEnd == last)
        return true;
    const int open = ts_.nextSig(nameEnd + 1, r.end);
    return open >= 0 && t_[open].kind == TokenKind::LParen && ts_.match(open) == last;
}

bool Emitter::isSingle(Range r, TokenKind kind) const
{
    const int first = ts_.nextSig(r.begin, r.end);
    return first >= 0 && t_[first].kind == kind && ts_.nextSig(first + 1, r.end) < 0;
}

QString Emitter::operand(Range r)
{
    const QString text = sub(r);
    return isSimple(r) ? text : QLatin1Char('(') + text + QLatin1Char(')');
}

// DECODE(x, s1, r1, ..., d): NULL matches NULL in Oracle, hence IS NOT DISTINCT FROM.
int Emitter::emitDecode(int i, int open, QString &out)
{
    const auto args = arguments(open);
    if (args.size() < 3) {
        out += ts_.text(i);
        return i + 1;
    }
    const QString x = operand(args[0]);
    if (x.size() * (args.size() / 2) > kMaxRepeated) {
        out += ts_.text(i);
        out += u'(';
        out += x;
        emitRange(args[0].end, ts_.match(open) + 1, out);
        return ts_.match(open) + 1;
    }
    const bool xIsBind = isSingle(args[0], TokenKind::Bind);
    out += QLatin1String("CASE");
    qsizetype a = 1;
    for (; a + 1 < args.size(); a += 2) {
        out += QLatin1String(" WHEN ");
        out += x;
        const int s = ts_.nextSig(args[a].begin, args[a].end);
        if (isSingle(args[a], TokenKind::Word) && ts_.isWord(s, QLatin1String("NULL"))) {
            if (xIsBind)
                out += QLatin1String("::text");
            out += QLatin1String(" IS NULL");
        } else {
            out += QLatin1String(" IS NOT DISTINCT FROM ");
            out += operand(args[a]);
        }
        out += QLatin1String(" THEN ");
        out += sub(args[a + 1]);
    }
    if (a < args.size()) {
        out += QLatin1String(" ELSE ");
        out += sub(args[a]);
    }
    out += QLatin1String(" END");
    return ts_.match(open) + 1;
}

// RATIO_TO_REPORT(e) OVER (w): a zero total gives null, as in Oracle.
int Emitter::emitRatioToReport(int i, int open, int end, QString &out)
{
    const int close = ts_.match(open);
    const int over = ts_.nextSig(close + 1, end);
    if (!ts_.isWord(over, QLatin1String("OVER")))
        return -1;
    const int window = ts_.nextSig(over + 1, end);
    if (window < 0 || t_[window].kind != TokenKind::LParen || ts_.match(window) < 0
        || ts_.match(window) >= end)
        return -1;
    const QString e = sub({open + 1, close});
    if (e.size() > kMaxRepeated) {
        out += ts_.text(i);
        out += u'(';
        out += e;
        out += u')';
        return close + 1;
    }
    const QString w = sub({window + 1, ts_.match(window)});
    out += QLatin1String("((");
    out += e;
    out += QLatin1String(")::numeric / NULLIF(SUM(");
    out += e;
    out += QLatin1String(") OVER (");
    out += w;
    out += QLatin1String("), 0))");
    return ts_.match(window) + 1;
}

// UPPER(x), LOWER(x): Oracle converts numbers and dates to text, PostgreSQL does not.
int Emitter::emitCaseFold(int i, int open, QString &out)
{
    const int close = ts_.match(open);
    const Range arg = ts_.trimmed({open + 1, close});
    out += ts_.text(i);
    out += u'(';
    const QString inner = sub(arg);
    const int last = ts_.prevSig(arg.end, arg.begin);
    const bool castAlready = last >= 0 && t_[last].kind == TokenKind::Word
        && ts_.prevSig(last, arg.begin) >= 0 && t_[ts_.prevSig(last, arg.begin)].kind == TokenKind::Cast;
    const int first = ts_.nextSig(arg.begin, arg.end);
    const bool textCall = first >= 0 && t_[first].kind == TokenKind::Word
        && oneOf(ts_.text(first), kTextFunctions) && isSimple(arg);
    if (first < 0 || isSingle(arg, TokenKind::String) || castAlready || textCall) {
        out += inner;
    } else if (isSimple(arg)) {
        out += inner;
        out += QLatin1String("::text");
    } else {
        out += u'(';
        out += inner;
        out += QLatin1String(")::text");
    }
    out += u')';
    return close + 1;
}

}  // namespace karvo::db::sql
