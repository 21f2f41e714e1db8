#!/usr/bin/env python3
"""The Windows show under wine on a private X screen, as a person sees it.

usage: show_window_test.py STATE_DIR WINDOWS_BIN CASE [PREVIEW_HOST]

The news cases read their feeds from the feed server of tests/news/fixtures/feed_server.py,
whose port is in the file FEED_SERVER_PORT_FILE names. The music case plays into the sound sink of tests/music/win32/fixtures/sound_sink.sh, whose
folder MUSIC_SINK_DIR names (PULSE_SERVER set to its server).

STATE_DIR is the fixture's (x_screen_fixture.sh): its display and its wine prefix. Each saver is
made by orvane-pack.exe with the runtime beside it, from pictures written here; the screen is
read back with xwd and input comes from xdotool, as from a person at the X server.
"""
import glob
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

STATE, WINDOWS_BIN, CASE = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
WINE = "/usr/lib/wine/wine64"
with open(os.path.join(STATE, "display")) as f:
    DISPLAY = f.read().strip()
ENV = dict(os.environ, DISPLAY=DISPLAY, WINEPREFIX=os.path.join(STATE, "wine"), WINEARCH="win64",
           WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
RED, GREEN, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 0)


def fail(message):
    # What the screen showed, for a person to look at (xwud -in FILE).
    shot = os.path.join(STATE, f"{CASE}.failed.xwd")
    with open(shot, "wb") as f:
        subprocess.run(["xwd", "-root", "-silent", "-display", DISPLAY], stdout=f)
    print("FAIL:", message, "(screen in", shot + ")")
    sys.exit(1)


def bmp(path, width, height, rgb):
    row = bytes([rgb[2], rgb[1], rgb[0]]) * width
    row += b"\0" * ((4 - len(row) % 4) % 4)
    data = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


class Screen:
    def __init__(self):
        data = subprocess.run(["xwd", "-root", "-silent", "-display", DISPLAY], check=True,
                              stdout=subprocess.PIPE).stdout
        header = struct.unpack(">25I", data[:100])
        self.width, self.height, self.bpl = header[4], header[5], header[12]
        # The server hands the root's pixels over packed in 3 bytes or in 4, as it keeps them;
        # least significant byte first: blue, green, red.
        self.bytes_per_pixel = header[11] // 8
        self.pixels = data[header[0] + header[19] * 12:]

    def at(self, x, y):
        o = y * self.bpl + x * self.bytes_per_pixel
        return self.pixels[o + 2], self.pixels[o + 1], self.pixels[o]

    def grid(self, left=0, top=0, right=None, bottom=None, step=37):
        right = self.width if right is None else right
        bottom = self.height if bottom is None else bottom
        return [self.at(x, y) for y in range(top, bottom, step) for x in range(left, right, step)]


def wait_for(what, check, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if check():
            return
        time.sleep(0.2)
    fail(f"waited {seconds} s for {what}")


def filled_with(colour):
    return lambda: all(p == colour for p in Screen().grid())


class Saver:
    """A saver made from `pictures` (name, width, height, colour) and a settings text, started.
    `members`: further files packed as they are (music tracks)."""

    def __init__(self, pictures, settings, args=("/s",), members=()):
        self.dir = tempfile.mkdtemp(prefix="show_window_")
        members = [arg for path in members for arg in ("--plain", path)]
        entries = ""
        for name, width, height, colour in pictures:
            bmp(os.path.join(self.dir, name), width, height, colour)
            members += ["--plain", os.path.join(self.dir, name)]
            entries += f"{name}=1\n"
        ini = os.path.join(self.dir, "Show.ini")
        with open(ini, "w") as f:
            f.write(settings + "\n[Pictures]\n" + entries)
        self.path = os.path.join(self.dir, "Show.scr")
        subprocess.run([WINE, os.path.join(WINDOWS_BIN, "orvane-pack.exe"), "--settings", ini, *members,
                        "--out", self.path], check=True, env=ENV, stdout=subprocess.DEVNULL)
        # Without arguments the saver is only made: something else starts it.
        self.process = args and subprocess.Popen([WINE, self.path, *args], env=ENV, stdin=subprocess.DEVNULL)

    def running(self):
        return self.process.poll() is None

    def stop(self):
        """Ends the show as a person would, so that it empties its work folder; kills it if not."""
        if self.running():
            subprocess.run(["xdotool", "key", "Escape"], env=ENV)
            try:
                self.process.wait(timeout=20)
                return
            except subprocess.TimeoutExpired:
                pass
        # wine starts a .scr through a launcher that waits for it: the saver itself is the
        # process whose command line names this saver's file.
        for pid in os.listdir("/proc"):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    if f.read().split(b"\0")[0].decode(errors="replace") == self.path:
                        os.kill(int(pid), 9)
            except (OSError, ValueError):
                pass
        if self.running():
            self.process.kill()
        self.process.wait()


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def work_folder_files():
    pattern = os.path.join(ENV["WINEPREFIX"], "drive_c/users/*/Temp/Orvane")
    return [f for folder in glob.glob(pattern) for f in glob.glob(folder + "/**", recursive=True)
            if os.path.isfile(f)]


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, env=ENV)


