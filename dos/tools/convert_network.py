#!/usr/bin/env python3
"""Converts a QAVO2000 network folder into one that QAVO90 reads.

    python3 dos/tools/convert_network.py SOURCE_FOLDER NETWORK OUT_FOLDER
            [--input FOLDER] [--output FOLDER]

QAVO90 reads the network file and the module files of QAVO2000 with these
differences, which the conversion takes care of:

- its nodes are numbered 1 to 300 and the route table names them by node
  number, while QAVO2000's route table names modules by their position in
  the module list: each module becomes the node numbered by its position (its
  module file is renamed and its first line renumbered), so that the route
  table reads unchanged; reservoirs in the summary elements are renumbered
  the same way;
- every module must name a rainfall file: a channel reach without one (a
  reach without wetlands, which never uses it) is given the network's first
  rainfile;
- rainfall files have two-digit years in columns 6 to 8 (1900 added) and
  values in 6 columns: each rainfile is rewritten so;
- its folders have at most 30 characters: the network file names the folders
  given (blank, the current folder, by default).

Observed-flows and defined-flows files are copied as they are. The limits of
QAVO90 (30 nodes, 42 routes, 6 stations, 80 years, 6 modules of a kind, 12
irrigation modules, 6 rainfiles, file names of 25 characters) are checked;
a network beyond them is refused. Python 3, standard library only.
"""

import argparse
import re
import shutil
import sys
from pathlib import Path

LIMITS = {"nodes": 30, "routes": 42, "stations": 6, "years": 80, "summary": 42, "rainfiles": 6}
KIND_LIMITS = {"RU": 6, "CR": 6, "RV": 6, "RR": 12}
QUOTED = re.compile(r"'((?:[^']|'')*)'")


class Refused(Exception):
    pass


def find_file(folder, name):
    """The file of that name in the folder, without regard to case."""
    exact = folder / name
    if exact.exists():
        return exact
    for entry in folder.iterdir():
        if entry.name.upper() == name.upper():
            return entry
    raise Refused(f"{name} is not in {folder}")


def read_network(path):
    lines = path.read_text(encoding="latin-1").splitlines()
    it = iter(enumerate(lines, 1))

    def take():
        try:
            return next(it)[1]
        except StopIteration:
            raise Refused(f"{path.name} ends early")

    net = {"header": take(), "input": take(), "output": take(), "option": take()}
    if net["option"][:1].upper() in ("Y", "D"):
        net["debug"] = take()
    net["summary_letter"] = take()
    count = int(take().split()[0])
    modules = []
    for _ in range(count):
        text = take().strip().upper()
        modules.append((text[-3:-1], int(text[:-3]), text[-1]))
    net["modules"] = modules
    stations = []
    for _ in range(int(take().split()[0])):
        stations.append((take(), take()))
    net["stations"] = stations
    net["period"] = take()
    routes = [take() for _ in range(int(take().split()[0]))]
    net["routes"] = routes
    net["summary"] = [take() for _ in range(int(take().split()[0]))]
    return net


def rainfile_values(line):
    """Year and 12 values of a rainfile line in either of QAVO2000's layouts."""
    field = line[7:11]
    if field.strip().isdigit() and int(field) > 1700:
        return int(field), [float(line[11 + 7 * k:18 + 7 * k] or 0) for k in range(12)]
    return 1900 + int(line[6:8]), [float(line[8 + 6 * k:14 + 6 * k] or 0) for k in range(12)]


def convert_rainfile(source, target):
    out = []
    for line in source.read_text(encoding="latin-1").splitlines():
        if not line.strip():
            continue
        year, values = rainfile_values(line)
        if not 0 <= year - 1900 <= 999:
            raise Refused(f"{source.name}: the year {year} has no place in the rainfall layout")
        text = "".join(f"{v:6.2f}" for v in values)
        if len(text) != 72:
            raise Refused(f"{source.name}: a value of {year} does not fit 6 columns")
        out.append(f"{line[:5]:<5}{year - 1900:3d}{text}")
    target.write_text("\n".join(out) + "\n", encoding="latin-1")


