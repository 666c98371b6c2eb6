#!/usr/bin/python3
"""The loads smithcalc types from the real Touchstone files of scikit-rf,
compared with the impedances scikit-rf computes from the same files, and a
design written by --save (every measured frequency) read back by scikit-rf.

Usage: touchstone_compare.py SMITHCALC LOAD_KEYS [SKRF_DIR]
"""
import glob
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

import skrf  # noqa: E402
from skrf.io.touchstone import Touchstone  # noqa: E402

SMITHCALC = sys.argv[1]
# The keys smithcalc --load types, from tests/host/touchstone/load_keys.
LOAD_KEYS = sys.argv[2]
SKRF_DIR = sys.argv[3] if len(sys.argv) > 3 else os.path.dirname(skrf.__file__)
MOST = 15
failures = []
compared = 0


def fail(message):
    failures.append(message)
    print("FAIL", message)


def typed_loads(path, args, work):
    """The loads smithcalc types for `path`: (MHz, R, X) as single floats."""
    run = subprocess.run([LOAD_KEYS, path] + args, capture_output=True, text=True, cwd=work,
                         timeout=60)
    if run.returncode != 0:
        return None, run.stderr.strip()
    lines = run.stdout.split("\n")
    assert lines[0].startswith("C"), lines[0]
    count = int(lines[0][1:])
    numbers = [numpy.float32(v) for v in lines[1:1 + 3 * count]]
    return [tuple(numbers[3 * i:3 * i + 3]) for i in range(count)], ""


def port_references(touchstone, port, count):
    """The port's reference at each frequency: the "! Port Impedance"
    comments HFSS writes (scikit-rf reads them only in a file that says it
    is from HFSS; smithcalc in any, and the other files scikit-rf ships
    repeat their option line's R there), else the port's reference."""
    if touchstone.is_from_hfss():
        _, z0 = touchstone.get_gamma_z0()
        if numpy.ndim(z0) == 2 and len(z0) == count:
            return z0[:, port - 1]
    return numpy.full(count, complex(float(touchstone.reference[port - 1])))


def round_frequencies(first, last):
    """The frequencies (Hz) the load entry takes from a sweep of more than
    15: of the steps 0.1, 0.2, 0.5, 1, 2, 5 ... MHz the largest of which 15
    multiples lie from first to last, and the 15 in the middle of those;
    a sweep too narrow for 15 tenths gives the tenths it holds, or its
    first frequency."""
    def multiples(step):
        low, high = math.ceil(first / step), math.floor(last / step)
        return [k * step for k in range(low, high + 1)]
    steps = [m * 10 ** e for e in range(5, 40) for m in (1, 2, 5)]
    held = multiples(steps[0])
    if len(held) < MOST:
        return held or [first]
    for step in steps[1:]:
        wider = multiples(step)
        if len(wider) < MOST:
            break
        held = wider
    start = (len(held) - MOST) // 2
    return held[start:start + MOST]


def skrf_loads(path, port, at_mhz=None):
    """The same from scikit-rf: its reading of the file, its interpolation,
    its impedance of the port's reflection against the port's reference."""
    touchstone = Touchstone(path)
    f, s = touchstone.get_sparameter_arrays()
    reference = port_references(touchstone, port, len(f))
    if at_mhz is not None:
        wanted = numpy.array(at_mhz) * 1e6
    elif len(f) <= MOST:
        wanted = f
    else:
        wanted = numpy.array(round_frequencies(f[0], f[-1]))
    oneport = skrf.Network(frequency=skrf.Frequency.from_f(f, unit="hz"),
                           s=s[:, port - 1, port - 1], z0=reference)
    if not numpy.array_equal(wanted, f):
        oneport = oneport.interpolate(skrf.Frequency.from_f(wanted, unit="hz"))
    return wanted / 1e6, oneport.z[:, 0, 0], oneport.s[:, 0, 0], numpy.abs(oneport.z0[:, 0])


def close(typed, expected, gamma, reference):
    # Single precision, and near Γ = 1 the rounding of double in either
    # program, which dZ = 2 Zref dΓ / (1 - Γ)² blows up.
    ill = 1e-13 * 2 * reference / max(abs(1 - gamma) ** 2, 1e-300)
    return abs(float(typed) - expected) <= 1e-6 * abs(expected) + 1e-9 + ill


def expected_refusal(path, port, at_mhz, error):
    """Files smithcalc must refuse: frequencies that do not increase or do
    not begin above zero (a point at DC), a port impedance without
    resistance, or a reflection of exactly 1 where a load is wanted."""
    touchstone = Touchstone(path)
    f, s = touchstone.get_sparameter_arrays()
    if f[0] <= 0:
        return "is not above zero" in error
    if not numpy.all(numpy.diff(f) > 0):
        return "is not above the" in error
    if numpy.any(port_references(touchstone, port, len(f)).real <= 0):
        return "has no resistance" in error
    if "is exactly 1 at" in error:
        _, _, gamma, _ = skrf_loads(path, port, at_mhz)
        return bool(numpy.any(gamma == 1))
    return False


