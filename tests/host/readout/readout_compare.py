#!/usr/bin/python3
"""The readout's rows against scikit-rf: designs of every section kind on
typed loads, and one on a measured dipole, run headless with --report -;
at every table frequency the impedance before and after, the SWR, return
loss, reflection and mismatch loss are scikit-rf's for the same parts.
The calculator computes with its own constants (pi as a float, light at
300 m/us), so the figures agree to about a part in a million, far inside
the 0.01 ohm and two decimals of SWR the readout shows.

Usage: readout_compare.py SMITHCALC DIPOLE.s1p
"""
import json
import math
import os
import subprocess
import sys
import tempfile

import numpy

for alias, kind in (("complex", complex), ("float", float), ("int", int)):
    if not hasattr(numpy, alias):
        setattr(numpy, alias, kind)

import skrf  # noqa: E402
from skrf.media import DefinedGammaZ0  # noqa: E402

SMITHCALC, DIPOLE = sys.argv[1], sys.argv[2]
Z0 = 50.0
C0 = 3e8  # the calculator's speed of light, 300 m per microsecond
failures = []

LOADS = "C3\n7.0\n40\n-60\n7.1\n45\n-30\n7.234567\n50\n5\nA"
# Each design: the sections' keys, every kind of the section menu among them.
DESIGNS = {
    "series parts": "DA470\nADB1.2\nADC220\n2.5\nADD150\n1.5\nADL10\nA",
    "shunt parts": "DF100\nADG10\nADH10\n1\nADI100\n1\nADM1000\nA",
    "lines": "DE75\n.66\n350\nADJ50\n.66\n120\nO\nADJ50\n.8\n210\nS\nA",
    "transformer": "DKU\n2\nADKD\n3\nADB.8\nA",
}


def abcd(section, freq):
    media = DefinedGammaZ0(freq, z0=Z0)
    w = 2 * math.pi * freq.f
    kind = section["kind"]
    one = numpy.zeros((len(w), 2, 2), dtype=complex)
    one[:, 0, 0] = one[:, 1, 1] = 1

    def series(z):
        a = one.copy()
        a[:, 0, 1] = z
        return a

    def shunt(z):
        a = one.copy()
        a[:, 1, 0] = 1 / z
        return a

    zl = 1j * w * section.get("l_henry", 0)
    zc = 1 / (1j * w * section["c_farad"]) if "c_farad" in section else 0
    if kind == "series_c":
        return media.capacitor(section["c_farad"]).a
    if kind == "series_l":
        return media.inductor(section["l_henry"]).a
    if kind == "shunt_c":
        return media.shunt_capacitor(section["c_farad"]).a
    if kind == "shunt_l":
        return media.shunt_inductor(section["l_henry"]).a
    if kind == "series_lc_in_series":
        return series(zl + zc)
    if kind == "series_lc_in_parallel":
        return series(zl * zc / (zl + zc))
    if kind == "shunt_lc_in_series":
        return shunt(zl + zc)
    if kind == "shunt_lc_in_parallel":
        return shunt(zl * zc / (zl + zc))
    if kind == "series_r":
        return media.resistor(section["r_ohm"]).a
    if kind == "shunt_r":
        return shunt(section["r_ohm"] + 0 * w)
    if kind in ("series_line", "shunt_stub"):
        line = DefinedGammaZ0(freq, z0=section["line_z0_ohm"],
                              gamma=1j * w / (section["line_velocity_factor"] * C0))
        piece = line.line(section["line_length_m"], unit="m")
        if kind == "series_line":
            return piece.a
        end = line.short() if section["stub_shorted"] else line.open()
        return shunt((piece ** end).z[:, 0, 0])
    if kind == "transformer":
        t = math.sqrt(section["transform_ratio"])
        a = numpy.zeros((len(w), 2, 2), dtype=complex)
        a[:, 0, 0], a[:, 1, 1] = t, 1 / t
        return a
    raise ValueError(kind)


def figures(z):
    g = abs((z - Z0) / (z + Z0))
    return {"r_ohm": z.real, "x_ohm": z.imag, "swr": (1 + g) / (1 - g),
            "return_loss_db": -20 * math.log10(g), "reflection": g,
            "mismatch_loss_db": -10 * math.log10(1 - g * g)}


def check(name, report, typed_hz):
    points = report["points"]
    freq = skrf.Frequency.from_f([p["frequency_hz"] for p in points], unit="hz")
    z = numpy.array([complex(p["before"]["r_ohm"], p["before"]["x_ohm"]) for p in points])
    for section in report["sections"]:
        m = abcd(section, freq)
        z = (m[:, 0, 0] * z + m[:, 0, 1]) / (m[:, 1, 0] * z + m[:, 1, 1])
    if typed_hz and [p["frequency_hz"] for p in points] != typed_hz:
        failures.append("%s: frequencies %s, not as typed %s"
                        % (name, [p["frequency_hz"] for p in points], typed_hz))
    for p, want_z in zip(points, z):
        want = figures(want_z)
        for field, value in want.items():
            got = p["after"][field]
            scale = max(abs(value), 1.0)
            if got is None or abs(got - value) > 2e-5 * scale:
                failures.append("%s at %d Hz: %s %r, scikit-rf %r"
                                % (name, p["frequency_hz"], field, got, value))
        before = figures(complex(p["before"]["r_ohm"], p["before"]["x_ohm"]))
        for field, value in before.items():
            if abs(p["before"][field] - value) > 1e-9 * max(abs(value), 1.0):
                failures.append("%s at %d Hz: before %s %r, not %r"
                                % (name, p["frequency_hz"], field, p["before"][field], value))


def run(work, keys, extra):
    with open(os.path.join(work, "run.keys"), "w") as out:
        out.write(keys)
    done = subprocess.run([SMITHCALC, "--headless", "--keys", "run.keys", "--printer",
                           "printer.txt", "--report", "-"] + extra,
                          capture_output=True, text=True, cwd=work, timeout=120)
    if done.returncode != 0:
        failures.append("%r: status %d: %s" % (keys, done.returncode, done.stderr))
        return None
    # One report at each main menu where the design changed: the last is
    # the design as it ends.
    decoder, at, reports = json.JSONDecoder(), 0, []
    text = done.stdout
    while at < len(text):
        while at < len(text) and text[at].isspace():
            at += 1
        if at == len(text):
            break
        report, at = decoder.raw_decode(text, at)
        reports.append(report)
    return reports


with tempfile.TemporaryDirectory() as work:
    kinds = set()
    for name, keys in DESIGNS.items():
        reports = run(work, LOADS + keys + "L", [])
        if not reports:
            failures.append("%s: no report" % name)
            continue
        kinds |= {s["kind"] for s in reports[-1]["sections"]}
        check(name, reports[-1], [7000000, 7100000, 7234567])
    if len(kinds) != 13:
        failures.append("section kinds covered: %s" % sorted(kinds))
    os.symlink(DIPOLE, os.path.join(work, "dipole.s1p"))
    reports = run(work, "ADF253.7\nADB.668\nAL", ["--load", "dipole.s1p", "--at", "7,7.15,7.3"])
    if reports:
        check("measured dipole", reports[-1], [7000000, 7150000, 7300000])
        if reports[-1]["band"]["over"] != "measurement":
            failures.append("the dipole's band is not over its measurement")

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
