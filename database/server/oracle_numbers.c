/*
 * Oracle's NUMBER division for the server (karvo_oracle.divide, database/oracle_numbers.sql):
 * about twice numeric_div's time per row, where the PL/pgSQL version takes 10 to 20 times it.
 *
 * A quotient keeps 20 base-100 digits counted from the one that holds its first digit, rounded
 * half away from zero, with no trailing zeros; division by zero is SQLSTATE 22012. The power of
 * ten of the quotient's first digit follows from the operands' digits, so numeric_div (exact long
 * division, rounded at the dividend's scale when that is the largest) rounds the true quotient
 * once at the place it keeps. Where an operand's scale or a quotient of 40 digits or more before
 * the point makes it round further down, the result is rounded again at its place, and where the
 * digits past that place read exactly half, the exact remainder says which way the true quotient
 * lies: the result is the true quotient rounded once either way.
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
	/* numeric.c stores none, but a zero digit at either end would shift every place below */
	while (p.ndigits > 0 && p.digits[0] == 0)
	{
		p.digits++;
		p.ndigits--;
		p.weight--;
	}
	while (p.ndigits > 0 && p.digits[p.ndigits - 1] == 0)
		p.ndigits--;
	return p;
}

static inline int
floor_div(int a, int b)
{
	return a >= 0 ? a / b : -((-a + b - 1) / b);
}

static const int power_of_ten[] = {1, 10, 100, 1000, 10000};

/* The power of ten of a non-zero number's first digit. */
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

/* The J-th decimal digit of a non-zero number, its first digit being the 0th. */
static int
significant_digit(const NumberParts *p, int j, int lead)
{
	int			g = j + (KN_DEC_DIGITS - lead);
	int			index = g / KN_DEC_DIGITS;

	if (index >= p->ndigits)
		return 0;
	return (p->digits[index] / power_of_ten[KN_DEC_DIGITS - 1 - g % KN_DEC_DIGITS]) % 10;
}

static int
digits_in(int digit)
{
	return digit >= 1000 ? 4 : digit >= 100 ? 3 : digit >= 10 ? 2 : 1;
}

/* A non-zero number's first three base-10000 digits as 12 decimal digits: the first 8 + LEAD
 * significant digits, then zeros. */
static uint64
leading_digits(const NumberParts *p, int lead)
{
	uint64		head = 0;
	int			i;

	for (i = 0; i < 3; i++)
		head = head * 10000 + (i < p->ndigits ? (uint64) p->digits[i] : 0);
	return head * power_of_ten[KN_DEC_DIGITS - lead];
}

/* Whether |a| / 10^exponent(a) < |b| / 10^exponent(b): then |a / b| starts one place lower. */
static bool
mantissa_below(const NumberParts *a, const NumberParts *b)
{
	int			lead_a = digits_in(a->digits[0]);
	int			lead_b = digits_in(b->digits[0]);
	int			length = Max(KN_DEC_DIGITS * a->ndigits - (KN_DEC_DIGITS - lead_a),
							 KN_DEC_DIGITS * b->ndigits - (KN_DEC_DIGITS - lead_b));
	int			j;
	uint64		head_a = leading_digits(a, lead_a);
	uint64		head_b = leading_digits(b, lead_b);

	if (head_a != head_b)
		return head_a < head_b;
	/* the heads hold the first 8 + lead digits of each, then zeros */
	for (j = 8 + Min(lead_a, lead_b); j < length; j++)
	{
		int			da = significant_digit(a, j, lead_a);
		int			db = significant_digit(b, j, lead_b);

		if (da != db)
			return da < db;
	}
	return false;
}

/* A copy of a number with a larger display scale: the same digits, the long layout. */
static Numeric
with_scale(const NumberParts *p, int dscale)
{
	Size		size = VARHDRSZ + 2 * sizeof(uint16) + p->ndigits * sizeof(KarvoNumericDigit);
	KarvoNumericData *r = palloc(size);

	SET_VARSIZE(r, size);
	r->choice.n_long.n_sign_dscale = (p->negative ? KN_NEG : 0) | (dscale & KN_DSCALE_MASK);
	r->choice.n_long.n_weight = (int16) p->weight;
	memcpy(r->choice.n_long.n_data, p->digits, p->ndigits * sizeof(KarvoNumericDigit));
	return (Numeric) r;
}

/*
 * A number of our own (just made by numeric_div or numeric_round) without trailing zeros: its
 * display scale lowered in place to the last non-zero digit.
 */
static void
trim_scale_in_place(Numeric n)
{
	KarvoNumericData *d = (KarvoNumericData *) n;
	NumberParts p = parts_of(n);
	int			scale = 0;

	if (p.ndigits > 0)
	{
		int			last = p.digits[p.ndigits - 1];

		scale = KN_DEC_DIGITS * (p.ndigits - 1 - p.weight);
		while (last != 0 && last % 10 == 0)
		{
			last /= 10;
			scale--;
		}
	}
	scale = Max(0, Min(scale, p.dscale));
	if ((d->choice.n_header & KN_SIGN_MASK) == KN_SHORT)
		d->choice.n_short.n_header = (d->choice.n_short.n_header & ~KN_SHORT_DSCALE_MASK)
			| (scale << KN_SHORT_DSCALE_SHIFT);
	else
		d->choice.n_long.n_sign_dscale = (d->choice.n_long.n_sign_dscale & ~KN_DSCALE_MASK) | scale;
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
	/* any digit after this one is not zero */
	if (index != p->ndigits - 1)
		return false;
	digit = p->digits[index];
	return (digit / power_of_ten[within]) % 10 == 5 && digit % power_of_ten[within] == 0;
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
	int			exponent,
				keep;
	Datum		dividend,
				q;

	if (is_special(a) || is_special(b))
		return DirectFunctionCall2(numeric_div, NumericGetDatum(a), NumericGetDatum(b));
	pa = parts_of(a);
	pb = parts_of(b);
	if (pb.ndigits == 0)
		ereport(ERROR, (errcode(ERRCODE_DIVISION_BY_ZERO), errmsg("division by zero")));
	if (pa.ndigits == 0)
		PG_RETURN_NUMERIC(int64_to_numeric(0));

	/* the quotient's first digit, and the places of its 20 base-100 digits */
	exponent = decimal_exponent(&pa) - decimal_exponent(&pb) - (mantissa_below(&pa, &pb) ? 1 : 0);
	keep = 2 * (19 - floor_div(exponent, 2));
	dividend = NumericGetDatum(a);
	if (keep > pa.dscale)
		dividend = NumericGetDatum(with_scale(&pa, Min(keep, NUMERIC_MAX_DISPLAY_SCALE)));
	q = DirectFunctionCall2(numeric_div, dividend, NumericGetDatum(b));

	pq = parts_of(DatumGetNumeric(q));
	if (pq.dscale > keep && pq.ndigits > 0)
	{
		bool		truncate = false;

		if (halfway_past(&pq, keep))
		{
			/* the true quotient is q + r / b: beyond the half away from zero, or short of it */
			Datum		r = DirectFunctionCall2(numeric_sub, NumericGetDatum(a),
											DirectFunctionCall2(numeric_mul, q, NumericGetDatum(b)));
			NumberParts pr = parts_of(DatumGetNumeric(r));

			truncate = pr.ndigits != 0 && (pr.negative != pb.negative) != pq.negative;
		}
		q = DirectFunctionCall2(truncate ? numeric_trunc : numeric_round, q, Int32GetDatum(keep));
	}
	trim_scale_in_place(DatumGetNumeric(q));
	return q;
}
