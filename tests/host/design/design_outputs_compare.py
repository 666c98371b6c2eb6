#!/usr/bin/python3
"""The files of a design against scikit-rf: a measured 40 m dipole loaded
with --load, matched by a few designs, written with --save, --network and
--plot. The two-port cascaded with the measurement (scikit-rf's
network ** measurement) is the design file; the plot is well-formed SVG
whose curves sit at the sweep's SWR, and a sweep of 100 000 frequencies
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


def run(work, measurement, keys, outputs):
    with open(os.path.join(work, "run.keys"), "w") as out:
        out.write(keys)
    args = [SMITHCALC, "--headless", "--keys", "run.keys", "--load", measurement,
            "--printer", "printer.txt"]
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


def check_plot(name, svg_path, freq_mhz, curves, table_count):
    size = os.path.getsize(svg_path)
    try:
        root = ET.parse(svg_path).getroot()
    except ET.ParseError as error:
        fail("%s: the plot is not well-formed XML: %s" % (name, error))
        return
    group = root.find(".//%sg[@id='swr']" % SVG)
    left, top, width, height = map(float, group.get("data-area").split())
    first, last = map(float, group.get("data-mhz").split())
    low, high = map(float, group.get("data-swr").split())
    x = left + width * (freq_mhz - first) / (last - first)
    for curve, z in curves.items():
        s = numpy.minimum(swr(z), high)
        y = top + height * (1 - (s - low) / (high - low))
        vertices = path_points(root.find(".//%spath[@id='%s']" % (SVG, curve)).get("d"))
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
        for column in numpy.unique(columns):
            in_column = numpy.flatnonzero(columns == column)
            for k in (in_column[numpy.argmin(s[in_column])], in_column[numpy.argmax(s[in_column])]):
                if (round(x[k], 1), round(y[k], 1)) not in shown and \
                        not any(abs(vx - x[k]) < 0.051 and abs(vy - y[k]) < 0.051
                                for vx, vy in vertices):
                    fail("%s %s: %.6g MHz, SWR %.4g is not shown" % (name, curve, freq_mhz[k], s[k]))
                    return
        print("%s %s: %d vertices for %d frequencies, %d bytes" % (name, curve, len(vertices),
                                                                   len(freq_mhz), size))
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
