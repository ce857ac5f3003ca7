/*
 * Oracle's NUMBER division for the server (karvo_oracle.divide, database/oracle_numbers.sql):
 * one call per row where the PL/pgSQL version took ten times numeric_div's time.
 *
 * A quotient keeps 20 base-100 digits counted from the one that holds its first digit, rounded
 * half away from zero, with no trailing zeros; division by zero is SQLSTATE 22012. The quotient
 * is computed with at least two digits more than it keeps, then rounded once at its place; where
 * the digits past that place read exactly half, the exact remainder says which way the true
 * quotient lies, so the result is the true quotient rounded once.
 */
#include "postgres.h"

#include "fmgr.h"
#include "utils/builtins.h"
#include "utils/fmgrprotos.h"
#include "utils/numeric.h"

PG_MODULE_MAGIC;

/*
 * The numeric's stored layout (numeric.c, the on-disk format, unchanged since 9.1): read for
 * the weight, the first digit and the display scale only.
 */
typedef int16 KarvoNumericDigit;

struct KarvoNumericShort
{
	uint16		n_header;
	KarvoNumericDigit n_data[FLEXIBLE_ARRAY_MEMBER];
};

struct KarvoNumericLong
{
	uint16		n_sign_dscale;
	int16		n_weight;
	KarvoNumericDigit n_data[FLEXIBLE_ARRAY_MEMBER];
};

union KarvoNumericChoice
{
	uint16		n_header;
	struct KarvoNumericLong n_long;
	struct KarvoNumericShort n_short;
};

typedef struct KarvoNumericData
{
	int32		vl_len_;
	union KarvoNumericChoice choice;
} KarvoNumericData;

#define KN_SIGN_MASK 0xC000
#define KN_SHORT 0x8000
#define KN_SPECIAL 0xC000
#define KN_NEG 0x4000
#define KN_SHORT_SIGN_MASK 0x2000
#define KN_SHORT_DSCALE_MASK 0x1F80
#define KN_SHORT_DSCALE_SHIFT 7
#define KN_SHORT_WEIGHT_SIGN_MASK 0x0040
#define KN_SHORT_WEIGHT_MASK 0x003F
#define KN_DSCALE_MASK 0x3FFF
#define KN_DEC_DIGITS 4

typedef struct NumberParts
{
	bool		negative;
	int			weight;			/* of digits[0], in base 10000 */
	int			dscale;
	int			ndigits;
	const KarvoNumericDigit *digits;
} NumberParts;

static inline const KarvoNumericData *
layout(Numeric n)
{
	return (const KarvoNumericData *) n;
}

static inline bool
is_special(Numeric n)
{
	return (layout(n)->choice.n_header & KN_SIGN_MASK) == KN_SPECIAL;
}

static NumberParts
parts_of(Numeric n)
{
	const KarvoNumericData *d = layout(n);
	uint16		header = d->choice.n_header;
	NumberParts p;

	if ((header & KN_SIGN_MASK) == KN_SHORT)
	{
		p.negative = (header & KN_SHORT_SIGN_MASK) != 0;
		p.dscale = (header & KN_SHORT_DSCALE_MASK) >> KN_SHORT_DSCALE_SHIFT;
		p.weight = (header & KN_SHORT_WEIGHT_SIGN_MASK ? ~KN_SHORT_WEIGHT_MASK : 0) | (header & KN_SHORT_WEIGHT_MASK);
		p.digits = d->choice.n_short.n_data;
		p.ndigits = (VARSIZE(d) - VARHDRSZ - sizeof(uint16)) / sizeof(KarvoNumericDigit);
	}
	else
	{
		p.negative = (header & KN_SIGN_MASK) == KN_NEG;
		p.dscale = d->choice.n_long.n_sign_dscale & KN_DSCALE_MASK;
		p.weight = d->choice.n_long.n_weight;
		p.digits = d->choice.n_long.n_data;
		p.ndigits = (VARSIZE(d) - VARHDRSZ - 2 * sizeof(uint16)) / sizeof(KarvoNumericDigit);
	}
	return p;
}

