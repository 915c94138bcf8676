#!/usr/bin/env python3
"""Writes rain-gauge files of the two example basins in the Weather bureau layout.

The daily areal rainfall P of each basin (year, month, day, P, ... in mm) is
summed into the months of the hydrological years October 1972 to September
2001 and shared out to two or three rain gauges. Each gauge sees the basin's
rainfall with a scale of its own (wetter or drier than the basin mean) and a
small month-by-month variation, so that the gauges agree in the main but not
in every month; some gauges started late, stopped early or were out of
service for whole years (a gap is a second station block of the same gauge).

One station block is a header line and one line per year of record:

    header: columns 1-5 section, 6-10 position, 11-15 first year,
            16-20 last year, 21-28 the gauge's M.A.P. (tenths of a mm)
    year:   columns 1-9 the gauge's code, 10-13 the year, 14-73 the twelve
            monthly totals October to September in tenths of a mm, 5 each

The M.A.P. of a gauge is the mean of its yearly totals over the years in its
blocks. Files written into the folder of this script (or --out):

    BARON1.MP  BARON2.MP  BARON3.MP   Baron Fork at Eldon, one gauge each
    OCONA.MP                          Oconaluftee at Birdtown, two gauges

Usage: make_gauges.py [DATA_FOLDER] [--out FOLDER]

DATA_FOLDER holds the basin records (default: shared/data beside the
repository). Only the standard library is used and the output depends on
nothing but the records: running it again gives the same files byte for byte.
"""

import argparse
import csv
import sys
from pathlib import Path

FIRST_YEAR = 1972  # the first hydrological year: October 1972 to September 1973
LAST_YEAR = 2000   # the last one: October 2000 to September 2001

# Calendar month of each month of the hydrological year, October first.
HYDRO_MONTHS = [10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9]

# Per basin: the records and its files; per file the station blocks in file
# order. A gauge: code (columns 1-9 of its year lines), section and position,
# the scale of its rainfall against the basin's, the spread of its monthly
# variation and the seed of that variation. Blocks of one gauge share its
# code, place and record.
GAUGES = {
    "BARON-1": {"section": 190, "position": 245, "scale": 1.00, "spread": 0.06, "seed": 11},
    "BARON-2": {"section": 191, "position": 618, "scale": 0.93, "spread": 0.09, "seed": 23},
    "BARON-3": {"section": 218, "position": 77, "scale": 1.06, "spread": 0.07, "seed": 37},
    "OCONA-A": {"section": 400, "position": 450, "scale": 1.04, "spread": 0.08, "seed": 41},
    "OCONA-B": {"section": 401, "position": 33, "scale": 0.95, "spread": 0.06, "seed": 53},
}

BASINS = [
    {
        "records": "baron-fork-eldon-ok.csv",
        "files": [
            ("BARON1.MP", [("BARON-1", 1972, 2000)]),
            ("BARON2.MP", [("BARON-2", 1972, 1979), ("BARON-2", 1983, 2000)]),
            ("BARON3.MP", [("BARON-3", 1975, 1996)]),
        ],
    },
    {
        "records": "oconaluftee-birdtown-nc.csv",
        "files": [
            ("OCONA.MP", [("OCONA-A", 1972, 1987), ("OCONA-B", 1978, 2000), ("OCONA-A", 1991, 2000)]),
        ],
    },
]


def monthly_rain(path):
    """The basin's rainfall in mm for each (hydrological year, month 1-12)."""
    sums = {}
    with open(path, newline="") as f:
        for row in csv.reader(f):
            if not row:
                continue
            year, month = int(row[0]), int(row[1])
            rain = float(row[3])
            hydro_year = year if month >= 10 else year - 1
            if not FIRST_YEAR <= hydro_year <= LAST_YEAR:
                continue
            k = HYDRO_MONTHS.index(month) + 1
            sums[(hydro_year, k)] = sums.get((hydro_year, k), 0.0) + rain
    return sums


class Variation:
    """A small linear congruential generator: the same numbers on every machine."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        """The next number in -1 .. 1."""
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return self.state / 1073741824.0 - 1.0


def gauge_record(code, rain):
    """The monthly totals in tenths of a mm that a gauge measured, by year."""
    g = GAUGES[code]
    variation = Variation(g["seed"])
    record = {}
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        values = []
        for k in range(1, 13):
            factor = g["scale"] * (1.0 + g["spread"] * variation.next())
            values.append(int(round(rain[(year, k)] * factor * 10.0)))
        record[year] = values
    return record


def blocks_of(files):
    """The years in the blocks of each gauge, over all its files."""
    years = {}
    for _name, blocks in files:
        for code, first, last in blocks:
            years.setdefault(code, []).extend(range(first, last + 1))
    return years


def write_basin(basin, data, out):
    rain = monthly_rain(data / basin["records"])
    records = {code: gauge_record(code, rain) for code in blocks_of(basin["files"])}
    years_of = blocks_of(basin["files"])
    for name, blocks in basin["files"]:
        lines = []
        for code, first, last in blocks:
            g = GAUGES[code]
            totals = [sum(records[code][y]) for y in years_of[code]]
            gauge_map = sum(totals) / len(totals)
            lines.append(f"{g['section']:5d}{g['position']:5d}{first:5d}{last:5d}{gauge_map:8.1f}")
            for year in range(first, last + 1):
                lines.append(f"{code:<9}{year:4d}" + "".join(f"{v:5d}" for v in records[code][year]))
        (out / name).write_text("".join(line + "\n" for line in lines), encoding="ascii")


def main(argv):
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("data", nargs="?", default=str(here.parents[3] / "shared" / "data"))
    parser.add_argument("--out", default=str(here))
    args = parser.parse_args(argv)
    data, out = Path(args.data), Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for basin in BASINS:
        write_basin(basin, data, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
