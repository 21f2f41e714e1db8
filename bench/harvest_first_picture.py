#!/usr/bin/env python3
"""The web harvest as a person meets it: how long a show of one local web page with ten
pictures takes to put the first harvested picture on screen, and what it costs in memory.

`make WORK`: writes WORK/site with page.html and ten 400 x 300 BMP pictures of distinct colours.
`run WORK DISPLAY`: runs WORK/Local.scr (the ten pictures packaged: the floor) and WORK/Web.scr
(the page) three times each, the second and third web run finding the pictures recorded from
the first, and prints the times from process start to the first picture on screen, and the
peak resident memory (VmHWM) of the saver and of each browser helper process.
The web show's first tick comes 100 ms after the window opens; pictures that arrive while it
waits wake it, and its next tick follows one ImageInterval (1 s here) later.
"""
import os
import struct
import subprocess
import sys
import time

from process_probe import Screen, descendants, peak_kib

COLOURS = [0xC03030, 0x30C030, 0x3030C0, 0xC0C030, 0xC030C0, 0x30C0C0, 0x905020, 0x209050, 0x502090, 0x808080]


def bmp(width, height, rgb):
    stride = (width * 3 + 3) & ~3
    row = bytes([rgb & 0xFF, (rgb >> 8) & 0xFF, rgb >> 16]) * width + b"\0" * (stride - width * 3)
    size = 54 + stride * height
    header = b"BM" + struct.pack("<IHHI", size, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, stride * height, 2835, 2835, 0, 0)
    return header + info + row * height


def make(work):
    site = os.path.join(work, "site")
    os.makedirs(site, exist_ok=True)
    images = ""
    for i, colour in enumerate(COLOURS):
        with open(os.path.join(site, f"p{i}.bmp"), "wb") as f:
            f.write(bmp(400, 300, colour))
        images += f"<img src='p{i}.bmp' width=80>"
    with open(os.path.join(site, "page.html"), "w") as f:
        f.write(f"<html><body><h1>Ten pictures</h1>{images}</body></html>")


def one_run(saver, display, screen, settle):
    env = dict(os.environ, DISPLAY=display)
    started = time.monotonic()
    show = subprocess.Popen([saver, "/s"], env=env, stderr=subprocess.DEVNULL)
    first = None
    helpers = {}
    while time.monotonic() - started < 60 and first is None:
        if screen.pixel(640, 400) in COLOURS:
            first = time.monotonic() - started
        time.sleep(0.005)
    # Keep the show (and the harvest) running a little, watching every helper's peak.
    end = time.monotonic() + settle
    while time.monotonic() < end:
        for child in descendants(show.pid):
            helpers[child] = max(helpers.get(child, 0), peak_kib(child))
        time.sleep(0.2)
    saver_peak = peak_kib(show.pid)
    for child in descendants(show.pid):
        helpers[child] = max(helpers.get(child, 0), peak_kib(child))
    subprocess.run(["xdotool", "key", "Escape"], env=env)
    try:
        show.wait(timeout=20)
    except subprocess.TimeoutExpired:
        show.kill()
        show.wait()
    return first, saver_peak, sorted(helpers.values(), reverse=True)


def run(work, display):
    screen = Screen(display)
    local = os.path.join(work, "Local.scr")
    web = os.path.join(work, "Web.scr")
    floor, first_web, later_web = [], None, []
    for round_ in range(3):
        t, saver_peak, _ = one_run(local, display, screen, 1)
        floor.append(t)
        t, peak, helpers = one_run(web, display, screen, 4)
        if round_ == 0:
            first_web, web_peak, web_helpers = t, peak, helpers
        else:
            later_web.append(t)
    fmt = lambda v: "never" if v is None else f"{v:.3f} s"
    best_floor = min(v for v in floor if v is not None)
    print("time from process start to the first picture on screen:")
    print(f"  ten packaged pictures (floor): {', '.join(fmt(v) for v in floor)}")
    print(f"  web page, first run (harvested): {fmt(first_web)}"
          + (f"  = floor + {first_web - best_floor:.3f} s" if first_web else ""))
    print(f"  web page, next runs (recorded): {', '.join(fmt(v) for v in later_web)}")
    print(f"peak memory (VmHWM), first web run: saver {web_peak / 1024:.1f} MB; packaged show {saver_peak / 1024:.1f} MB")
    print(f"  browser helper processes ({len(web_helpers)}): "
          + ", ".join(f"{kib / 1024:.1f} MB" for kib in web_helpers)
          + f"; together {sum(web_helpers) / 1024:.1f} MB")


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        run(sys.argv[2], sys.argv[3])