SETTINGS = """[Set]
ImageInterval=2
ImageSequence=0
ImageSize=0
EffectSpeed2=3
useeffects=0,
PlayMusic=0
"""


def red_then_green():
    saver = Saver([("a_red.bmp", 800, 600, RED), ("b_green.bmp", 800, 600, GREEN)], SETTINGS)
    try:
        wait_for("the red picture over the whole screen", filled_with(RED), 60)
        shown = time.monotonic()
        wait_for("the green picture after one interval", filled_with(GREEN), 10)
        if time.monotonic() - shown < 1.0:
            fail("the green picture came before the interval was over")
        if not work_folder_files():
            fail("no files in the work folder while the show runs")
        xdotool("key", "a")
        saver.process.wait(timeout=20)
        if work_folder_files():
            fail(f"the work folder still holds {work_folder_files()}")
    finally:
        saver.stop()


def exit_rules():
    # (settings, what a person does, whether that ends the show); after an input that must not
    # end it, Escape must (a button press where keys do not end it).
    table = [
        ("", [("key", "a")], True),
        ("", [("click", "1")], True),
        ("", [("click", "3")], True),
        ("", [("click", "4")], True),  # a wheel turn counts as a key
        ("", [("move", 20)], False),
        ("MouseMove=1", [("move", 10)], False),
        ("MouseMove=1", [("move", 40)], True),
        ("OnlyEscKeyExit=1", [("key", "a"), ("click", "1"), ("click", "4")], False),
        ("OnlyEscKeyExit=1", [("key", "Escape")], True),
        ("KeyboardPress=0", [("key", "a"), ("key", "Escape")], False),
        ("KeyboardPress=0\nMousePress=0", [("key", "a")], True),
        ("ShowCursor=1", [("click", "1"), ("move", 40)], False),
        ("ShowCursor=1", [("key", "a")], True),
    ]
    failures = []
    for extra, actions, ends in table:
        print(extra.replace("\n", " ") or "defaults", actions, flush=True)
        saver = Saver([("a_red.bmp", 800, 600, RED)], SETTINGS + extra)
        try:
            wait_for("the show", filled_with(RED), 60)
            time.sleep(0.5)
            for kind, value in actions:
                if kind == "move":
                    # Each step a motion message of its own, all within one refill second.
                    for i in range(value):
                        xdotool("mousemove", str(100 + 7 * i), str(100 + 5 * (i % 2)))
                elif kind == "key":
                    xdotool("key", value)
                else:
                    xdotool("click", value)
            try:
                saver.process.wait(timeout=10 if ends else 3)
                ended = True
            except subprocess.TimeoutExpired:
                ended = False
            if ended != ends:
                failures.append(f"{extra or 'defaults'} / {actions}: {'ended' if ended else 'went on'}")
            if not ended:
                xdotool("click", "1") if "KeyboardPress=0" in extra else xdotool("key", "Escape")
                try:
                    saver.process.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    failures.append(f"{extra or 'defaults'} / {actions}: the closing input did not end the show")
                    continue
            if work_folder_files():
                failures.append(f"{extra or 'defaults'} / {actions}: work folder not emptied")
        finally:
            saver.stop()
    if failures:
        fail("; ".join(failures))


