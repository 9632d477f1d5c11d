#!/usr/bin/env python3
"""Runs oefen_simulatie over seed sets the dealing was not tuned on and prints, per child and effect
of the hints k, the mean and the 5-95 % range over the sets of each figure of its line.

    oefen_rapport.py BUILD/bench/oefen_simulatie bench/kinderen [--sets 50] [--runs 40] [--uitleg 2,...]

Set i plays seeds 100000 + 1000 i onwards; the dealing was tuned on seeds from 1000 (the default)."""
import argparse
import pathlib
import re
import subprocess
import sys

REGEL = re.compile(r"kind (.+): ordinary (\d+) answers, to measure (\d+) answers, ratio ([\d.]+), right first "
                   r"([\d.]+) % \(first 200\), lowest ([\d.]+) % \(any 20 sums\), AUC ([\d.]+)")
VELDEN = ["A", "B", "R", "P", "Q", "AUC"]


def kwantiel(x, q):
    x = sorted(x)
    pos = q * (len(x) - 1)
    laag = int(pos)
    hoog = min(laag + 1, len(x) - 1)
    return x[laag] + (x[hoog] - x[laag]) * (pos - laag)


def main():
    a = argparse.ArgumentParser()
    a.add_argument("programma")
    a.add_argument("kinderen")
    a.add_argument("--sets", type=int, default=50)
    a.add_argument("--runs", type=int, default=40)
    a.add_argument("--uitleg", default="2")
    args = a.parse_args()
    bestanden = sorted(pathlib.Path(args.kinderen).glob("*.kind"))
    for k in args.uitleg.split(","):
        print(f"\n### k = {k}: {args.sets} seed sets of {args.runs} runs\n")
        print("| child | ordinary A | to measure B | ratio R | right first P (first 200) | lowest Q (any 20 sums) "
              "| AUC |")
        print("|---|---|---|---|---|---|---|")
        for b in bestanden:
            waarden = {v: [] for v in VELDEN}
            naam = b.stem
            for i in range(args.sets):
                uit = subprocess.run([args.programma, "--kind", str(b), "--runs", str(args.runs), "--seed",
                                      str(100000 + 1000 * i), "--uitleg", k], capture_output=True, text=True,
                                     check=True).stdout
                m = REGEL.search(uit)
                if not m:
                    sys.exit(f"oefen_rapport: unexpected line from {b}: {uit!r}")
                naam = m.group(1)
                for v, x in zip(VELDEN, m.groups()[1:]):
                    waarden[v].append(float(x))
            cellen = []
            for v in VELDEN:
                x = waarden[v]
                gem = sum(x) / len(x)
                vorm = {"A": "{:.0f}", "B": "{:.0f}", "R": "{:.2f}", "P": "{:.1f} %", "Q": "{:.1f} %",
                        "AUC": "{:.3f}"}[v]
                cellen.append(f"{vorm.format(gem)} ({vorm.format(kwantiel(x, 0.05))} – "
                              f"{vorm.format(kwantiel(x, 0.95))})")
            print(f"| {naam} | " + " | ".join(cellen) + " |", flush=True)


if __name__ == "__main__":
    main()
