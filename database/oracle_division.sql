-- Oracle's NUMBER division, karvo_oracle.divide and the "/" of numbers in the module's search
-- path. Run by oracle_numbers.sql inside install.sql's transaction; run alone it brings an older
-- database's division up to date (the scripts run it on the databases they keep). Every name
-- inside the bodies is qualified.
--
-- Division. A NUMBER keeps 20 digits in base 100 (1/3 is .33...3 with 40 threes, 1/19 starts
-- .0526 and keeps 39 significant digits), rounded, and no trailing zeros (4/2 is 2). The bridge
-- casts the left operand of every "/" to numeric, so integers divide here too.
--
-- karvo_oracle.divide is the server library's C function (database/server/oracle_numbers.c, built
-- by scripts/common.sh into a folder of the server's dynamic_library_path), one call per row at
-- about twice numeric_div's cost. A server without the library, or an installer who may not
-- create C functions, gets the PL/pgSQL function below, 10 to 20 times numeric_div's cost; it rounds
-- a quotient from 44 or more digits, so one whose digits past the 40th read 4999999... (seven
-- nines or more) may come out one unit up, where the C function rounds the true quotient once.

CREATE OR REPLACE FUNCTION karvo_oracle.divide_in_plpgsql(a numeric, b numeric) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
AS $$
DECLARE
    q numeric;
    k integer;  -- the power of ten of q's first digit
BEGIN
    IF b OPERATOR(pg_catalog.=) 0 THEN
        RAISE EXCEPTION 'division by zero' USING ERRCODE = '22012';
    END IF;
    IF a OPERATOR(pg_catalog.=) 0 THEN
        RETURN 0;
    END IF;
    -- the quotient to 44 significant digits at least: the dividend's scale sets the quotient's
    k := pg_catalog.floor(pg_catalog.log(pg_catalog.abs(a)::float8))::integer
         OPERATOR(pg_catalog.-) pg_catalog.floor(pg_catalog.log(pg_catalog.abs(b)::float8))::integer;
    q := pg_catalog.numeric_div(pg_catalog.round(a, GREATEST(pg_catalog.scale(a), 46 OPERATOR(pg_catalog.-) k, 0)), b);
    k := pg_catalog.floor(pg_catalog.log(pg_catalog.abs(q)::float8))::integer;
    IF pg_catalog.abs(q) OPERATOR(pg_catalog.>=) ('1e' OPERATOR(pg_catalog.||) (k OPERATOR(pg_catalog.+) 1))::numeric THEN
        k := k OPERATOR(pg_catalog.+) 1;
    ELSIF pg_catalog.abs(q) OPERATOR(pg_catalog.<) ('1e' OPERATOR(pg_catalog.||) k)::numeric THEN
        k := k OPERATOR(pg_catalog.-) 1;
    END IF;
    -- 20 base-100 digits from the one that holds the first digit
    RETURN pg_catalog.trim_scale(pg_catalog.round(q, 2 OPERATOR(pg_catalog.*)
        (19 OPERATOR(pg_catalog.-) pg_catalog.floor(k OPERATOR(pg_catalog./) 2.0)::integer)));
END
$$;

DO $$
BEGIN
    CREATE OR REPLACE FUNCTION karvo_oracle.divide(a numeric, b numeric) RETURNS numeric
    LANGUAGE c IMMUTABLE STRICT PARALLEL SAFE
    AS 'karvo_oracle', 'karvo_oracle_divide';
EXCEPTION WHEN undefined_file OR insufficient_privilege THEN
    RAISE WARNING 'Oracle''s division in PL/pgSQL, 10 to 20 times slower per row: %', SQLERRM
        USING HINT = 'Build database/server/oracle_numbers.c into a folder of dynamic_library_path, install as a superuser.';
    -- inlined where it is called: the PL/pgSQL call is all that is left
    CREATE OR REPLACE FUNCTION karvo_oracle.divide(a numeric, b numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $f$ SELECT karvo_oracle.divide_in_plpgsql(a, b) $f$;
END
$$;
DO $$
BEGIN
    IF to_regoperator('karvo_oracle./(numeric,numeric)') IS NULL THEN
        CREATE OPERATOR karvo_oracle./ (LEFTARG = numeric, RIGHTARG = numeric, FUNCTION = karvo_oracle.divide);
    END IF;
END
$$;
