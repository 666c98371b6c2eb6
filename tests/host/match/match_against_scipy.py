#!/usr/bin/python3
"""The match finder against an optimiser nobody here wrote: on the guide's
measured 40 m dipole and on a wide-band load, the best band proposal's
worst SWR is within 1 % of the best scipy's Nelder-Mead (from many starts)
and differential evolution find for the same parts; every proposal's SWR,
rounded to E12 or exact, is that of its network cascaded by scikit-rf;
rounded values are members of their series.

Usage: match_against_scipy.py SMITHCALC DIPOLE.s1p
"""
import json
import math
import os
import subprocess
import sys
import tempfile

import numpy

# scikit-rf of this age still names aliases that newer numpy dropped.
for alias, kind in (("complex", complex), ("float", float), ("int", int)):
    if not hasattr(numpy, alias):
        setattr(numpy, alias, kind)

import scipy.optimize  # noqa: E402
import skrf  # noqa: E402

SMITHCALC, DIPOLE = sys.argv[1], sys.argv[2]
failures = []
E12 = [1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2]
LUMPED = {"series C", "series L", "shunt C", "shunt L"}


def fail(message):
    failures.append(message)
    print("FAIL", message)


def proposals(work, measurement, band, series):
    with open(os.path.join(work, "run.keys"), "w") as out:
        out.write("AL")
    done = subprocess.run(
        [SMITHCALC, "--headless", "--keys", "run.keys", "--load", measurement, "--band", band,
         "--parts", series, "--suggestions", "-", "--printer", "printer.txt"],
        capture_output=True, text=True, cwd=work, timeout=120)
    if done.returncode != 0:
        fail("%s %s: status %d: %s" % (measurement, series, done.returncode, done.stderr))
        return None
    return json.loads(done.stdout.splitlines()[-1])


def band_of(measurement, found):
    net = skrf.Network(measurement)
    f = net.f
    low, high = found["band"]["low_hz"], found["band"]["high_hz"]
    inside = (f >= low * (1 - 1e-9)) & (f <= high * (1 + 1e-9))
    s = net.s[inside, 0, 0]
    return f[inside], 50 * (1 + s) / (1 - s)


def worst_swr(kinds, values, f, z_load):
    """The cascade from the load outwards in plain complex arithmetic."""
    w = 2 * math.pi * f
    z = z_load.copy()
    for kind, v in zip(kinds, values):
        if kind == "series C":
            z = z + 1 / (1j * w * v)
        elif kind == "series L":
            z = z + 1j * w * v
        elif kind == "shunt C":
            z = 1 / (1 / z + 1j * w * v)
        elif kind == "shunt L":
            z = 1 / (1 / z + 1 / (1j * w * v))
    g = numpy.abs((z - 50) / (z + 50))
    return float(numpy.max((1 + g) / (1 - g)))


def skrf_worst_swr(kinds, values, f, z_load):
    """The same network as scikit-rf cascades it, onto the load."""
    freq = skrf.Frequency.from_f(f, unit="hz")
    media = skrf.media.DefinedGammaZ0(freq, z0=50)
    load = media.load(((z_load - 50) / (z_load + 50))[:, None, None] * numpy.ones((1, 1, 1)))
    network = None
    for kind, v in zip(kinds, values):
        part = {"series C": lambda: media.capacitor(v), "series L": lambda: media.inductor(v),
                "shunt C": lambda: media.shunt_capacitor(v),
                "shunt L": lambda: media.shunt_inductor(v)}[kind]()
        # From the load outwards: each part in front of what is already there.
        network = part if network is None else part ** network
    s = (network ** load).s[:, 0, 0]
    g = numpy.abs(s)
    return float(numpy.max((1 + g) / (1 - g)))


