#!/usr/bin/python3
"""A random session of valid keys for the benchmark: menu letters, digits,
signs, Enters, Backspaces, Escapes and F-keys in the proportions of the
undo property's random sessions, without End and without a break, then End.
The session of the default seed waits at the main menu after its 2000th
key, so that its End (L) ends the run with status 0.

    random_session.py KEYS [SEED] > session.keys
"""
import random
import sys

count = int(sys.argv[1])
rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 20261224)
keys = []
for _ in range(count):
    pick = rng.randrange(100)
    if pick < 22:
        keys.append(rng.choice("ABCDEFGHIJKabcdefghijk"))
    elif pick < 30:
        keys.append(rng.choice("MNOPSUYmnopsuy"))
    elif pick < 55:
        keys.append(rng.choice("0123456789"))
    elif pick < 62:
        keys.append(rng.choice(".-E, x"))
    elif pick < 82:
        keys.append("\n")
    elif pick < 88:
        keys.append("{Backspace}")
    elif pick < 91:
        keys.append("{Esc}")
    elif pick < 94:
        keys.append("{F%d}" % (1 + rng.randrange(10)))
    else:
        keys.append(rng.choice("ABDFGK"))
sys.stdout.write("".join(keys) + "L")