def pause_and_next():
    saver = Saver([("a_red.bmp", 800, 600, RED), ("b_green.bmp", 800, 600, GREEN)], SETTINGS)
    try:
        wait_for("a picture", lambda: filled_with(RED)() or filled_with(GREEN)(), 60)
        xdotool("key", "Pause")
        time.sleep(0.5)
        paused = Screen().at(400, 300)
        other = GREEN if paused == RED else RED
        for _ in range(10):  # two and a half intervals, looked at every half second
            time.sleep(0.5)
            if not filled_with(paused)():
                fail("the show went on while paused")
        xdotool("key", "Next")
        wait_for("the next picture at once after Page Down", filled_with(other), 3)
        # F1: the status line in aqua on the black bottom panel, 21 pixels high.
        xdotool("key", "F1")

        def status_line():
            s = Screen()
            band = [s.at(x, y) for y in range(579, 600, 2) for x in range(0, 400, 2)]
            return any(r < 100 and g > 150 and b > 150 for r, g, b in band) and s.at(400, 570) == other
        wait_for("the status line in the bottom panel", status_line, 5)
        if not saver.running():
            fail("a show key ended the show")
    finally:
        saver.stop()


def captions():
    # A 400x300 picture in the middle at its own size; its caption written under it in white.
    settings = SETTINGS.replace("ImageSize=0", "ImageSize=1") + "[Caption]\nPosition=1\nFontName=Arial\nFontSize=14\nFontColor=16777215\n"
    saver = Saver([("small_red.bmp", 400, 300, RED)], settings + "[captions]\nsmall_red.bmp=Harbour lights\n")
    try:
        def caption_under_picture():
            s = Screen()
            if s.at(400, 300) != RED:
                return False
            band = [p for y in range(450, 480) for x in range(200, 600) for p in [s.at(x, y)]]
            return any(p not in (RED, BLACK) for p in band)
        wait_for("a caption under the picture", caption_under_picture, 60)
        s = Screen()
        # Nothing but the surface's black well away from picture and caption.
        if any(p != BLACK for p in s.grid(0, 0, 800, 60)) or any(p != BLACK for p in s.grid(0, 540, 800, 600)):
            fail("pixels of the caption where none belongs")
    finally:
        saver.stop()


def preview():
    # In the host's process the preview is drawn into the host window (100, 100, 320 x 240) and
    # ends with it; a saver of its own process is not drawn there under wine, but must end too.
    host_program = sys.argv[4]
    for mode in ("inprocess", "process", "static"):
        if mode == "static":
            # The fixed preview picture, stretched into its 152 x 112 box at (4, 4) of the host.
            settings = SETTINGS.replace("[Set]", "[Set]\nBuild_UseStaticPreview=1\nBuild_StaticImage=fixed_green.bmp")
            saver = Saver([("host_red.bmp", 320, 240, RED), ("fixed_green.bmp", 64, 48, GREEN)], settings, args=None)
        else:
            saver = Saver([("host_red.bmp", 320, 240, RED)], SETTINGS, args=None)
        close_file = os.path.join(saver.dir, "close-host")
        host = subprocess.Popen([WINE, host_program, windows_path(saver.path), "process" if mode == "process" else "inprocess",
                                 windows_path(close_file)],
                                env=ENV, stdin=subprocess.DEVNULL)
        try:
            if mode == "inprocess":
                # The host's client area is the preview's: red all over, and nothing outside it.
                def red_in_host():
                    s = Screen()
                    return all(s.at(x, y) == RED for x in (101, 260, 418) for y in (101, 220, 338))
                wait_for("the preview's picture filling the host window", red_in_host, 60)
                if any(p == RED for p in Screen().grid(440, 0, 800, 600)):
                    fail("the preview drew outside its host")
            elif mode == "static":
                def green_box():
                    s = Screen()
                    return (all(s.at(x, y) == GREEN for x in (105, 180, 255) for y in (105, 160, 215))
                            and s.at(300, 300) == BLACK and s.at(102, 102) == BLACK)
                wait_for("the fixed preview picture in its box", green_box, 60)
            else:
                time.sleep(8)
            if host.poll() is not None:
                fail(f"{mode}: the host program ended before its window did (said {host.returncode})")
            open(close_file, "w").close()
            try:
                code = host.wait(timeout=60)
            except subprocess.TimeoutExpired:
                code = "nothing: it still runs"
            if code != 0:
                fail(f"{mode}: the preview did not end with its host (host program said {code})")
        finally:
            if host.poll() is None:
                host.kill()
                host.wait()


