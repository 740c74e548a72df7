-- Every number the program stores: null, or within the range of amounts
-- (ten digits either side of zero). A value past it is refused by the
-- database whatever path writes it.
CREATE DOMAIN D_AMOUNT AS DOUBLE PRECISION
  CHECK (VALUE IS NULL OR VALUE BETWEEN -9999999999 AND 9999999999);
