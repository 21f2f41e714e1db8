#!/usr/bin/env python3
"""Runs the demo show on a virtual screen and reports what it costs.

CPU time is sampled from /proc in short buckets: buckets where the process works are the
transitions, the others the rests between them. Reported: CPU per transition, per transition
frame and per second of show, the share of one core during transitions and between them, peak
memory, and the time from the start of the process to the first picture on screen.
Targets: at most 10 % of one core during transitions at 1920 x 1080 (40 % at 3840 x 2160), idle
between them, peak memory at most 100 MB at 1920 x 1080 (160 MB at 3840 x 2160), the first
picture within 0.3 s of the first tick (100 ms after the window opens).
"""
import ctypes
import os
import subprocess
import sys
import time

BUCKET = 0.1
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


class Screen:
    """Reads pixels of the root window through Xlib."""

    def __init__(self, display_name):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetPixel.restype = ctypes.c_ulong
        self.x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(display_name.encode())
        if not self.display:
            sys.exit(f"cannot open display {display_name}")
        self.root = self.x.XDefaultRootWindow(self.display)

    def pixel(self, px, py):
        image = self.x.XGetImage(self.display, self.root, px, py, 1, 1, 0xFFFFFFFF, 2)
        if not image:
            return 0
        value = self.x.XGetPixel(image, 0, 0) & 0xFFFFFF
        self.x.XDestroyImage(image)
        return value


def main():
    saver, display, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    width, height = (int(v) for v in (sys.argv[4] if len(sys.argv) > 4 else "1920x1080").split("x"))
    # Below the middle, where the demo pictures have colour at any screen size.
    probe = (width // 2, height * 700 // 1080)
    large = width * height > 1920 * 1080
    env = dict(os.environ, DISPLAY=display)
    screen = Screen(display)
    started = time.monotonic()
    show = subprocess.Popen([saver, "/s"], env=env, stderr=subprocess.DEVNULL)
    # The screen starts white; the show's window makes it black, the first picture colours it.
    window_shown = first_picture = None
    while time.monotonic() - started < 10 and first_picture is None:
        pixel = screen.pixel(*probe)
        if window_shown is None and pixel != 0xFFFFFF:
            window_shown = time.monotonic() - started
        if pixel not in (0, 0xFFFFFF):
            first_picture = time.monotonic() - started
        time.sleep(0.002)

    samples = []
    last_cpu, last_time = cpu_seconds(show.pid), time.monotonic()
    end = started + seconds
    while time.monotonic() < end:
        time.sleep(BUCKET)
        cpu, now = cpu_seconds(show.pid), time.monotonic()
        samples.append((cpu - last_cpu, now - last_time))
        last_cpu, last_time = cpu, now
    peak = peak_kib(show.pid)
    subprocess.run(["xdotool", "key", "Escape"], env=env)
    show.wait(timeout=10)

    # A bucket with work in it is part of a transition; a run of them is one transition.
    active = [s for s in samples if s[0] > 0.5 / TICKS]
    rest = [s for s in samples if s[0] <= 0.5 / TICKS]
    transitions, inside = 0, False
    for cpu, _ in samples:
        busy = cpu > 0.5 / TICKS
        transitions += busy and not inside
        inside = busy
    active_cpu = sum(c for c, _ in active)
    active_wall = sum(w for _, w in active) or 1
    rest_cpu = sum(c for c, _ in rest)
    rest_wall = sum(w for _, w in rest) or 1
    shown = sum(w for _, w in samples)
    frames_per_transition = 25  # speed 3: step 4 from 0 to 100
    print(f"screen: {width} x {height}")
    print(f"show: {shown:.1f} s, {transitions} transitions")
    if window_shown is None or first_picture is None:
        print(f"first picture on screen: not seen at {probe} within 10 s")
    else:
        print(f"window on screen: {window_shown:.3f} s after the process started")
        print(f"first picture on screen: {first_picture:.3f} s after the process started, "
              f"{first_picture - window_shown - 0.1:.3f} s after the first tick (target <= 0.3 s)")
    print(f"CPU per second of show: {(active_cpu + rest_cpu) / shown * 1000:.1f} ms")
    if transitions:
        print(f"CPU per transition: {active_cpu / transitions * 1000:.1f} ms, "
              f"per frame: {active_cpu / transitions / frames_per_transition * 1000:.2f} ms")
    print(f"share of one core during transitions: {active_cpu / active_wall * 100:.1f} % "
          f"(target <= {40 if large else 10} %)")
    print(f"share of one core between transitions: {rest_cpu / rest_wall * 100:.2f} % (target: idle)")
    print(f"peak memory: {peak / 1024:.1f} MB (target <= {160 if large else 100} MB)")


if __name__ == "__main__":
    main()