class Heard:
    """The sink's recording (8 kHz mono s16le) from the moment this object was made, told apart
    by pitch: 50 ms blocks named by the dominant candidate tone, runs of one pitch joined."""
    RATE, BLOCK = 8000, 400

    def __init__(self, sink, pitches):
        self.path, self.pitches = os.path.join(sink, "heard.raw"), pitches
        self.start = os.path.getsize(self.path) & ~1

    def samples(self):
        with open(self.path, "rb") as f:
            f.seek(self.start)
            data = f.read()
        return struct.unpack(f"<{len(data) // 2}h", data[:len(data) // 2 * 2])

    def energy(self, block, hz):
        k = 2 * math.cos(2 * math.pi * hz / self.RATE)
        a = b = 0.0
        for v in block:
            a, b = v + k * a - b, a
        return a * a + b * b - k * a * b

    def tones(self):
        """[(hz, start ms, end ms)]; blips under 150 ms dropped, pieces of one pitch within a
        second joined (wine's output can run dry for a moment on a busy machine)."""
        s = self.samples()
        labels = []
        for at in range(0, len(s) - self.BLOCK + 1, self.BLOCK):
            block = s[at:at + self.BLOCK]
            total = sum(v * v for v in block)
            label = 0
            if total / self.BLOCK > 300 * 300:
                shares = {hz: self.energy(block, hz) / (total * self.BLOCK / 2) for hz in self.pitches}
                best = max(shares, key=shares.get)
                label = best if shares[best] > 0.5 else 0
            labels.append(label)
        tones, i = [], 0
        while i < len(labels):
            j = i
            while j < len(labels) and labels[j] == labels[i]:
                j += 1
            if labels[i] and j - i >= 3:
                if tones and tones[-1][0] == labels[i] and i * 50 - tones[-1][2] <= 1000:
                    tones[-1] = (labels[i], tones[-1][1], j * 50)
                else:
                    tones.append((labels[i], i * 50, j * 50))
            i = j
        return tones

    def length_ms(self):
        return (os.path.getsize(self.path) - self.start) // 2 * 1000 // self.RATE


def music():
    # Two WAV tracks and an MP3 through the decoder module, which lies beside the runtime as it
    # is installed; looped, so that only the show's end can stop them.
    sink = os.environ["MUSIC_SINK_DIR"]
    tracks = [os.path.join(sink, "tracks", name) for name in ("a.wav", "b.wav", "c.mp3")]
    settings = SETTINGS.replace("PlayMusic=0", "PlayMusic=1\nLoopMusic=1\nRandomMusic=0\nMediaPlayerMp3=0")
    settings += "[Music]\n" + "".join(os.path.basename(t) + "=1\n" for t in tracks)
    heard = Heard(sink, (440, 660, 990))
    saver = Saver([("a_red.bmp", 800, 600, RED)], settings, args=None, members=tracks)
    shutil.copy(os.path.join(WINDOWS_BIN, "mpegdll.dll"), saver.dir)
    saver.process = subprocess.Popen([WINE, saver.path, "/s"], env=ENV, stdin=subprocess.DEVNULL)
    try:
        wait_for("the show", filled_with(RED), 60)
        wait_for("three tracks heard", lambda: len(heard.tones()) >= 3, 90)
        pitches = [hz for hz, _, _ in heard.tones()][:3]
        if pitches != [440, 660, 990]:
            fail(f"tracks heard in the order {pitches}")
        pressed = heard.length_ms()
        xdotool("key", "a")
        try:
            saver.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("a key did not end the show")
        # The music stops with the show, not whenever the program is over.
        time.sleep(3)
        after = [t for t in heard.tones() if t[2] > pressed + 1000]
        if after:
            fail(f"music still heard a second after the key: {after}")
    finally:
        saver.stop()


def news_settings(path, extra=""):
    with open(os.environ["FEED_SERVER_PORT_FILE"]) as f:
        port = f.read().strip()
    return (SETTINGS + "UseFeed=1\nRandomFeed=0\n" + extra +
            f"[feeds]\nfixture=http://127.0.0.1:{port}/{path}\n")


# The ticker as designed: 437 x 289 at (12, 12), its item list from 51 pixels down.
TICKER = (12, 12, 12 + 437, 12 + 289)
LIST = (12 + 7, 12 + 51, 12 + 430, 12 + 286)


def area(screen, box):
    left, top, right, bottom = box
    return [screen.at(x, y) for y in range(top, bottom) for x in range(left, right)]


def ticker_opacity():
    """The opacity (0..255) that the ticker's layered window asks of the X server, which a
    compositing manager would apply (this screen has none: it draws the ticker opaque)."""
    tree = subprocess.run(["xwininfo", "-root", "-tree", "-display", DISPLAY], capture_output=True, text=True).stdout
    for line in tree.splitlines():
        if "437x289+12+12" in line:
            prop = subprocess.run(["xprop", "-display", DISPLAY, "-id", line.split()[0], "_NET_WM_WINDOW_OPACITY"],
                                  capture_output=True, text=True).stdout
            if "=" in prop:
                return round(int(prop.split("=")[1]) * 255 / 0xFFFFFFFF)
    return None


def news():
    # An item stays a hundred seconds: only the keys move the ticker on.
    saver = Saver([("a_red.bmp", 800, 600, RED)],
                  news_settings("files/rss2.xml", "BlogInterval=100\nBlogListBlendValue=150\n"))
    try:
        wait_for("the show", filled_with(RED), 60)

        def ticker_with_text():
            s = Screen()
            light = [p for p in area(s, TICKER) if p[1] > 150 and p[2] > 150]
            return len(light) > 100 and s.at(600, 400) == RED and s.at(460, 150) == RED
        wait_for("the feed's items in the ticker over the show", ticker_with_text, 60)
        # Faded in by steps of 3 while below the settings' opacity less 3.
        wait_for("the ticker faded in to its opacity", lambda: ticker_opacity() == 147, 10)
        first = area(Screen(), LIST)
        xdotool("key", "Down")
        wait_for("the next item after Down", lambda: area(Screen(), LIST) != first, 5)
        xdotool("key", "Up")
        wait_for("the first item again after Up", lambda: area(Screen(), LIST) == first, 5)
        # Space pauses the news: its notice in aqua on the bottom panel, gone again with the next.
        def pause_notice():
            return any(r < 100 and g > 150 and b > 150 for r, g, b in area(Screen(), (0, 579, 400, 600)))
        xdotool("key", "space")
        wait_for("the pause notice in the bottom panel", pause_notice, 5)
        xdotool("key", "space")
        wait_for("the pause notice gone", lambda: not pause_notice(), 5)
        if not saver.running():
            fail("a news key ended the show")
        xdotool("key", "Escape")
        try:
            saver.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("Escape did not end the show")
        if work_folder_files():
            fail(f"the work folder still holds {work_folder_files()}")
    finally:
        saver.stop()


def text_lines(pixels, width):
    """How many lines of light text a crop holds: runs of rows with light pixels in them."""
    rows = [any(g > 100 for _, g, _ in pixels[y * width:(y + 1) * width]) for y in range(len(pixels) // width)]
    return sum(1 for y, lit in enumerate(rows) if lit and (y == 0 or not rows[y - 1]))


def news_pages():
    # Twelve items, from a file: at the tenth, the last of the first page, the list scrolls
    # away for seven seconds, then lists the two items that follow.
    folder = tempfile.mkdtemp(prefix="show_window_feed_")
    items = "".join(f"<item><title>Item number {n}</title></item>" for n in range(1, 13))
    with open(os.path.join(folder, "twelve.xml"), "w") as f:
        f.write(f'<?xml version="1.0"?><rss version="2.0"><channel><title>Pages</title>{items}</channel></rss>')
    settings = SETTINGS + f"UseFeed=1\nBlogInterval=100\n[feeds]\npages=file:///Z:{folder}/twelve.xml\n"
    saver = Saver([("a_red.bmp", 800, 600, RED)], settings)
    width = LIST[2] - LIST[0]
    try:
        wait_for("the feed's items in the ticker", lambda: text_lines(area(Screen(), LIST), width) >= 9, 60)
        for _ in range(9):
            xdotool("key", "Down")
        def scrolling():
            before = area(Screen(), LIST)
            time.sleep(0.3)
            return area(Screen(), LIST) != before
        wait_for("the list scrolling at the end of its page", scrolling, 5)
        wait_for("the two items after the page, at rest", lambda: not scrolling() and
                 text_lines(area(Screen(), LIST), width) == 2, 15)
    finally:
        saver.stop()


def news_dark():
    # The feed's server takes the request and never answers: the pictures go on changing, no
    # ticker comes up over them, and Escape ends the show at once.
    saver = Saver([("a_red.bmp", 800, 600, RED), ("b_green.bmp", 800, 600, GREEN)], news_settings("hang"))
    try:
        wait_for("the show", filled_with(RED), 60)
        for colour in (GREEN, RED, GREEN):
            wait_for(f"the next picture filling the screen while the feed hangs", filled_with(colour), 20)
        xdotool("key", "Escape")
        try:
            saver.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("Escape did not end the show while the feed hangs")
    finally:
        saver.stop()


CASES = {f.__name__: f for f in (red_then_green, exit_rules, pause_and_next, captions, preview, music, news,
                                 news_pages, news_dark)}
CASES[CASE]()
print("ok")
