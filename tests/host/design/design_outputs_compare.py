#!/usr/bin/python3
"""The files of a design against scikit-rf: a measured 40 m dipole loaded
with --load, matched by a few designs, written with --save, --network and
--plot. The two-port cascaded with the measurement (scikit-rf's
network ** measurement) is the design file; the plot is well-formed SVG
whose curves sit at the sweep's SWR over the band (and over the whole
sweep in the strip under it), whose marks of SWR 1.5 and 2 stand where
the design file's SWR crosses them, and a sweep of 100 000 frequencies
makes a picture under 200 KB.

Usage: design_outputs_compare.py SMITHCALC DIPOLE.s1p
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import numpy

# scikit-rf of this age still names aliases that newer numpy dropped.
for alias, kind in (("complex", complex), ("float", float), ("int", int)):
    if not hasattr(numpy, alias):
        setattr(numpy, alias, kind)

import skrf  # noqa: E402

SMITHCALC, DIPOLE = sys.argv[1], sys.argv[2]
SVG = "{http://www.w3.org/2000/svg}"
failures = []


def fail(message):
    failures.append(message)
    print("FAIL", message)


def run(work, measurement, keys, outputs, extra=()):
    with open(os.path.join(work, "run.keys"), "w") as out:
        out.write(keys)
    args = [SMITHCALC, "--headless", "--keys", "run.keys", "--load", measurement,
            "--printer", "printer.txt", *extra]
    for option, name in outputs.items():
        args += [option, name]
    done = subprocess.run(args, capture_output=True, text=True, cwd=work, timeout=120)
    # A sweep too narrow for 15 round frequencies says so, and is no fault.
    said = "".join(line for line in done.stderr.splitlines(keepends=True)
                   if "of one decimal, not 15: the table has" not in line)
    if done.returncode != 0 or said:
        fail("%s: status %d: %s" % (keys, done.returncode, said))
        return False
    return True


def swr(z, z0=50.0):
    g = numpy.abs((z - z0) / (z + z0))
    return numpy.where(g < 1, (1 + g) / numpy.maximum(1 - g, 1e-300), numpy.inf)


def cascade(work, name, keys, within, lossless=True):
    """network ** measurement = the design file, at every measured frequency."""
    if not run(work, "dipole.s1p", keys, {"--save": "design.s1p", "--network": "network.s2p"}):
        return
    measured = skrf.Network(os.path.join(work, "dipole.s1p"))
    network = skrf.Network(os.path.join(work, "network.s2p"))
    design = skrf.Network(os.path.join(work, "design.s1p"))
    if len(design.f) != len(measured.f) or not numpy.allclose(design.f, measured.f, rtol=1e-14):
        fail("%s: the design file has %d frequencies, the measurement %d"
             % (name, len(design.f), len(measured.f)))
        return
    matched = network ** measured
    worst = numpy.max(numpy.abs(matched.s[:, 0, 0] - design.s[:, 0, 0]))
    print("%s: network ** measurement against the design file: %.3g (allowed %.3g)"
          % (name, worst, within))
    if not worst <= within:
        fail("%s: network ** measurement differs from the design file by %g" % (name, worst))
    # Reciprocal, and without resistors lossless: |S11|^2 + |S21|^2 = 1.
    s = network.s
    if lossless and numpy.max(numpy.abs(numpy.abs(s[:, 0, 0]) ** 2 +
                                        numpy.abs(s[:, 1, 0]) ** 2 - 1)) > 1e-12:
        fail("%s: the network is not lossless" % name)
    if numpy.max(numpy.abs(s[:, 0, 1] - s[:, 1, 0])) > 1e-12:
        fail("%s: the network is not reciprocal" % name)


def path_points(d):
    """The vertices of an SVG path of M and L commands."""
    return [(float(x), float(y)) for x, y in re.findall(r"[ML](-?[\d.]+) (-?[\d.]+)", d)]


def crossings(freq_mhz, s, limit):
    """Where the SWR crosses `limit`, straight between the points."""
    found = []
    for k in range(len(freq_mhz) - 1):
        if (s[k] <= limit) != (s[k + 1] <= limit):
            found.append(freq_mhz[k] + (limit - s[k]) / (s[k + 1] - s[k]) *
                         (freq_mhz[k + 1] - freq_mhz[k]))
    return found


def check_curves(name, root, group_id, prefix, freq_mhz, curves):
    """Every vertex of each curve in the group is a point of the sweep, and
    each column of pixels within the group's span shows its lowest and
    highest SWR."""
    group = root.find(".//%sg[@id='%s']" % (SVG, group_id))
    left, top, width, height = map(float, group.get("data-area").split())
    first, last = map(float, group.get("data-mhz").split())
    low, high = map(float, group.get("data-swr").split())
    x = left + width * (freq_mhz - first) / (last - first)
    inside = (freq_mhz >= first) & (freq_mhz <= last)
    for curve, z in curves.items():
        s = numpy.minimum(swr(z), high)
        y = top + height * (1 - (s - low) / (high - low))
        curve = prefix + curve
        vertices = path_points(group.find(".//%spath[@id='%s']" % (SVG, curve)).get("d"))
        # Every vertex is a point of the sweep, to the tenth of a pixel it
        # is written with.
        for vx, vy in vertices:
            near = numpy.abs(x - vx) <= 0.051
            if not numpy.any(near & (numpy.abs(y - vy) <= 0.051)):
                fail("%s %s: vertex %r %r is no point of the sweep" % (name, curve, vx, vy))
                return
        # Each column of pixels shows its lowest and highest SWR.
        columns = numpy.floor(x).astype(int)
        shown = {(round(vx, 1), round(vy, 1)) for vx, vy in vertices}
        for column in numpy.unique(columns[inside]):
            in_column = numpy.flatnonzero((columns == column) & inside)
            for k in (in_column[numpy.argmin(s[in_column])], in_column[numpy.argmax(s[in_column])]):
                if (round(x[k], 1), round(y[k], 1)) not in shown and \
                        not any(abs(vx - x[k]) < 0.051 and abs(vy - y[k]) < 0.051
                                for vx, vy in vertices):
                    fail("%s %s: %.6g MHz, SWR %.4g is not shown" % (name, curve, freq_mhz[k], s[k]))
                    return
        print("%s %s: %d vertices for %d frequencies" % (name, curve, len(vertices),
                                                         numpy.count_nonzero(inside)))
    return first, last


def check_plot(name, svg_path, freq_mhz, curves, table_count, strip=False):
    size = os.path.getsize(svg_path)
    try:
        root = ET.parse(svg_path).getroot()
    except ET.ParseError as error:
        fail("%s: the plot is not well-formed XML: %s" % (name, error))
        return
    span = check_curves(name, root, "swr", "", freq_mhz, curves)
    if span is None:
        return
    first, last = span
    group = root.find(".//%sg[@id='swr']" % SVG)
    top, height = (float(v) for v in group.get("data-area").split()[1::2])
    low, high = map(float, group.get("data-swr").split())
    has_strip = root.find(".//%sg[@id='sweep']" % SVG) is not None
    if has_strip != strip:
        fail("%s: the strip of the whole sweep is %s" % (name, "there" if has_strip else "missing"))
    elif strip:
        check_curves(name, root, "sweep", "sweep-",
                     freq_mhz, {k[4:]: v for k, v in curves.items()})
    # The marks of SWR 1.5 and 2: every crossing of the curve after the
    # design within the band, at its frequency.
    after = swr(curves["swr-after"])
    marks = root.findall(".//%sg[@id='crossings']/%scircle" % (SVG, SVG))
    for limit in (1.5, 2.0):
        want = sorted(f for f in crossings(freq_mhz, after, limit) if first <= f <= last)
        got = sorted(float(c.get("data-mhz")) for c in marks if float(c.get("data-swr")) == limit)
        if len(want) != len(got) or not numpy.allclose(want, got, rtol=1e-9, atol=0):
            fail("%s: SWR %g crossed at %r, marked at %r" % (name, limit, want, got))
        print("%s: SWR %g crossed at %s MHz" % (name, limit, ", ".join("%.4f" % f for f in got)))
    marks = root.findall(".//%sg[@id='table']/%sline" % (SVG, SVG))
    if len(marks) != table_count:
        fail("%s: %d table frequencies marked, %d in the table" % (name, len(marks), table_count))
    lines = {float(line.get("data-swr")) for line in root.iter("%sline" % SVG)
             if line.get("data-swr")}
    if lines != {1.5, 2.0}:
        fail("%s: the SWR lines are %r" % (name, lines))
    for line in root.iter("%sline" % SVG):
        if line.get("data-swr"):
            want = top + height * (1 - (float(line.get("data-swr")) - low) / (high - low))
            if abs(float(line.get("y1")) - want) > 0.051:
                fail("%s: SWR %s drawn at %s, not %.1f" % (name, line.get("data-swr"),
                                                          line.get("y1"), want))
    caption = " ".join(t.text or "" for t in root.findall(".//%sg[@id='caption']/%stext"
                                                          % (SVG, SVG)))
    if "source: dipole.s1p" not in caption and "source: sweep.s1p" not in caption:
        fail("%s: the caption names no source: %s" % (name, caption))
    return size


def plots(work):
    # The dipole with an L network: 101 frequencies, a point to a column;
    # the table has the six tenths of its 6.9 to 7.4 MHz.
    keys = "ADF253.7\nADB.668\nAL"
    if run(work, "dipole.s1p", keys, {"--save": "design.s1p", "--plot": "plot.svg"}):
        measured = skrf.Network(os.path.join(work, "dipole.s1p"))
        design = skrf.Network(os.path.join(work, "design.s1p"))
        check_plot("dipole", os.path.join(work, "plot.svg"), measured.f / 1e6,
                   {"swr-before": measured.z[:, 0, 0], "swr-after": design.z[:, 0, 0]}, 6)
        caption = open(os.path.join(work, "plot.svg")).read()
        for words in ("1. shunt C 253.7 pF", "2. series L 0.668 uH"):
            if words not in caption:
                fail("the plot's caption lacks %r" % words)
    # 100 000 frequencies: drawn at the picture's resolution.
    n = 100000
    f = 1 + 29 * numpy.arange(n) / (n - 1)
    gamma = 0.7 * numpy.exp(2j * numpy.pi * numpy.arange(n) / n) * (1 - 0.3 * numpy.sin(f))
    with open(os.path.join(work, "sweep.s1p"), "w") as out:
        out.write("# MHz S RI R 50\n")
        for fk, gk in zip(f, gamma):
            out.write("%.9g %.9g %.9g\n" % (fk, gk.real, gk.imag))
    if run(work, "sweep.s1p", "ADF100\nADB1\nAL", {"--save": "sweep-design.s1p",
                                                  "--plot": "sweep.svg"}):
        measured = skrf.Network(os.path.join(work, "sweep.s1p"))
        design = skrf.Network(os.path.join(work, "sweep-design.s1p"))
        size = check_plot("sweep", os.path.join(work, "sweep.svg"), measured.f / 1e6,
                          {"swr-before": measured.z[:, 0, 0], "swr-after": design.z[:, 0, 0]}, 15)
        if size is not None and size >= 200 * 1024:
            fail("the plot of 100 000 frequencies has %d bytes" % size)
    # A table of 20 m in the same 1 to 30 MHz sweep, and a --band: the
    # plot spans the band, the whole sweep in the strip under it.
    for what, extra in (("table", ("--at", "14,14.1,14.35")), ("band", ("--band", "13.5-15"))):
        if run(work, "sweep.s1p", "ADF100\nADB1\nAL", {"--save": "band-design.s1p",
                                                      "--plot": "band.svg"}, extra):
            design = skrf.Network(os.path.join(work, "band-design.s1p"))
            check_plot("sweep, 20 m " + what, os.path.join(work, "band.svg"), measured.f / 1e6,
                       {"swr-before": measured.z[:, 0, 0], "swr-after": design.z[:, 0, 0]},
                       3 if what == "table" else 1, strip=True)
    # A lossy feed line, 30 m of RG-58 between the L network and the
    # transmitter: its SWR at the antenna's end is the network's alone, at
    # the transmitter's end the whole design's.
    lossy = ("--lossy", "--cable", "RG-58")
    if run(work, "dipole.s1p", "ADF253.7\nADB.668\nAL", {"--save": "network-only.s1p"}, lossy) \
            and run(work, "dipole.s1p", "ADF253.7\nADB.668\nADE50\n.66\n3000\nAL",
                    {"--save": "fed.s1p", "--plot": "fed.svg"}, lossy):
        measured = skrf.Network(os.path.join(work, "dipole.s1p"))
        network_only = skrf.Network(os.path.join(work, "network-only.s1p"))
        fed = skrf.Network(os.path.join(work, "fed.s1p"))
        check_plot("feed line", os.path.join(work, "fed.svg"), measured.f / 1e6,
                   {"swr-before": measured.z[:, 0, 0], "swr-after": fed.z[:, 0, 0],
                    "line-antenna": network_only.z[:, 0, 0],
                    "line-transmitter": fed.z[:, 0, 0]}, 6)
        if numpy.max(swr(fed.z[:, 0, 0]) - swr(network_only.z[:, 0, 0])) >= 0:
            fail("the feed line's loss lowers the SWR nowhere")


def main():
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(DIPOLE, os.path.join(work, "dipole.s1p"))
        # Two-ports exactly: lumped parts, tuned circuits, a stub, a
        # transformer.
        cascade(work, "L network", "ADF253.7\nADB.668\nAL", 1e-12)
        cascade(work, "tuned circuits, stubs, transformer",
                "ADC100\n2\nADD47\n.5\nADH330\n1.2\nADI150\n.8\nADJ50\n.8\n120\nO\n"
                "ADJ93\n.84\n33\nS\nADKD\n2\nAL", 1e-12)
        cascade(work, "resistors", "ADM1000\nADL3\nADF100\nAL", 1e-12, lossless=False)
        # The calculator's series line turns some reflections by pi - 3.14159
        # less than the ideal line of the two-port: with the line last and of
        # 50 ohm, the design file's S11 lies within that angle of the
        # cascade's, |S11| (pi - 3.14159) <= 2.7e-6.
        cascade(work, "a series line last", "ADG2.2\nADA300\nADE50\n.66\n350\nAL", 2.7e-6)
        plots(work)
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
