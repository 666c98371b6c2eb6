"""The guide's designs rebuilt with scikit-rf, independently of smithcalc.

Each design is its load and its sections, from the load towards the
transmitter, with the values its key script types. Lines and stubs are
lossless at the speed of light times the velocity factor; the transformer
is ideal. The figures the guide marks with a name (band-edge SWR, part
stress, loaded Q) are computed here from the circuit, not from the table.
"""
import math
import os
import sys

import numpy

numpy.complex = complex  # scikit-rf 0.15 still uses the alias numpy 1.24 dropped
stderr, sys.stderr = sys.stderr, open(os.devnull, "w")
try:
    import skrf  # prints "matplotlib not found" when it is not installed
    from skrf.media import DefinedGammaZ0
finally:
    sys.stderr.close()
    sys.stderr = stderr

C0 = 3e8  # the calculator's speed of light, 300 m per microsecond
Z0 = 50.0
HERE = os.path.dirname(os.path.abspath(__file__))
MEASUREMENT = os.path.join(HERE, "..", "..", "docs", "measurements", "dipole-40m.s1p")


def flat(freqs, z):
    """The same load at every frequency (the network alone)."""
    return [(f, z) for f in freqs]


def measured(freqs):
    """The loads of the guide's measured dipole, interpolated as --load does."""
    net = skrf.Network(MEASUREMENT)
    f = net.f / 1e6
    s = net.s[:, 0, 0]
    out = []
    for fm in freqs:
        g = numpy.interp(fm, f, s.real) + 1j * numpy.interp(fm, f, s.imag)
        out.append((fm, Z0 * (1 + g) / (1 - g)))
    return out


WHIP = [("series_l", 0.24), ("shunt_c", 399)]
WIRE = [("shunt_c", 109), ("series_l", 3.1)]
YAGI_LINE = ("line", 50, 0.66, 106)
DIPOLE_LOADS = [(3.5, 60 - 75j), (3.6, 64 - 25j), (3.7, 68 + 24j), (3.8, 72 + 72j)]
OWN = [("shunt_c", 158), ("series_l", 0.894)]
OWN_FREQS = [6.9, 7.0, 7.1, 7.2, 7.3, 7.4]

# script name: (loads, sections)
DESIGNS = {
    "07-series-c": ([(7.0, 43 + 30j)], [("shunt_c", 60), ("series_c", 862)]),
    "11-whip-matched": (flat([14.2], 12), WHIP),
    "12-whip-high-pass": (flat([14.2], 12), [("series_c", 524), ("shunt_l", 0.315)]),
    "13-whip-band": (flat([14.0, 14.2, 14.35], 12), WHIP),
    "16-short-whip-matched": (flat([14.2], 12 - 350j), [("series_l", 3.683), ("shunt_l", 0.315)]),
    "21-coil-matched": (flat([14.2], 12 + 30j), [("series_c", 1300), ("shunt_c", 399)]),
    "22-coil-shunt-first": (flat([14.2], 12 + 30j), [("shunt_c", 211), ("series_c", 261)]),
    "31-wire-matched": (flat([7.1], 300 - 200j), WIRE),
    "33-wire-transformer-matched": (flat([7.1], 300 - 200j), [("transformer", 1 / 6), ("series_l", 0.746)]),
    "34-wire-high-pass": (flat([7.1], 300 - 200j), [("shunt_l", 2.82), ("series_c", 162)]),
    "35-wire-feed-line": (flat([7.1], 300 - 200j), [("line", 50, 0.66, 1000)]),
    "36-efhw": (flat([7.1], 2450), [("transformer", 1 / 49), ("series_l", 0.3), ("shunt_c", 112)]),
    "37-wire-band": (flat([7.0, 7.1, 7.3], 300 - 200j), WIRE),
    "42-yagi-matched": (flat([28.5], 25 - 15j), [YAGI_LINE, ("open_stub", 50, 0.66, 76)]),
    "43-yagi-shorted": (flat([28.5], 25 - 15j), [YAGI_LINE, ("short_stub", 50, 0.66, 250)]),
    "44-yagi-hairpin": (flat([28.5], 25 - 15j), [("series_c", 558), ("shunt_l", 0.279)]),
    "45-yagi-band-open": (flat([28.0, 28.5, 29.7], 25 - 15j), [YAGI_LINE, ("open_stub", 50, 0.66, 76)]),
    "46-yagi-band-shorted": (flat([28.0, 28.5, 29.7], 25 - 15j), [YAGI_LINE, ("short_stub", 50, 0.66, 250)]),
    "51-quad-matched": (flat([7.1, 14, 14.2, 14.35, 21.3, 28.4], 112.5), [("line", 75, 0.66, 349)]),
    "62-dipole-matched": (DIPOLE_LOADS, [("shunt_tank", 3800, 0.5), ("transformer", 0.5)]),
    "64-dipole-shack-end": (DIPOLE_LOADS, [("shunt_tank", 3800, 0.5), ("line", 50, 0.66, 1000), ("transformer", 0.5)]),
    "83-own-antenna-matched": (measured(OWN_FREQS), OWN),
    # The plots: the same designs, their loads from docs/measurements.
    "13-whip-band-plot": (flat([14.0, 14.2, 14.35], 12), WHIP),
    "37-wire-band-plot": (flat([7.0, 7.1, 7.3], 300 - 200j), WIRE),
    "45-yagi-band-open-plot": (flat([28.0, 28.5, 29.7], 25 - 15j), [YAGI_LINE, ("open_stub", 50, 0.66, 76)]),
    "46-yagi-band-shorted-plot": (flat([28.0, 28.5, 29.7], 25 - 15j), [YAGI_LINE, ("short_stub", 50, 0.66, 250)]),
    "84-own-antenna-plot": (measured(OWN_FREQS), OWN),
    # Figures of the guide that no script types: the tank's other ratios,
    # the transformer after longer feed lines.
    "dipole-tank-half-l": (DIPOLE_LOADS, [("shunt_tank", 7600, 0.25), ("transformer", 0.5)]),
    "dipole-tank-twice-l": (DIPOLE_LOADS, [("shunt_tank", 1900, 1), ("transformer", 0.5)]),
    "dipole-shack-end-20m": (DIPOLE_LOADS, [("shunt_tank", 3800, 0.5), ("line", 50, 0.66, 2000), ("transformer", 0.5)]),
    "dipole-shack-end-30m": (DIPOLE_LOADS, [("shunt_tank", 3800, 0.5), ("line", 50, 0.66, 3000), ("transformer", 0.5)]),
}


