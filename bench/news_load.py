#!/usr/bin/env python3
"""Runs a saver on a virtual screen and reports what it costs: CPU share of one core over a
measured stretch (the saver and every process it started, such as the browser engine's
helpers), the peak memory (VmHWM) of the saver and of each helper process, and the peak of
their proportional set sizes added up (shared pages counted once).

Usage: news_load.py SAVER DISPLAY SECONDS   (prints one JSON object)
"""
import json
import os
import subprocess
import sys
import time

from process_probe import cpu_seconds, descendants, peak_kib, pss_kib

WARM_UP = 6.0


def sample(root):
    cpu, peak, pss = {}, {}, 0
    for pid in [root] + descendants(root):
        try:
            cpu[pid] = cpu_seconds(pid)
            peak[pid] = peak_kib(pid)
            pss += pss_kib(pid)
        except OSError:
            pass
    return cpu, peak, pss


def main():
    saver, display, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XSCREENSAVER_WINDOW="",
               QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu")
    if os.getuid() == 0:
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"  # the engine refuses its sandbox to root
    process = subprocess.Popen([saver, "/s"], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    time.sleep(WARM_UP)
    start_cpu, _, _ = sample(process.pid)
    start = time.monotonic()
    peaks = {}
    end_cpu = {}
    peak_pss = 0
    while time.monotonic() - start < seconds:
        time.sleep(0.5)
        cpu, peak, pss = sample(process.pid)
        end_cpu.update(cpu)
        peak_pss = max(peak_pss, pss)
        for pid, kib in peak.items():
            peaks[pid] = max(peaks.get(pid, 0), kib)
    elapsed = time.monotonic() - start
    process.terminate()
    process.wait(timeout=20)
    used = sum(end_cpu[pid] - start_cpu.get(pid, 0.0) for pid in end_cpu)
    helpers = [kib for pid, kib in peaks.items() if pid != process.pid]
    print(json.dumps({
        "cpu_share_of_one_core": round(used / elapsed, 4),
        "saver_peak_mb": round(peaks.get(process.pid, 0) / 1024, 1),
        "helper_processes": len(helpers),
        "helpers_peak_mb": round(sum(helpers) / 1024, 1),
        "all_peak_pss_mb": round(peak_pss / 1024, 1),
    }))


if __name__ == "__main__":
    main()
