#!/usr/bin/env python3
"""Writes the example networks of QAVO 2000 from daily basin records.

For every basin the daily records (year, month, day, P, Ep, Q, Qs, Qu in mm
over the basin) are summed into months of the hydrological years October
1972 to September 2001, and these files are written into <out>/<basin>/:

    <NET>.NET      the network file
    <NET>.RAN      the rainfile: monthly rainfall in percent of the M.A.P.
    <NET>RQ1.OBS   the observed flows of route 1 in million m3 per month
    <NET>RU1.DAT   the runoff module (the basin)
    <NET>RV1.DAT   the reservoir fed by route 1
    <NET>RR1.DAT   the irrigation module abstracting from the upper reach
    <NET>CR1.DAT   the upper channel reach below the dam
    <NET>CR2.DAT   the lower channel reach, with a wetland

Usage: make_examples.py [DATA_FOLDER] [--out FOLDER] [--folder FOLDER]

DATA_FOLDER holds the basin records (default: the folder shared/data beside
the repository). --out is where the basin folders are written (default: the
folder of this script). The network files name a data folder and a result
folder that must exist where the network is opened; --folder writes
FOLDER/<basin>/ and FOLDER/<basin>/results/ into them (the folder must be
absolute; when it is the --out folder the results folders are made too),
otherwise the placeholder /qavo/examples/<basin>/ is written and
the program asks for the real folders when the network is opened (tools/start
and the end-to-end test write a copy with the folders filled in).

Only the standard library is used; the output depends on nothing but the
records, so running the script again gives the same files byte for byte.
"""

import argparse
import csv
import sys
from pathlib import Path

FIRST_YEAR = 1972  # the first hydrological year: October 1972 to September 1973
LAST_YEAR = 2000   # the last one: October 2000 to September 2001
YEARS = LAST_YEAR - FIRST_YEAR + 1

# Calendar month of each month of the hydrological year, October first.
HYDRO_MONTHS = [10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9]

# Per basin: the records, the network and the parameters of its modules.
# Flows and storages in million m3, areas in km2, depths in mm. Monthly
# tables run October to September. Everything computed from the records
# (M.A.P., evaporation, rainfall, observed flows) is filled in by the script.
BASINS = [
    {
        "folder": "baron",
        "records": "baron-fork-eldon-ok.csv",
        "net": "BAR",
        "area": 795.1,
        "station": "Baron Fork at Eldon",
        "rain_code": "BARON",
        "runoff": {
            "name": "Baron Fork Eldon",
            # POW, SL, ST, FT, GW, ZMIN, ZMAX, PI, TL, GL, R
            "params": [2.5, 0, 330, 20.0, 2.0, 40, 500, 1.5, 0.25, 1.50, 0.5],
        },
        "reservoir": {
            "name": "Baron Fork Dam",
            "power": 0.7,
            "curve": [(1950, 120.0, 12.0), (2010, 120.0, 12.0)],  # year, capacity, area
            "release": [12.0] * 12,         # monthly defined release into route 2
            # The release is not restricted when the storage is low: at or
            # below the minimum storage the reservoir would count only the
            # restricted release in its balance, while the route still
            # receives the whole release.
            "minimum_storage": 0.0,
            "restriction": 1.0,
        },
        "irrigation": {
            "name": "Eldon Irrigation",
            "areas": [(1965, 10.0), (2005, 30.0)],
            "p_index": [0.2, 0.0, 0.0, 0.0, 0.0, 0.2, 0.5, 0.8, 1.0, 1.0, 1.0, 0.6],
            "allocation": 700.0,
            "effective_rain": 0.7,
            "return_percent": 20.0,
        },
        "upper_reach": {"name": "Upper Reach", "bed_loss": 0.10},
        "lower_reach": {"name": "Lower Reach", "bed_loss": 0.05,
                        "wetland_storage": 2.0, "wetland_area": 4.0, "recharge": 0.5},
    },
    {
        "folder": "oconaluftee",
        "records": "oconaluftee-birdtown-nc.csv",
        "net": "OCO",
        "area": 476.6,
        "station": "Oconaluftee Birdtown",
        "rain_code": "OCONA",
        "runoff": {
            "name": "Oconaluftee Birdtwn",
            "params": [3.0, 0, 450, 10.0, 8.0, 0, 700, 2.4, 0.13, 2.50, 0.0],
        },
        "reservoir": {
            "name": "Oconaluftee Dam",
            "power": 0.7,
            "curve": [(1950, 150.0, 8.0), (2010, 150.0, 8.0)],
            "release": [20.0, 20.0, 20.0, 20.0, 20.0, 20.0, 25.0, 30.0, 35.0, 35.0, 35.0, 30.0],
            "minimum_storage": 0.0,
            "restriction": 1.0,
        },
        "irrigation": {
            "name": "Birdtown Irrigation",
            "areas": [(1965, 4.0), (2005, 10.0)],
            "p_index": [0.2, 0.0, 0.0, 0.0, 0.0, 0.2, 0.5, 0.8, 1.0, 1.0, 1.0, 0.6],
            "allocation": 600.0,
            "effective_rain": 0.7,
            "return_percent": 25.0,
        },
        "upper_reach": {"name": "Upper Reach", "bed_loss": 0.05},
        "lower_reach": {"name": "Lower Reach", "bed_loss": 0.05,
                        "wetland_storage": 1.5, "wetland_area": 2.5, "recharge": 0.4},
    },
]