def best_by_scipy(kinds, values, f, z_load):
    start = numpy.log(values)
    objective = lambda x: worst_swr(kinds, numpy.exp(x), f, z_load)  # noqa: E731
    best = objective(start)
    rng = numpy.random.default_rng(31)
    for attempt in range(12):
        x0 = start + (rng.normal(0, 0.4, len(start)) if attempt else 0)
        r = scipy.optimize.minimize(objective, x0, method="Nelder-Mead",
                                    options={"xatol": 1e-9, "fatol": 1e-12, "maxiter": 4000})
        best = min(best, r.fun)
    bounds = [(s - 1.5, s + 1.5) for s in start]
    r = scipy.optimize.differential_evolution(objective, bounds, seed=31, tol=1e-10,
                                              polish=True, maxiter=300)
    return min(best, r.fun)


def check_series(part, series):
    v = part["value"]
    if part["kind"] in ("series C", "shunt C") and series == "E12":
        pf = v * 1e12
        mantissa = pf / 10 ** math.floor(math.log10(pf) + 1e-9)
        if not any(abs(mantissa - m) < 1e-6 for m in E12):
            fail("%g pF is not of E12" % pf)
    if part["kind"] in ("series L", "shunt L") and series == "E12":
        if abs(v * 1e8 - round(v * 1e8)) > 1e-4:
            fail("%g H is not to 0.01 uH" % v)
    if part["unit"] == "m" and series == "E12":
        if abs(v * 100 - round(v * 100)) > 1e-4:
            fail("%g m is not to the centimetre" % v)


def wide_band_load(work):
    """A short dipole of 80 m as a series R-L-C, 3.5 to 4.0 MHz."""
    path = os.path.join(work, "wide.s1p")
    with open(path, "w") as out:
        out.write("# MHz S RI R 50\n")
        for k in range(101):
            f = 3.5 + 0.5 * k / 100
            w = 2 * math.pi * f * 1e6
            z = 30 + 1j * (w * 20e-6 - 1 / (w * 90e-12))
            s = (z - 50) / (z + 50)
            out.write("%.6f %.12g %.12g\n" % (f, s.real, s.imag))
    return path


def main():
    with tempfile.TemporaryDirectory() as work:
        os.symlink(os.path.abspath(DIPOLE), os.path.join(work, "dipole-40m.s1p"))
        cases = [("dipole-40m.s1p", "7.0-7.3"), (wide_band_load(work), "3.5-4.0")]
        for measurement, band in cases:
            for series in ("exact", "E12"):
                found = proposals(work, measurement, band, series)
                if not found or not found["proposals"]:
                    fail("%s: no proposals" % measurement)
                    continue
                f, z_load = band_of(os.path.join(work, measurement), found)
                if len(f) != found["band"]["points"]:
                    fail("%s: %d points in the band, not %d"
                         % (measurement, found["band"]["points"], len(f)))
                for p in found["proposals"]:
                    for part in p["parts"]:
                        check_series(part, series)
                    kinds = [part["kind"] for part in p["parts"]]
                    if not set(kinds) <= LUMPED:
                        continue
                    values = [part["value"] for part in p["parts"]]
                    reference = skrf_worst_swr(kinds, values, f, z_load)
                    if abs(reference - p["worst_swr"]) > 1e-4 * reference:
                        fail("%s %s rank %d: worst SWR %.6f, scikit-rf %.6f"
                             % (measurement, series, p["rank"], p["worst_swr"], reference))
                if series != "exact":
                    continue
                band_ones = [p for p in found["proposals"] if p["across_band"]
                             and {part["kind"] for part in p["parts"]} <= LUMPED]
                best = band_ones[0]
                kinds = [part["kind"] for part in best["parts"]]
                values = numpy.array([part["value"] for part in best["parts"]])
                theirs = best_by_scipy(kinds, values, f, z_load)
                print("%s: the finder's best band network %s: worst SWR %.5f, scipy's %.5f"
                      % (measurement, kinds, best["worst_swr"], theirs))
                if best["worst_swr"] > theirs * 1.01:
                    fail("%s: the finder's %.5f is more than 1 %% above scipy's %.5f"
                         % (measurement, best["worst_swr"], theirs))
    if failures:
        sys.exit(1)
    print("all proposals agree")


main()
