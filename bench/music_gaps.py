#!/usr/bin/env python3
"""Finds the tones in a recording (raw signed 16-bit mono at 8 kHz) and prints the silence
between consecutive ones: usage music_gaps.py RECORDING HZ [HZ...]."""
import math
import struct
import sys

RATE = 8000
BLOCK = RATE // 20  # 50 ms


def tone_share(block, hz, total):
    k = 2 * math.cos(2 * math.pi * hz / RATE)
    a = b = 0.0
    for s in block:
        a, b = s + k * a - b, a
    power = a * a + b * b - k * a * b
    return power / (total * len(block) / 2)


def tones(samples, candidates):
    labels = []
    for at in range(0, len(samples) - BLOCK + 1, BLOCK):
        block = samples[at:at + BLOCK]
        total = sum(s * s for s in block)
        label = 0
        if total / BLOCK > 300 * 300:
            shares = [(tone_share(block, hz, total), hz) for hz in candidates]
            best = max(shares)
            if best[0] > 0.5:
                label = best[1]
        labels.append(label)
    found = []
    i = 0
    while i < len(labels):
        j = i
        while j < len(labels) and labels[j] == labels[i]:
            j += 1
        if labels[i] and j - i >= 3:
            if found and found[-1][0] == labels[i] and i * 50 - found[-1][2] <= 200:
                found[-1] = (labels[i], found[-1][1], j * 50)  # a dropout of a busy machine
            else:
                found.append((labels[i], i * 50, j * 50))
        i = j
    return found


def main():
    data = open(sys.argv[1], "rb").read()
    samples = struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2])
    found = tones(samples, [int(h) for h in sys.argv[2:]])
    gaps = [b[1] - a[2] for a, b in zip(found, found[1:])]
    print("tones heard (Hz, from ms, to ms):", found)
    if gaps:
        print("gaps between tracks (ms): %s; mean %d ms, largest %d ms"
              % (gaps, sum(gaps) / len(gaps), max(gaps)))
    else:
        print("fewer than two tracks heard")


main()