static inline int
floor_div(int a, int b)
{
	return a >= 0 ? a / b : -((-a + b - 1) / b);
}

static const int power_of_ten[] = {1, 10, 100, 1000, 10000};

/* The power of ten of a non-zero number's first digit (stored numbers have no leading zeros). */
static int
decimal_exponent(const NumberParts *p)
{
	int			first = p->digits[0];
	int			k = p->weight * KN_DEC_DIGITS;

	while (first >= 10)
	{
		first /= 10;
		k++;
	}
	return k;
}

/* Whether the digits below 10^-PLACES are exactly 5 followed by zeros. */
static bool
halfway_past(const NumberParts *p, int places)
{
	int			e = -places - 1;	/* the first digit dropped */
	int			index = p->weight - floor_div(e, KN_DEC_DIGITS);
	int			within = e - KN_DEC_DIGITS * floor_div(e, KN_DEC_DIGITS);
	int			digit;

	if (index < 0 || index >= p->ndigits)
		return false;
	/* stored numbers have no trailing zero digits: any digit after this one is not zero */
	if (index != p->ndigits - 1)
		return false;
	digit = p->digits[index];
	return (digit / power_of_ten[within]) % 10 == 5 && digit % power_of_ten[within] == 0;
}

static Datum
call_round(Datum n, int places, bool truncate)
{
	return DirectFunctionCall2(truncate ? numeric_trunc : numeric_round, n, Int32GetDatum(places));
}

PG_FUNCTION_INFO_V1(karvo_oracle_divide);

Datum
karvo_oracle_divide(PG_FUNCTION_ARGS)
{
	Numeric		a = PG_GETARG_NUMERIC(0);
	Numeric		b = PG_GETARG_NUMERIC(1);
	NumberParts pa,
				pb,
				pq;
	int			estimate,
				places,
				keep;
	Datum		dividend,
				q;
	bool		truncate = false;

	if (is_special(a) || is_special(b))
		return DirectFunctionCall2(numeric_div, NumericGetDatum(a), NumericGetDatum(b));
	pa = parts_of(a);
	pb = parts_of(b);
	if (pb.ndigits == 0)
		ereport(ERROR, (errcode(ERRCODE_DIVISION_BY_ZERO), errmsg("division by zero")));
	if (pa.ndigits == 0)
		PG_RETURN_NUMERIC(int64_to_numeric(0));

	/*
	 * The quotient's first digit is at 10^estimate or 10^(estimate - 1); enough places for the
	 * lower one, and two more, so that the rounding below is the only one that counts. numeric_div
	 * gives at least the dividend's scale.
	 */
	estimate = decimal_exponent(&pa) - decimal_exponent(&pb);
	places = 2 * (19 - floor_div(estimate - 1, 2)) + 2;
	dividend = NumericGetDatum(a);
	if (places > pa.dscale)
		dividend = call_round(dividend, places, false);
	q = DirectFunctionCall2(numeric_div, dividend, NumericGetDatum(b));

	pq = parts_of(DatumGetNumeric(q));
	if (pq.ndigits == 0)
		return q;
	keep = 2 * (19 - floor_div(decimal_exponent(&pq), 2));
	if (pq.dscale > keep && halfway_past(&pq, keep))
	{
		/* the true quotient is q + r / b: beyond the half away from zero, or short of it */
		Datum		r = DirectFunctionCall2(numeric_sub, NumericGetDatum(a),
										DirectFunctionCall2(numeric_mul, q, NumericGetDatum(b)));
		NumberParts pr = parts_of(DatumGetNumeric(r));

		truncate = pr.ndigits != 0 && (pr.negative != pb.negative) != pq.negative;
	}
	if (pq.dscale > keep)
		q = call_round(q, keep, truncate);
	return DirectFunctionCall1(numeric_trim_scale, q);
}