# The routes of every example network: number, upstream and downstream module
# (None: the network boundary, the zero module).
#   1 runoff -> reservoir (the gauging station)   2 reservoir -> upper reach
#   3 upper reach -> irrigation (abstraction)     4 irrigation -> lower reach (return flow)
#   5 upper reach -> lower reach                  6 lower reach -> out of the network
MODULE_ORDER = [("RU", 1), ("RV", 1), ("RR", 1), ("CR", 1), ("CR", 2)]
ROUTES = [
    (1, ("RU", 1), ("RV", 1)),
    (2, ("RV", 1), ("CR", 1)),
    (3, ("CR", 1), ("RR", 1)),
    (4, ("RR", 1), ("CR", 2)),
    (5, ("CR", 1), ("CR", 2)),
    (6, ("CR", 2), None),
]
SUMMARY = [("RT", 1), ("RV", 1), ("RT", 2), ("RT", 3), ("BL", 1), ("RT", 6)]


# ---------------------------------------------------------------- Fortran edit descriptors

def fmt_f(value, width, decimals):
    """Fw.d: right-aligned, asterisks when the value does not fit, the
    leading zero dropped where only that makes it fit, F7.0 as '650.'."""
    text = f"{value:.{decimals}f}"
    if decimals == 0:
        text += "."
    if text.startswith("-0.") and float(text) == 0.0:
        text = text[1:]
    if len(text) > width and (text.startswith("0.") or text.startswith("-0.")):
        text = text.replace("0.", ".", 1)
    return "*" * width if len(text) > width else text.rjust(width)


def fmt_i(value, width):
    """Iw: right-aligned, asterisks when the value does not fit."""
    text = str(int(value))
    return "*" * width if len(text) > width else text.rjust(width)


def fmt_left(value, width):
    """A whole number left-aligned in a field of width columns."""
    return str(int(value)).ljust(width)


def quoted(text):
    """A text between apostrophes; a blank text as one blank."""
    return "'" + (text if text else " ") + "'"


# ---------------------------------------------------------------- the records

def read_months(path):
    """Monthly sums of P, Ep and Q (mm) per hydrological year, October first."""
    sums = {}
    with open(path, newline="") as f:
        for row in csv.reader(f):
            if not row:
                continue
            year, month = int(row[0]), int(row[1])
            p, ep, q = float(row[3]), float(row[4]), float(row[5])
            s = sums.setdefault((year, month), [0.0, 0.0, 0.0, 0])
            s[0] += p
            s[1] += ep
            s[2] += q
            s[3] += 1
    years = []
    for hy in range(FIRST_YEAR, LAST_YEAR + 1):
        months = []
        for m in HYDRO_MONTHS:
            key = (hy if m >= 10 else hy + 1, m)
            if key not in sums:
                sys.exit(f"{path}: no records for {key[0]}-{key[1]:02d}")
            months.append(sums[key])
        years.append(months)
    return years


