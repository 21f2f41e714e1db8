#!/usr/bin/env python3
"""Runs the demo show on a virtual screen and reports what it costs.

CPU time is sampled from /proc in short buckets (nanoseconds from every thread's schedstat, as
the clock ticks of /proc/PID/stat are too coarse for frames of a millisecond): runs of buckets
where the process works hard are the transitions, the rest lies between them. Reported: CPU per
transition, per transition frame and per second of show, the share of one core during
transitions and between them; what composing and painting a frame and the tick that loads,
prepares and starts a picture cost the show itself (its surface measures them when
ORVANE_FRAME_COSTS names a file), and from that the CPU per frame with and without the tick's
share against the composition; peak memory; the time to the first picture on screen (the first
frame of its transition, seen on rows and columns across the screen).
Targets: at most 5 % of one core during transitions at 1920 x 1080 (40 % at 3840 x 2160), idle
between them, a frame for at most twice its composition, peak memory at most 100 MB at
1920 x 1080 (160 MB at 3840 x 2160), the first picture within 0.3 s of the first tick (the show
writes when that began on the monotonic clock, which this script reads too).
"""
import os
import subprocess
import sys
import time

from process_probe import Screen, peak_kib

BUCKET = 0.1
BUSY = 0.003  # CPU seconds in a bucket that show a transition at work