def compare(path, port, work, at_mhz=None):
    global compared
    args = ["--port", str(port)]
    if at_mhz is not None:
        args += ["--at", ",".join(repr(v) for v in at_mhz)]
    typed, error = typed_loads(path, args, work)
    name = "%s port %d%s" % (os.path.relpath(path, SKRF_DIR), port,
                             "" if at_mhz is None else " at %s" % at_mhz)
    if typed is None:
        if expected_refusal(path, port, at_mhz, error):
            compared += 1
        else:
            fail("%s: smithcalc refused it: %s" % (name, error))
        return
    mhz, z, gamma, reference = skrf_loads(path, port, at_mhz)
    if len(typed) != len(mhz):
        fail("%s: %d loads typed, %d expected" % (name, len(typed), len(mhz)))
        return
    for (t_mhz, t_r, t_x), e_mhz, e_z, e_gamma, e_ref in zip(typed, mhz, z, gamma, reference):
        if t_mhz != numpy.float32(e_mhz) or not (close(t_r, e_z.real, e_gamma, e_ref) and
                                                 close(t_x, e_z.imag, e_gamma, e_ref)):
            fail("%s: typed %r MHz %r%+rj, scikit-rf %r MHz %r%+rj"
                 % (name, t_mhz, t_r, t_x, e_mhz, e_z.real, e_z.imag))
            return
    compared += 1


def saved_design_reads_back(path, work):
    """--save after --load, with no section: every frequency of the
    measurement, not only the table's, read back by scikit-rf to its own
    impedances of the measured file."""
    global compared
    keys = os.path.join(work, "accept.keys")
    with open(keys, "w") as out:
        out.write("AL")  # accept the measured loads, then end at the menu
    design = os.path.join(work, "design.s1p")
    run = subprocess.run([SMITHCALC, "--headless", "--keys", keys, "--load", path,
                          "--save", design, "--printer", os.path.join(work, "p.txt")],
                         capture_output=True, text=True, cwd=work, timeout=60)
    if run.returncode != 0:
        fail("--save of %s: status %d: %s" % (path, run.returncode, run.stderr))
        return
    network = skrf.Network(design)
    if not numpy.allclose(network.z0, 50):
        fail("--save: reference %r" % network.z0)
    f, s = Touchstone(path).get_sparameter_arrays()
    measured = skrf.Network(frequency=skrf.Frequency.from_f(f, unit="hz"), s=s[:, 0, 0],
                            z0=float(Touchstone(path).reference[0]))
    if len(network.f) != len(f) or not numpy.allclose(network.f, f, rtol=1e-15, atol=0):
        fail("--save of %s: %d frequencies read back, %d measured" % (path, len(network.f), len(f)))
        return
    for f_hz, e_z, e_gamma, got in zip(f, measured.z[:, 0, 0], measured.s[:, 0, 0],
                                       network.z[:, 0, 0]):
        if not (close(got.real, e_z.real, e_gamma, 50) and close(got.imag, e_z.imag, e_gamma, 50)):
            fail("--save of %s: measured %r MHz %r, read back %r" % (path, f_hz / 1e6, e_z, got))
            return
    compared += 1


def main():
    files = sorted(glob.glob(os.path.join(SKRF_DIR, "**", "*.s*p"), recursive=True))
    if len(files) < 50:
        print("only %d Touchstone files under %s" % (len(files), SKRF_DIR))
        return 1
    with tempfile.TemporaryDirectory() as work:
        for path in files:
            try:
                touchstone = Touchstone(path)
                reference = [float(r) for r in touchstone.reference]
            except Exception:
                continue  # scikit-rf cannot read it either (a complex reference)
            ports = touchstone.rank
            for port in sorted({1, ports}):
                compare(path, port, work)
            f, _ = touchstone.get_sparameter_arrays()
            if len(f) > 2 and f[-1] > f[0]:
                # Three frequencies between the measured ones, in no order.
                span = f[-1] - f[0]
                at = [(f[0] + span * share) / 1e6 for share in (0.71, 0.13, 0.5)]
                compare(path, 1, work, [float("%.6g" % v) for v in at])
        for name in ("ring slot measured.s1p", "ntwk1.s2p"):
            saved_design_reads_back(os.path.join(SKRF_DIR, "data", name), work)
    print("%d comparisons, %d failed" % (compared, len(failures)))
    return 1 if failures or compared < 100 else 0


if __name__ == "__main__":
    sys.exit(main())
