#!/usr/bin/env bash
# Parsing each corpus feed as a whole process: orvane-feed FILE (parse and print the model as
# JSON) against xmllint --noout FILE (parse only) on the same file. Each pair runs
# alternately, RUNS times (default 5); the fastest run of each counts. Prints the ratio per
# feed (ours / xmllint), then the median, the geometric mean and the worst ratio, and the same
# for the feeds of 100 KB and more, where parsing outweighs starting a process.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${ORVANE_BUILD_DIR:-$here/build}/bin
python3 - "$bin/orvane-feed" "$here/../shared/corpus/feeds" "${RUNS:-5}" <<'PY'
import math, os, statistics, subprocess, sys, time

tool, corpus, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])

def feeds():
    for folder, _, names in sorted(os.walk(corpus)):
        for name in sorted(names):
            if name.startswith("LICENSE") or name.endswith((".json", ".md", ".txt")):
                continue
            yield os.path.join(folder, name)

def once(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start

rows = []
for path in feeds():
    ours, peer = [], []
    for _ in range(runs):
        ours.append(once([tool, path]))
        peer.append(once(["xmllint", "--noout", path]))
    rows.append((os.path.relpath(path, corpus), os.path.getsize(path), min(ours), min(peer)))

print(f"{'feed':60s} {'bytes':>9s} {'ours ms':>8s} {'xmllint':>8s} {'ratio':>6s}")
for name, size, ours, peer in rows:
    print(f"{name[-60:]:60s} {size:9d} {ours * 1000:8.2f} {peer * 1000:8.2f} {ours / peer:6.2f}")

def summary(label, selected):
    ratios = [ours / peer for _, _, ours, peer in selected]
    if not ratios:
        return
    geo = math.exp(sum(math.log(r) for r in ratios) / len(ratios))
    print(f"{label}: {len(ratios)} feeds, ratio median {statistics.median(ratios):.2f}, "
          f"geometric mean {geo:.2f}, worst {max(ratios):.2f}")

summary("all feeds", rows)
summary("feeds of 100 KB and more", [r for r in rows if r[1] >= 100 * 1024])
PY