def cpu_seconds(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that just ended
    return total / 1e9


def frame_costs(path):
    """Totals the surfaces wrote: steps, compose seconds, paints, paint seconds, the ticks
    after the first one and their seconds, when the first tick began (monotonic seconds) and
    the pixels the paints covered."""
    steps = compose = paints = paint = ticks = tick = painted = 0
    first_tick_at = None
    first_tick = 0
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                v = line.split()
                steps += int(v[1])
                compose += int(v[3])
                paints += int(v[5])
                paint += int(v[7])
                ticks += int(v[9]) - 1
                tick += int(v[11]) - int(v[13])
                first_tick = max(first_tick, int(v[13]))
                if len(v) > 15 and int(v[15]) > 0:
                    at = int(v[15]) / 1e9
                    first_tick_at = at if first_tick_at is None else min(first_tick_at, at)
                if len(v) > 17:
                    painted += int(v[17])
    return steps, compose / 1e9, paints, paint / 1e9, ticks, tick / 1e9, first_tick_at, first_tick / 1e9, painted


def main():
    saver, display, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    width, height = (int(v) for v in (sys.argv[4] if len(sys.argv) > 4 else "1920x1080").split("x"))
    # Rows and columns across the screen: the first frame of any effect changes some of them.
    lines = [(0, height * k // 100, width, 1) for k in (1, 25, 50, 75, 99)] + \
            [(width * k // 100, 0, 1, height) for k in (1, 25, 50, 75, 99)]
    large = width * height > 1920 * 1080
    costs_file = os.path.join(os.environ.get("HOME", "/tmp"), "frame-costs")
    env = dict(os.environ, DISPLAY=display, ORVANE_FRAME_COSTS=costs_file)
    screen = Screen(display)
    started = time.monotonic()
    # A saver for another system runs through its loader (wine), which becomes the saver's process.
    launcher = [os.environ["ORVANE_SHOW_LAUNCHER"]] if os.environ.get("ORVANE_SHOW_LAUNCHER") else []
    show = subprocess.Popen(launcher + [saver, "/s"], env=env, stderr=subprocess.DEVNULL)
    # The screen starts white; the show's window makes it black, the first picture colours it.
    window_shown = first_picture = None
    while time.monotonic() - started < 10 and first_picture is None:
        seen = set()
        for line in lines:
            seen |= screen.colours(*line)
        if window_shown is None and seen - {0xFFFFFF}:
            window_shown = time.monotonic() - started
        if seen - {0, 0xFFFFFF}:
            first_picture = time.monotonic() - started
        time.sleep(0.002)

    samples = []
    last_cpu, last_time = cpu_seconds(show.pid), time.monotonic()
    end = started + seconds
    while time.monotonic() < end:
        time.sleep(BUCKET)
        cpu, now = cpu_seconds(show.pid), time.monotonic()
        # A thread that ended takes its time along: never less than nothing.
        samples.append((max(0.0, cpu - last_cpu), now - last_time))
        last_cpu, last_time = cpu, now
    peak = peak_kib(show.pid)
    subprocess.run(["xdotool", "key", "Escape"], env=env)
    show.wait(timeout=10)

    # A bucket with work in it is part of a transition; a run of them, allowing for a quiet
    # bucket or two between frames, is one transition. Transitions cut off by the start or the
    # end of the sampling are left out.
    # Some timers wake the show for a fraction of a millisecond now and then: a run of work
    # is a transition only when some bucket of it works hard.
    worked = [cpu > 0.0001 for cpu, _ in samples]
    busy = [w or (any(worked[max(0, i - 2):i]) and any(worked[i + 1:i + 3])) for i, w in enumerate(worked)]
    i = 0
    while i < len(busy):
        j = i
        while j < len(busy) and busy[j] == busy[i]:
            j += 1
        if busy[i] and max(cpu for cpu, _ in samples[i:j]) <= BUSY:
            busy[i:j] = [False] * (j - i)
        i = j
    first = next((i for i, b in enumerate(busy) if not b), len(busy))
    last = len(busy) - next((i for i, b in enumerate(reversed(busy)) if not b), len(busy))
    samples, busy = samples[first:last], busy[first:last]
    active = [s for s, b in zip(samples, busy) if b]
    rest = [s for s, b in zip(samples, busy) if not b]
    transitions = sum(1 for i, b in enumerate(busy) if b and (i == 0 or not busy[i - 1]))
    active_cpu = sum(c for c, _ in active)
    active_wall = sum(w for _, w in active) or 1
    rest_cpu = sum(c for c, _ in rest)
    rest_wall = sum(w for _, w in rest) or 1
    shown = sum(w for _, w in samples)
    frames_per_transition = 25  # speed 3: step 4 from 0 to 100
    print(f"screen: {width} x {height}")
    print(f"show: {shown:.1f} s, {transitions} transitions")
    steps, compose, paints, paint, ticks, tick, first_tick_at, first_tick, painted = frame_costs(costs_file)
    if window_shown is None or first_picture is None:
        print("first picture on screen: not seen within 10 s")
    else:
        print(f"window on screen: {window_shown:.3f} s after the process started")
        after_tick = "" if first_tick_at is None else \
            f", {started + first_picture - first_tick_at:.3f} s after the first tick began (target <= 0.3 s; " \
            f"that tick took {first_tick * 1000:.0f} ms of CPU)"
        print(f"first picture on screen: {first_picture:.3f} s after the process started{after_tick}")
    print(f"CPU per second of show: {(active_cpu + rest_cpu) / shown * 1000:.1f} ms")
    per_frame = None
    if transitions:
        per_frame = active_cpu / transitions / frames_per_transition
        print(f"CPU per transition: {active_cpu / transitions * 1000:.1f} ms, "
              f"per frame: {per_frame * 1000:.2f} ms")
    if steps and ticks > 0 and per_frame:
        composing = compose / steps
        frames_only = (active_cpu - transitions * tick / ticks) / transitions / frames_per_transition
        print(f"composing a frame (the effect's own work): {composing * 1000:.2f} ms; painting it: "
              f"{paint / steps * 1000:.2f} ms ({paints} paints for {steps} frames, each covering "
              f"{painted / max(paints, 1) / (width * height) * 100:.0f} % of the screen on average); the tick that loads, "
              f"prepares and starts a picture: {tick / ticks * 1000:.1f} ms")
        print(f"CPU per frame without the tick: {frames_only * 1000:.2f} ms = {frames_only / composing:.1f} x "
              f"the composition (target <= 2); with the tick's share: {per_frame / composing:.1f} x")
    print(f"share of one core during transitions: {active_cpu / active_wall * 100:.1f} % "
          f"(target <= {40 if large else 5} %)")
    print(f"share of one core between transitions: {rest_cpu / rest_wall * 100:.2f} % (target: idle)")
    print(f"peak memory: {peak / 1024:.1f} MB (target <= {160 if large else 100} MB)")


if __name__ == "__main__":
    main()
