#!/usr/bin/env python3
"""Runs a saver's show on a virtual screen for a while and reports its peak memory (VmHWM) and
how many pictures it loaded (the ticks its surfaces counted, ORVANE_FRAME_COSTS).
Usage: show_peak.py SAVER DISPLAY SECONDS"""
import os
import subprocess
import sys
import time

from process_probe import peak_kib


def ticks(path):
    """Pictures the surfaces loaded: the tick count of each line the show wrote at its end."""
    if not os.path.exists(path):
        return 0
    with open(path) as f:
        return sum(int(line.split()[9]) for line in f if len(line.split()) > 9)


def main():
    saver, display, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    costs = os.path.join(os.environ.get("HOME", "/tmp"), "frame-costs")
    env = dict(os.environ, DISPLAY=display, ORVANE_FRAME_COSTS=costs)
    show = subprocess.Popen([saver, "/s"], env=env, stderr=subprocess.DEVNULL)
    time.sleep(seconds)
    peak = peak_kib(show.pid)
    subprocess.run(["xdotool", "key", "Escape"], env=env)
    show.wait(timeout=20)
    print(f"peak memory {peak / 1024:.1f} MB, {ticks(costs)} pictures loaded")


if __name__ == "__main__":
    main()