class Basin:
    def __init__(self, setting, records):
        self.setting = setting
        self.net = setting["net"]
        self.area = setting["area"]
        months = read_months(records)
        self.rain = [[m[0] for m in y] for y in months]
        annual_p = [sum(y) for y in self.rain]
        # The M.A.P. as the module files hold it: a whole number of mm; the
        # rainfile's percentages are taken of this same number, so the rain
        # the modules compute is the recorded rain.
        self.map = round(sum(annual_p) / YEARS)
        self.percent = [[100.0 * p / self.map for p in y] for y in self.rain]
        self.evaporation = [sum(y[i][1] for y in months) / YEARS for i in range(12)]
        self.flows = [[m[2] * self.area * 0.001 for m in y] for y in months]

    # ------------------------------------------------------------ file names
    def name(self, code, number, suffix=".DAT"):
        return f"{self.net}{code}{number}{suffix}"

    @property
    def rainfile(self):
        return f"{self.net}.RAN"

    @property
    def obsfile(self):
        return self.name("RQ", 1, ".OBS")

    # ------------------------------------------------------------ rainfile and observed flows
    def rainfile_lines(self):
        # Layout 1 as the rainfile generator writes it: the code in columns
        # 1-6, the year in 7-11, twelve values F7.2 in percent of M.A.P.
        code = self.setting["rain_code"].ljust(6)[:6]
        return [code + fmt_i(FIRST_YEAR + k, 5) + "".join(fmt_f(v, 7, 2) for v in year)
                for k, year in enumerate(self.percent)]

    def obs_lines(self):
        # The monthly table as read: 4 columns not read, the year in 5-8, one
        # column not read, then twelve values F7.2 each followed by a flag
        # column (blank: no flag; the blank after the last value is left off).
        return [("    " + fmt_i(FIRST_YEAR + k, 4) + " " + " ".join(fmt_f(v, 7, 2) for v in year))
                for k, year in enumerate(self.flows)]

    # ------------------------------------------------------------ module files
    def runoff_lines(self):
        r = self.setting["runoff"]
        pow_, sl, st, ft, gw, zmin, zmax, pi, tl, gl, rr = r["params"]
        lines = [
            "  " + fmt_i(1, 4) + " " + quoted(r["name"]),
            fmt_f(self.area, 7, 1) + " " + fmt_i(self.map, 4) + " " + quoted(self.rainfile),
            ("   " + fmt_f(pow_, 3, 1) + " " + fmt_i(sl, 5) + " " + fmt_i(st, 5) + "  " + fmt_f(ft, 4, 1)
             + "  " + fmt_f(gw, 4, 1) + " " + fmt_i(zmin, 5) + " " + fmt_i(zmax, 5) + "  " + fmt_f(pi, 4, 1)
             + "  " + fmt_f(tl, 4, 2) + " " + fmt_f(gl, 5, 2) + "   " + fmt_f(rr, 3, 1)),
            # The runoff module file holds whole millimetres of evaporation.
            "".join("   " + fmt_i(round(e), 3) for e in self.evaporation),
            "".join("  " + fmt_f(1.0, 4, 2) for _ in range(12)),
            fmt_i(0, 4),  # no afforestation
            fmt_i(0, 4),  # no paved areas
            fmt_i(1, 3),
            fmt_i(1, 4) + " " + fmt_f(100.0, 5, 1),
        ]
        return lines

    def monthly(self, values, width, decimals):
        return "".join(fmt_f(v, width, decimals) + " " for v in values)

    def evaporation_line(self):
        return self.monthly([round(e, 2) for e in self.evaporation], 7, 2)

    def reservoir_lines(self):
        v = self.setting["reservoir"]
        curve = v["curve"]
        return [
            "1 " + quoted(v["name"]),
            fmt_f(self.map, 7, 0) + " " + quoted(self.rainfile) + " " + fmt_f(v["power"], 7, 4),
            fmt_i(len(curve), 4),
            "".join(" " + str(c[0]) for c in curve),
            "".join(" " + fmt_f(c[1], 7, 2).lstrip() for c in curve),
            "".join(" " + fmt_f(c[2], 7, 2).lstrip() for c in curve),
            self.evaporation_line(),
            self.monthly([1.0] * 12, 7, 4),
            fmt_left(2, 5),                      # the spillage route
            fmt_left(1, 5), "1 " + quoted(""),   # inflow: route 1
            fmt_left(1, 5), "2 " + quoted("*"),  # outflow: route 2 with monthly defined releases
            self.monthly(v["release"] + [v["minimum_storage"]], 7, 2) + fmt_f(v["restriction"], 7, 4),
        ]

    def irrigation_lines(self):
        g = self.setting["irrigation"]
        return [
            "1 " + quoted(g["name"]),
            fmt_f(self.map, 7, 0) + " " + quoted(self.rainfile),
            fmt_i(len(g["areas"]), 4),
            "".join(" " + str(a[0]) for a in g["areas"]),
            "".join(" " + fmt_f(a[1], 7, 2).lstrip() for a in g["areas"]),
            self.monthly(g["p_index"], 7, 2),
            self.evaporation_line(),
            self.monthly([1.0] * 12, 7, 4),
            fmt_f(g["allocation"], 8, 3) + " " + self.monthly([g["effective_rain"]] * 12, 7, 4),
            fmt_left(3, 5),                                          # abstraction route
            fmt_left(4, 5) + " " + fmt_f(g["return_percent"], 7, 2),  # return flow route
        ]

    def channel_lines(self, number, setting, wetland, primary, inflows, outflows):
        lines = [
            f"{number} " + quoted(setting["name"]),
            (fmt_f(self.map, 7, 0) + " " + quoted(self.rainfile)) if wetland
            else (fmt_f(0, 7, 0) + " " + quoted("")),
            self.monthly([setting["bed_loss"], setting.get("wetland_storage", 0.0),
                          setting.get("wetland_area", 0.0), setting.get("recharge", 0.0)], 7, 2),
            self.evaporation_line(),
            self.monthly([1.0] * 12, 7, 4),
            fmt_left(primary, 5),
            fmt_left(len(inflows), 5),
        ]
        lines += [f"{r} " + quoted("") for r in inflows]
        lines.append(fmt_left(len(outflows), 5))
        lines += [f"{r} " + quoted("") for r in outflows]
        return lines

    # ------------------------------------------------------------ network file
    def network_lines(self, data_folder, result_folder):
        position = {m: k + 1 for k, m in enumerate(MODULE_ORDER)}
        lines = [self.net.ljust(3)[:3] + " " + fmt_i(1, 2),
                 data_folder.ljust(87), result_folder.ljust(87), "N", "Y",
                 fmt_i(len(MODULE_ORDER), 4)]
        lines += [f"{n}{code}Y".ljust(8) for code, n in MODULE_ORDER]
        lines += [fmt_i(1, 4), fmt_i(1, 4) + " " + quoted(self.setting["station"].ljust(20)[:20]),
                  quoted(self.obsfile)]
        lines.append(fmt_i(FIRST_YEAR, 4) + " " + fmt_i(LAST_YEAR, 4))
        lines.append(fmt_i(len(ROUTES), 4))
        for number, up, down in ROUTES:
            lines.append(fmt_i(number, 6) + fmt_i(position.get(up, 0), 6) + fmt_i(position.get(down, 0), 6)
                         + fmt_i(0, 6))
        lines.append(fmt_i(len(SUMMARY), 5))
        lines += [quoted(code) + fmt_i(n, 5) + " " + quoted("Q") for code, n in SUMMARY]
        return lines

    def files(self, data_folder, result_folder):
        up, low = self.setting["upper_reach"], self.setting["lower_reach"]
        return {
            f"{self.net}.NET": self.network_lines(data_folder, result_folder),
            self.rainfile: self.rainfile_lines(),
            self.obsfile: self.obs_lines(),
            self.name("RU", 1): self.runoff_lines(),
            self.name("RV", 1): self.reservoir_lines(),
            self.name("RR", 1): self.irrigation_lines(),
            self.name("CR", 1): self.channel_lines(1, up, False, 5, [2], [3, 5]),
            self.name("CR", 2): self.channel_lines(2, low, True, 6, [4, 5], [6]),
        }