def abcd(section, freq):
    """One section's ABCD matrices (port 1 towards the transmitter)."""
    media = DefinedGammaZ0(freq, z0=Z0)
    kind, *v = section
    w = 2 * math.pi * freq.f
    if kind == "series_c":
        return media.capacitor(v[0] * 1e-12).a
    if kind == "series_l":
        return media.inductor(v[0] * 1e-6).a
    if kind == "shunt_c":
        return media.shunt_capacitor(v[0] * 1e-12).a
    if kind == "shunt_l":
        return media.shunt_inductor(v[0] * 1e-6).a
    if kind == "shunt_tank":
        tank = media.shunt_capacitor(v[0] * 1e-12) ** media.shunt_inductor(v[1] * 1e-6)
        return tank.a
    if kind in ("line", "open_stub", "short_stub"):
        z0, vf, cm = v
        line = DefinedGammaZ0(freq, z0=z0, gamma=1j * w / (vf * C0))
        if kind == "line":
            return line.line(cm / 100, unit="m").a
        end = line.open() if kind == "open_stub" else line.short()
        zs = (line.line(cm / 100, unit="m") ** end).z[:, 0, 0]
        a = numpy.zeros((len(w), 2, 2), dtype=complex)
        a[:, 0, 0], a[:, 1, 0], a[:, 1, 1] = 1, 1 / zs, 1
        return a
    if kind == "transformer":
        t = math.sqrt(v[0])  # impedance ratio v[0] = Zin / Zload, turns ratio t
        a = numpy.zeros((len(w), 2, 2), dtype=complex)
        a[:, 0, 0], a[:, 1, 1] = t, 1 / t
        return a
    raise ValueError(kind)


def solve(loads, sections):
    """Per frequency: the impedance at each node, from the load (first) to the
    transmitter (last), and for each section (load first) the voltage across
    it and the current through it, rms for 1 W into the network. A tank's
    current is its coil's."""
    freq = skrf.Frequency.from_f([f for f, _ in loads], unit="mhz")
    z = numpy.array([z for _, z in loads], dtype=complex)
    mats = [abcd(s, freq) for s in sections]
    nodes = [z]
    for m in mats:
        z = (m[:, 0, 0] * z + m[:, 0, 1]) / (m[:, 1, 0] * z + m[:, 1, 1])
        nodes.append(z)
    i1 = 1 / numpy.sqrt(z.real)
    v1 = z * i1
    stress = []
    for s, m in zip(reversed(sections), reversed(mats)):
        inverse = numpy.linalg.inv(m)
        v2 = inverse[:, 0, 0] * v1 + inverse[:, 0, 1] * i1
        i2 = inverse[:, 1, 0] * v1 + inverse[:, 1, 1] * i1
        if s[0].startswith("series"):
            stress.append((abs(v1 - v2), abs(i1)))
        elif s[0] == "shunt_tank":
            stress.append((abs(v1), abs(v1) / (2 * math.pi * freq.f * s[2] * 1e-6)))
        else:
            stress.append((abs(v1), abs(i1 - i2)))
        v1, i1 = v2, i2
    return nodes, list(reversed(stress))


def swr(z):
    g = abs((z - Z0) / (z + Z0))
    return (1 + g) / (1 - g)


def figure(name):
    """A figure the guide marks, by its name:
    swr:DESIGN:ROW, maxswr:DESIGN, q:DESIGN (the highest |X| / R between the
    sections), v:DESIGN:PART:WATTS (rms volts across part PART, counted from
    the load), vpk:... (the same, peak), i:DESIGN:PART:WATTS (rms amperes);
    these at the design's ROW, or its first frequency."""
    kind, design, *args = name.split(":")
    nodes, stress = solve(*DESIGNS[design])
    if kind == "swr":
        return swr(nodes[-1][int(args[0]) - 1])
    if kind == "maxswr":
        return max(swr(z) for z in nodes[-1])
    if kind == "q":
        return max(abs(z[0].imag) / z[0].real for z in nodes[1:-1])
    part, watts = int(args[0]), float(args[1])
    row = int(args[2]) - 1 if len(args) > 2 else 0
    volts, amperes = (a[row] * math.sqrt(watts) for a in stress[part - 1])
    return {"v": volts, "vpk": volts * math.sqrt(2), "i": amperes}[kind]
