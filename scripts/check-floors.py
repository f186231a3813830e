#!/usr/bin/env python3
"""Checks that every include in src/ points down a floor (or stays in its folder).

Floors, top first; a folder may include its own floor's shared folders only
where the rank below says so. Run from the repository root; exits non-zero and
lists the offending includes when one points up or two folders include each
other."""
import os
import re
import sys

# Rank of each top folder: a file may include folders of lower rank, and
# within the subsystems only along the arrows of ALLOWED.
RANK = {
    "app": 6,
    "frame": 5,
    "catalogue": 4, "orders": 4, "finance": 4, "content": 4, "diagnostics": 4,
    "data": 3,
    "shell": 2,
    "platform": 1, "server": 1,
}
# Arrows between folders of one floor (subsystems using each other).
ALLOWED = {
    ("orders", "catalogue"), ("finance", "catalogue"), ("content", "catalogue"),
    ("finance", "orders"), ("content", "orders"), ("content", "finance"),
    ("diagnostics", "content"),
    ("orders/desk", "orders/basket"), ("orders/desk", "orders/erp"),
    ("orders/basket", "orders/erp"), ("orders", "orders/basket"),
    ("orders", "orders/desk"), ("orders", "orders/erp"),
    ("orders/kapama", "orders/erp"), ("orders/kapama", "orders/basket"), ("orders", "orders/kapama"),
    ("orders/balance", "orders/basket"), ("orders/balance", "orders/lists"), ("orders/lists", "orders/basket"),
    ("orders", "orders/balance"), ("orders", "orders/lists"),
    ("server", "platform"),
    ("platform/report", "platform/db"), ("platform/report", "platform/grid"),
}


def folder(path):
    d = os.path.dirname(path)
    return d[len("src/"):] if d.startswith("src/") else d


def top(f):
    return f.split("/")[0]


def main():
    bad = []
    edges = set()
    for root, _, files in os.walk("src"):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            here = folder(path)
            with open(path, encoding="utf-8") as f:
                for m in re.finditer(r'#include\s+"([^"]+)"', f.read()):
                    there = os.path.dirname(m.group(1))
                    if not there or there == here:
                        continue
                    edges.add((here, there))
                    a, b = top(here), top(there)
                    if a not in RANK or b not in RANK:
                        bad.append(f"{path}: unknown folder in {m.group(1)}")
                    elif RANK[b] > RANK[a] or (RANK[b] == RANK[a] and a != b and (a, b) not in ALLOWED):
                        bad.append(f"{path}: includes {m.group(1)} (up or sideways)")
                    elif a == b and (here, there) not in ALLOWED and not there.startswith(here + "/") \
                            and not here.startswith(there + "/"):
                        bad.append(f"{path}: includes {m.group(1)} (sideways inside {a})")
    for a, b in sorted(edges):
        if (b, a) in edges and a < b:
            bad.append(f"{a} and {b} include each other")
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