def convert(source, name, out, input_folder, output_folder):
    net_file = find_file(source, name.upper() + ".NET")
    net = read_network(net_file)
    code = net["header"][:3].strip()
    modules = net["modules"]
    first, last = (int(v) for v in net["period"].split()[:2])
    for key, value in (("nodes", len(modules)), ("routes", len(net["routes"])),
                       ("stations", len(net["stations"])), ("years", last - first + 1),
                       ("summary", len(net["summary"]))):
        if value > LIMITS[key]:
            raise Refused(f"{value} {key}: QAVO90 takes at most {LIMITS[key]}")
    for kind, most in KIND_LIMITS.items():
        if sum(1 for m in modules if m[0] == kind) > most:
            raise Refused(f"more than {most} modules of the kind {kind}")
    for folder in (input_folder, output_folder):
        if len(folder) > 29:
            raise Refused(f"the folder {folder} is longer than 29 characters")

    out.mkdir(parents=True, exist_ok=True)
    module_texts = {}
    rainfiles = []
    for position, (kind, number, _) in enumerate(modules, 1):
        text = find_file(source, f"{code}{kind}{number}.DAT").read_text(encoding="latin-1").splitlines()
        text[0] = re.sub(r"^(\s*)\d+", lambda m: m.group(1) + str(position), text[0], count=1)
        quoted = QUOTED.search(text[1])
        rain = quoted.group(1).strip() if quoted else ""
        if rain and rain.upper() not in (r.upper() for r in rainfiles):
            rainfiles.append(rain)
        module_texts[(kind, number, position)] = text
    if not rainfiles:
        raise Refused("no module names a rainfile")
    if len(rainfiles) > LIMITS["rainfiles"]:
        raise Refused(f"more than {LIMITS['rainfiles']} rainfiles")

    copied = set()
    for (kind, number, position), text in module_texts.items():
        quoted = QUOTED.search(text[1])
        if kind == "CR" and quoted and not quoted.group(1).strip():
            text[1] = text[1][:quoted.start()] + "'" + rainfiles[0] + "'" + text[1][quoted.end():]
        (out / f"{code}{kind}{position}.DAT").write_text("\n".join(text) + "\n", encoding="latin-1")
        # Defined-flows files named on the route lines.
        for line in text[2:]:
            for m in QUOTED.finditer(line):
                file = m.group(1).strip()
                if file and file != "*" and file.upper() not in (r.upper() for r in rainfiles):
                    copied.add(file)
    for rain in rainfiles:
        if len(rain) > 25:
            raise Refused(f"the rainfile name {rain} is longer than 25 characters")
        convert_rainfile(find_file(source, rain), out / rain)
    for route_line, file_line in net["stations"]:
        file = QUOTED.search(file_line).group(1).strip()
        if len(file) > 25:
            raise Refused(f"the observed-flows file name {file} is longer than 25 characters")
        copied.add(file)
    for file in sorted(copied):
        shutil.copyfile(find_file(source, file), out / file)

    # Reservoirs in the summary elements: by node number.
    positions = {(kind, number): position for position, (kind, number, _) in enumerate(modules, 1)}
    summary = []
    for line in net["summary"]:
        m = re.match(r"\s*'RV'\s*(\d+)(.*)$", line)
        if m:
            line = f"'RV'{positions[('RV', int(m.group(1)))]:5d}{m.group(2)}"
        summary.append(line)

    lines = [net["header"], input_folder, output_folder, net["option"]]
    if "debug" in net:
        lines.append(net["debug"])
    lines += [net["summary_letter"], f"{len(modules):4d}"]
    lines += [f"{position}{kind}{flag}".ljust(8) for position, (kind, _, flag) in enumerate(modules, 1)]
    lines.append(f"{len(net['stations']):4d}")
    for route_line, file_line in net["stations"]:
        lines += [route_line, file_line]
    lines += [net["period"], f"{len(net['routes']):4d}"] + net["routes"]
    lines += [f"{len(summary):5d}"] + summary
    (out / net_file.name).write_text("\n".join(lines) + "\n", encoding="latin-1")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source", type=Path)
    parser.add_argument("network")
    parser.add_argument("out", type=Path)
    parser.add_argument("--input", default="", help="the input folder the network file names (blank)")
    parser.add_argument("--output", default="", help="the output folder the network file names (blank)")
    args = parser.parse_args(argv)
    try:
        convert(args.source, args.network, args.out, args.input, args.output)
    except Refused as e:
        print(f"convert_network: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
