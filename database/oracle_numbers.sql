-- Oracle's NUMBER arithmetic, its text, and the functions that give NULL where PostgreSQL gives
-- an empty text or a value. Run by install.sql inside its transaction, right after the schema
-- karvo_oracle is made; the session set-up puts karvo_oracle ahead of pg_catalog, so that an
-- operator or function here with the same argument types as PostgreSQL's own is the one used.
-- Every name inside the bodies is qualified: they run under the session's search path, where
-- "/" is the division below.

-- ---------------------------------------------------------------------------------------------
-- Division: oracle_division.sql.
\ir oracle_division.sql

-- ---------------------------------------------------------------------------------------------
-- A NUMBER as Oracle writes it (TO_CHAR(n), n || ''): no trailing zeros, no zero before the
-- point of a fraction (.5, -.25). The decimal point stays a point, as orafce's TO_CHAR writes it.

CREATE FUNCTION karvo_oracle.number_text(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT pg_catalog.regexp_replace(pg_catalog.trim_scale(n)::text, '^(-?)0\.', '\1.') $$;

CREATE FUNCTION karvo_oracle.to_char(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT karvo_oracle.number_text(n) $$;

-- Any value in a concatenation: numbers as Oracle writes them, the rest as PostgreSQL does.
CREATE FUNCTION karvo_oracle.value_text(v anynonarray) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE
AS $$ SELECT CASE WHEN pg_catalog.pg_typeof(v) OPERATOR(pg_catalog.=) 'numeric'::regtype
                  THEN karvo_oracle.number_text(v::text::numeric) ELSE v::text END $$;

-- ---------------------------------------------------------------------------------------------
-- A text compared with or computed with a number is read as a number, as Oracle converts it
-- (TO_CHAR(d, 'YYYY') = 2026, TO_CHAR(d, 'YYYY') - 1), and two texts added, subtracted or
-- multiplied are two numbers. Texts compared and numbers against numbers keep PostgreSQL's
-- operators; a quoted literal takes the other operand's type, as before. A text divided is cast
-- by the bridge, as every left operand of "/".

DO $$
DECLARE
    op record;
BEGIN
    FOR op IN SELECT * FROM (VALUES ('=', 'eq', 'boolean'), ('<>', 'ne', 'boolean'), ('<', 'lt', 'boolean'),
                                    ('<=', 'le', 'boolean'), ('>', 'gt', 'boolean'), ('>=', 'ge', 'boolean'),
                                    ('+', 'plus', 'numeric'), ('-', 'minus', 'numeric'), ('*', 'times', 'numeric'),
                                    ('/', 'divided', 'numeric')) AS o(sign, name, result)
    LOOP
        EXECUTE format('CREATE FUNCTION karvo_oracle.text_%s_number(a text, b numeric) RETURNS %s '
                       'LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE '
                       'AS $f$ SELECT a::numeric OPERATOR(%s) b $f$',
                       op.name, op.result, CASE WHEN op.sign = '/' THEN 'karvo_oracle./' ELSE 'pg_catalog.' || op.sign END);
        EXECUTE format('CREATE FUNCTION karvo_oracle.number_%s_text(a numeric, b text) RETURNS %s '
                       'LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE '
                       'AS $f$ SELECT a OPERATOR(%s) b::numeric $f$',
                       op.name, op.result, CASE WHEN op.sign = '/' THEN 'karvo_oracle./' ELSE 'pg_catalog.' || op.sign END);
        EXECUTE format('CREATE OPERATOR karvo_oracle.%s (LEFTARG = text, RIGHTARG = numeric, '
                       'FUNCTION = karvo_oracle.text_%s_number)', op.sign, op.name);
        EXECUTE format('CREATE OPERATOR karvo_oracle.%s (LEFTARG = numeric, RIGHTARG = text, '
                       'FUNCTION = karvo_oracle.number_%s_text)', op.sign, op.name);
        -- two texts in arithmetic are two numbers (compared, they stay texts)
        IF op.result = 'numeric' AND op.sign <> '/' THEN
            EXECUTE format('CREATE FUNCTION karvo_oracle.text_%s_text(a text, b text) RETURNS numeric '
                           'LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE '
                           'AS $f$ SELECT a::numeric OPERATOR(pg_catalog.%s) b::numeric $f$', op.name, op.sign);
            EXECUTE format('CREATE OPERATOR karvo_oracle.%s (LEFTARG = text, RIGHTARG = text, '
                           'FUNCTION = karvo_oracle.text_%s_text)', op.sign, op.name);
        END IF;
    END LOOP;
END
$$;

-- ---------------------------------------------------------------------------------------------
-- GREATEST and LEAST are NULL when any argument is (PostgreSQL's skip nulls). The bridge writes
-- karvo_oracle.greatest(...): the bare words are PostgreSQL's own syntax, never a function.
-- One function per count of arguments, up to 16; the arguments take a common type as in
-- PostgreSQL's own.

DO $$
DECLARE
    n integer;
    f text;
    params text;
    nulls text;
    args text;
BEGIN
    FOR n IN 1..16 LOOP
        SELECT string_agg(format('a%s anycompatible', i), ', '), string_agg(format('a%s IS NULL', i), ' OR '),
               string_agg(format('a%s', i), ', ')
          INTO params, nulls, args
          FROM generate_series(1, n) AS i;
        FOREACH f IN ARRAY ARRAY['greatest', 'least'] LOOP
            EXECUTE format('CREATE FUNCTION karvo_oracle.%s(%s) RETURNS anycompatible '
                           'LANGUAGE sql IMMUTABLE PARALLEL SAFE '
                           'AS $f$ SELECT CASE WHEN %s THEN NULL ELSE %s(%s) END $f$',
                           f, params, nulls, upper(f), args);
        END LOOP;
    END LOOP;
END
$$;

-- ---------------------------------------------------------------------------------------------
-- REPLACE: without a replacement, or with a NULL one, the text searched for is removed; a NULL
-- search leaves the text as it is; a text left empty is NULL.

CREATE FUNCTION karvo_oracle.replace(str text, search text, replacement text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT NULLIF(CASE WHEN search IS NULL THEN str
                                    ELSE pg_catalog.replace(str, search, COALESCE(replacement, '')) END, '') $$;

-- REGEXP_REPLACE without a replacement, or with a NULL one, removes what matches, where orafce's
-- gives NULL.
CREATE FUNCTION karvo_oracle.regexp_replace(str text, pattern text, replacement text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT oracle.regexp_replace(str, pattern, COALESCE(replacement, '')) $$;

-- ---------------------------------------------------------------------------------------------
-- A length or a number of digits that is a NUMBER (a quotient, a numeric column) is truncated
-- to a whole number, as Oracle does, where PostgreSQL's functions take integers only.

CREATE FUNCTION karvo_oracle.lpad(str text, len numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT pg_catalog.lpad(str, pg_catalog.trunc(len)::integer) $$;
CREATE FUNCTION karvo_oracle.lpad(str text, len numeric, fill text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT pg_catalog.lpad(str, pg_catalog.trunc(len)::integer, fill) $$;
CREATE FUNCTION karvo_oracle.rpad(str text, len numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT pg_catalog.rpad(str, pg_catalog.trunc(len)::integer) $$;
CREATE FUNCTION karvo_oracle.rpad(str text, len numeric, fill text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT pg_catalog.rpad(str, pg_catalog.trunc(len)::integer, fill) $$;
CREATE FUNCTION karvo_oracle.round(n numeric, places numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT pg_catalog.round(n, pg_catalog.trunc(places)::integer) $$;
CREATE FUNCTION karvo_oracle.trunc(n numeric, places numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT pg_catalog.trunc(n, pg_catalog.trunc(places)::integer) $$;
