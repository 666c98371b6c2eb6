"""The guide's computed figures and designs, recomputed.

  guide_figures_test.py GUIDE SCRIPTS_DIR PLOTS_DIR SMITHCALC WORK_DIR

- A number the guide marks as computed, NUMBER<!-- NAME = FORMULA -->, is
  what FORMULA gives, to the digits quoted; FORMULA is plain arithmetic on
  the table's values (sqrt, abs, pi, tan, atan, degrees, radians, and
  swr(R, X), the SWR of R + jX on 50 ohm, and swrs(RE, IM), the SWR of the
  reflection RE + jIM, as a design file holds it). With a NAME, scikit-rf's
  figure of that name (guide_designs.figure) agrees with the number too;
  NUMBER<!-- NAME --> is a scikit-rf figure alone.
- Every design of guide_designs that has a key script (of scripts/ or
  plots/) ends, when the script runs, at the table scikit-rf computes for
  it: the last table the script shows.
- Every `python3 ...` and `ngspice ...` command the guide shows runs where
  its measured antenna's design was written (the run of
  plots/84-own-antenna-plot.keys: the measurement, matched.s1p,
  match.s2p, match.cir), beside the files the guide gives the reader to
  type (a fenced block after <!-- typed FILE -->); a fenced block after
  <!-- output --> stands, line for line, in what the command before it
  printed.
Run with Debian's python (/usr/bin/python3), which has python3-scikit-rf.
"""
import math
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
import guide_designs as designs  # noqa: E402

MARKER = re.compile(r"(-?[0-9]+(?:\.[0-9]+)?)<!-- ([a-z]+:[A-Za-z0-9:._-]+ )?(?:= (.*?) )?-->")
FUNCTIONS = {
    "sqrt": math.sqrt, "abs": abs, "pi": math.pi, "tan": math.tan, "atan": math.atan,
    "degrees": math.degrees, "radians": math.radians, "hypot": math.hypot,
    "swr": lambda r, x: designs.swr(complex(r, x)),
    "swrs": lambda re, im: (1 + abs(complex(re, im))) / (1 - abs(complex(re, im))),
}
RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "guide_run.sh")
failures = []


def fail(text):
    failures.append(text)
    print(text)


def agrees(quoted, value, slack=0.0):
    """value, rounded to the digits of quoted, is quoted (slack: relative)."""
    decimals = len(quoted.split(".")[1]) if "." in quoted else 0
    return abs(value - float(quoted)) <= 0.5 * 10**-decimals * (1 + 1e-9) + slack * abs(value)


def check_markers(guide):
    count = 0
    for number, line in enumerate(open(guide, encoding="utf-8"), 1):
        for quoted, name, formula in MARKER.findall(line):
            count += 1
            name = name.strip()
            if not name and not formula:
                fail(f"{guide}:{number}: {quoted} is marked with neither a name nor a formula")
            if formula:
                value = eval(formula, {"__builtins__": {}}, FUNCTIONS)  # the guide's own text
                if not agrees(quoted, value):
                    fail(f"{guide}:{number}: {quoted} is not {formula} = {value:.6g}")
            if name:
                value = designs.figure(name)
                if not agrees(quoted, value, slack=0.01):
                    fail(f"{guide}:{number}: {quoted} is not scikit-rf's {name} = {value:.6g}")
    if count == 0:
        fail(f"{guide}: no computed figures found")
    return count


def last_table(screen_log):
    """The rows (frequency, R, X, SWR) of the last result table on the screens."""
    screens = open(screen_log, encoding="utf-8").read().split("--- screen ")
    for screen in reversed(screens):
        lines = screen.split("\n")
        if "Fr. MHz      R     jX    SWR" in lines:
            start = lines.index("Fr. MHz      R     jX    SWR") + 2
            rows = []
            for row in lines[start:]:
                fields = row.split()
                if len(fields) != 4:
                    break
                rows.append([float(v) for v in fields])
            return rows
    return []


