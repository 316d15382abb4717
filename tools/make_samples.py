#!/usr/bin/env python3
"""Writes Marivelt's sample funds from yearly return tables.

Usage: make_samples.py SOURCE_FOLDER OUTPUT_FOLDER

SOURCE_FOLDER holds one CSV per asset (header "year,return_percent", newest
year first). For every row of FUNDS below this writes a fund data file
"<name> <NN> <type> <SYMBL>.mfd" (one "YYYY R.RR%" line per year, newest
first, CR LF), then the default list marivelt.ini and the ten-fund list
ten-funds.lst. The output depends only on the CSVs and this table, so a
second run rewrites the same bytes.
"""

import csv
import sys
from decimal import Decimal
from pathlib import Path

# The program pairs the funds of a portfolio by line position, not by year,
# so funds meant to be combined must end in the same year. Every long series
# that reaches 1998 (the last year of the Treasury series) is therefore cut
# there; the short ones keep their own last year. None = the CSV's newest.
ALIGNED = 1998

# CSV stem, fund name, type code, symbol, last year
FUNDS = [
    ("nyse-composite",             "NYSE Composite",        "s2", "NYSEX", ALIGNED),
    ("djia",                       "Dow Jones Industrials", "s1", "DJIAX", ALIGNED),
    ("crsp-nyse-amex-vw-excess",   "US Stocks over T-Bills", "s2", "USXTX", ALIGNED),
    ("lpp40",                      "Swiss Pension LPP40",   "it", "LPPFX", ALIGNED),
    ("lpp60",                      "Swiss Pension LPP60",   "it", "LPPSX", ALIGNED),
    ("derived-treasury-1y",        "Treasury 1 Year",       "b1", "TONEX", ALIGNED),
    ("derived-treasury-5y",        "Treasury 5 Year",       "b2", "TFIVX", ALIGNED),
    ("derived-treasury-10y",       "Treasury 10 Year",      "b3", "TTENX", ALIGNED),
    ("gold",                       "Gold",                  "it", "GOLDX", ALIGNED),
    ("silver",                     "Silver",                "it", "SILVX", ALIGNED),
    ("msci-switzerland",           "MSCI Switzerland",      "i2", "MSWIX", None),
    ("bmw-share",                  "BMW Share",             "i2", "BMWSX", None),
    ("black-pepper",               "Black Pepper",          "it", "PEPRX", None),
    ("dowjones30-msft",            "Microsoft",             "s3", "MSFTX", None),
    ("dowjones30-ge",              "General Electric",      "s2", "GENEX", None),
    ("smallcap-har",               "Small Cap HAR",         "s8", "SCHAX", None),
    ("smallcap-t90",               "Treasury Bills 90 Day", "mm", "TBILX", None),
]

# By CSV stem; each list's funds all end in ALIGNED.
DEFAULT_LIST = [
    "nyse-composite", "djia", "lpp60", "derived-treasury-10y", "derived-treasury-1y", "gold",
]
TEN_LIST = [
    "nyse-composite", "djia", "crsp-nyse-amex-vw-excess", "lpp40", "lpp60",
    "derived-treasury-1y", "derived-treasury-5y", "derived-treasury-10y", "gold", "silver",
]

EDITOR_YEARS = 21  # what the program's editor holds
CRLF = "\r\n"


def read_returns(csv_file):
    """(year, Decimal percent) pairs, newest first; fails on a missing year."""
    with open(csv_file, newline="", encoding="utf-8") as f:
        rows = [(int(r["year"]), Decimal(r["return_percent"])) for r in csv.DictReader(f)]
    for (newer, _), (older, _) in zip(rows, rows[1:]):
        # A gap would shift every later line against the other funds.
        if newer - older != 1:
            raise SystemExit(f"{csv_file}: {older} does not follow {newer}")
    return rows


def fund_lines(rows, last_year):
    kept = [(y, r) for y, r in rows if last_year is None or y <= last_year][:EDITOR_YEARS]
    if not kept:
        raise SystemExit(f"no year up to {last_year}")
    # "+ 0" turns a rounded -0.00 into 0.00.
    return [f"{y} {r.quantize(Decimal('0.01')) + 0}%" for y, r in kept]


def write_text(path, lines):
    path.write_bytes("".join(line + CRLF for line in lines).encode("utf-8"))


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    source, output = Path(argv[1]), Path(argv[2])
    output.mkdir(parents=True, exist_ok=True)

    names, first_years = {}, {}
    for stem, name, fund_type, symbol, last_year in FUNDS:
        lines = fund_lines(read_returns(source / f"{stem}.csv"), last_year)
        file_name = f"{name} {len(lines):02d} {fund_type} {symbol}.mfd"
        write_text(output / file_name, lines)
        names[stem], first_years[stem] = file_name, lines[0][:4]

    for list_name, stems in (("marivelt.ini", DEFAULT_LIST), ("ten-funds.lst", TEN_LIST)):
        if len({first_years[s] for s in stems}) != 1:
            raise SystemExit(f"{list_name}: the funds do not all start in the same year")
        write_text(output / list_name, [names[s] for s in stems])

    stale = sorted(p.name for p in output.glob("*.mfd") if p.name not in names.values())
    for name in stale:
        print(f"not from the table, left in place: {name}", file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv)