def main(argv):
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description="Writes the example networks of QAVO 2000.")
    parser.add_argument("data", nargs="?", default=str(here.parent.parent / "shared" / "data"),
                        help="folder of the basin records (default: %(default)s)")
    parser.add_argument("--out", default=str(here), help="where the basin folders go (default: %(default)s)")
    parser.add_argument("--folder", help="absolute folder to name in the network files, for FOLDER/<basin>/")
    args = parser.parse_args(argv)

    if args.folder is not None and not args.folder.startswith("/"):
        parser.error("--folder must be absolute (start with '/')")
    data = Path(args.data)
    out = Path(args.out)
    for setting in BASINS:
        records = data / setting["records"]
        if not records.is_file():
            sys.exit(f"missing basin records: {records}")
        basin = Basin(setting, records)
        base = (args.folder.rstrip("/") if args.folder is not None else "/qavo/examples") + "/" + setting["folder"] + "/"
        target = out / setting["folder"]
        target.mkdir(parents=True, exist_ok=True)
        if args.folder is not None and Path(args.folder).resolve() == out.resolve():
            (target / "results").mkdir(exist_ok=True)
        for name, lines in basin.files(base, base + "results/").items():
            with open(target / name, "w", encoding="cp1252", newline="\n") as f:
                f.write("".join(line + "\n" for line in lines))
        print(f"{target}: M.A.P. {basin.map} mm, "
              f"mean annual flow {sum(map(sum, basin.flows)) / YEARS:.1f} million m3")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