def run_script(keys, run_dir, smithcalc, *options):
    """The key script run headless in run_dir, as guide_run.sh runs it."""
    subprocess.run(["sh", RUNNER, keys, run_dir, smithcalc] + list(options),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def check_designs(script_dirs, smithcalc, work):
    checked = 0
    for name, (loads, sections) in designs.DESIGNS.items():
        found = [os.path.join(d, name + ".keys") for d in script_dirs
                 if os.path.exists(os.path.join(d, name + ".keys"))]
        if not found:
            continue
        keys = found[0]
        log = os.path.join(work, name + ".log")
        run_script(keys, os.path.join(work, name), smithcalc, "--screen-log", log,
                   "--printer", os.path.join(work, name + ".printer"))
        rows = last_table(log)
        nodes, _ = designs.solve(loads, sections)
        for (fl, _), z in zip(loads, nodes[-1]):
            # The design's row: the one frequency of the table that is fl.
            found = [row for row in rows if abs(row[0] - fl) < 0.051]
            if len(found) != 1:
                fail(f"{keys}: the last table has {len(found)} rows for {fl} MHz")
                continue
            f, r, x, shown = found[0]
            s = designs.swr(z)
            near_cut = abs(s * 10 - round(s * 10)) < 0.01
            if (abs(r - z.real) > 0.1 + 0.002 * abs(z)
                    or abs(x - z.imag) > 0.1 + 0.002 * abs(z)
                    or (shown != math.floor(s * 10) / 10 and not near_cut)):
                fail(f"{keys}: the table's {f} {r} {x} {shown} is not scikit-rf's "
                     f"{z.real:.2f} {z.imag:+.2f}j, SWR {s:.3f}")
        checked += 1
    return checked


def fenced_after(lines, k):
    """The fenced block that starts on the line after lines[k], or None."""
    if k + 1 >= len(lines) or not lines[k + 1].startswith("```"):
        return None
    end = next(j for j in range(k + 2, len(lines)) if lines[j].startswith("```"))
    return [line.rstrip() for line in lines[k + 2:end]]


def check_commands(guide, plots, smithcalc, work):
    """The guide's python3 and ngspice commands, run where the measured
    antenna's design was written, each with the output the guide gives."""
    here = os.path.join(work, "commands")
    run_script(os.path.join(plots, "84-own-antenna-plot.keys"), here, smithcalc)
    if not os.path.exists(os.path.join(here, "matched.s1p")):
        fail("plots/84-own-antenna-plot.keys wrote no matched.s1p for the guide's commands")
        return
    lines = open(guide, encoding="utf-8").read().split("\n")
    for k, line in enumerate(lines):
        typed = re.fullmatch(r"<!-- typed ([A-Za-z0-9_.-]+) -->", line)
        if typed:
            with open(os.path.join(here, typed.group(1)), "w") as out:
                out.write("\n".join(fenced_after(lines, k) or []) + "\n")
    commands = 0
    printed = None
    for k, line in enumerate(lines):
        if line.startswith("    python3 ") or line.startswith("    ngspice "):
            commands += 1
            command = line.strip()
            # As a user types it, through the shell, with Debian's python3.
            run = subprocess.run(["sh", "-c", command], cwd=here, capture_output=True, text=True,
                                 env=dict(os.environ, PATH="/usr/bin:/bin"))
            printed = run.stdout
            if run.returncode != 0 or not run.stdout.strip():
                fail(f"{guide}: `{command}` failed:\n{run.stdout}{run.stderr}")
        elif line == "<!-- output -->":
            want = fenced_after(lines, k)
            have = [row.rstrip() for row in (printed or "").split("\n")]
            if not want or not any(have[j:j + len(want)] == want for j in range(len(have))):
                fail(f"{guide}:{k + 1}: the output quoted is not what the command before it "
                     f"printed:\n{printed}")
    if commands == 0:
        fail(f"{guide}: no python3 or ngspice command found")


def main():
    guide, scripts, plots, smithcalc, work = sys.argv[1:6]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    marked = check_markers(guide)
    checked = check_designs([os.path.abspath(scripts), os.path.abspath(plots)],
                            os.path.abspath(smithcalc), work)
    check_commands(guide, os.path.abspath(plots), os.path.abspath(smithcalc), work)
    print(f"{marked} computed figures, {checked} designs against scikit-rf")
    sys.exit(1 if failures else 0)


main()
