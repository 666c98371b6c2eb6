#!/usr/bin/python3
"""A random session of valid keys for the benchmark: menu letters, digits,
signs, Enters, Backspaces, Escapes and F-keys in the proportions of the
undo property's random sessions, without End and without a break, then End.
The session of the default seed waits at the main menu after its 2000th
key, so that its End (L) ends the run with status 0.

    random_session.py KEYS [SEED] > session.keys
    random_session.py --bytes N [SEED] > session.keys   as many keys as fit in N bytes
"""
import random
import sys

args = sys.argv[1:]
budget = int(args.pop(1)) if args[0] == "--bytes" else None
count = None if budget is not None else int(args[0])
rng = random.Random(int(args[1]) if len(args) > 1 else 20261224)
keys = []
size = 1  # the End
while len(keys) != count:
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
    if budget is not None:
        size += len(keys[-1])
        if size > budget:
            keys.pop()
            break
sys.stdout.write("".join(keys) + "L")
