"""What the bench scripts read about a running saver: CPU time, memory and child processes from
/proc, and pixels of the screen through Xlib."""
import ctypes
import os
import sys

TICKS = os.sysconf("SC_CLK_TCK")


def stat_fields(pid):
    """The fields of /proc/PID/stat after the command name."""
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()


def cpu_seconds(pid):
    """User and system CPU time the process has used."""
    fields = stat_fields(pid)
    return (int(fields[11]) + int(fields[12])) / TICKS


def status_kib(pid, field):
    """A memory figure of /proc/PID/status in KiB (0 when the process has gone)."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def peak_kib(pid):
    """Peak resident memory (VmHWM)."""
    return status_kib(pid, "VmHWM")


def pss_kib(pid):
    """Proportional set size: shared pages counted once across the processes that share them."""
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith("Pss:"):
                return int(line.split()[1])
    return 0


def descendants(root):
    """Every process below the root (not the root itself)."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            parent = int(stat_fields(entry)[1])
        except (OSError, IndexError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """Reads pixels of the root window through Xlib."""

    def __init__(self, display_name):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetPixel.restype = ctypes.c_ulong
        self.x.XGetPixel.argtypes = [ctypes.POINTER(XImage), ctypes.c_int, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.display = self.x.XOpenDisplay(display_name.encode())
        if not self.display:
            sys.exit(f"cannot open display {display_name}")
        self.root = self.x.XDefaultRootWindow(self.display)

    def pixel(self, px, py):
        """The colour at (px, py) as 0xRRGGBB."""
        image = self.x.XGetImage(self.display, self.root, px, py, 1, 1, 0xFFFFFFFF, 2)
        if not image:
            return 0
        value = self.x.XGetPixel(image, 0, 0) & 0xFFFFFF
        self.x.XDestroyImage(image)
        return value

    def colours(self, px, py, w, h):
        """The set of colours (0xRRGGBB) in a one pixel wide or high line."""
        image = self.x.XGetImage(self.display, self.root, px, py, w, h, 0xFFFFFFFF, 2)
        if not image:
            return set()
        i = image.contents
        found = set()
        if i.bits_per_pixel == 32:
            data = ctypes.string_at(i.data, i.bytes_per_line * i.height)
            for row in range(i.height):
                words = memoryview(data[row * i.bytes_per_line:row * i.bytes_per_line + 4 * i.width]).cast("I")
                found.update(v & 0xFFFFFF for v in set(words))
        self.x.XDestroyImage(image)
        return found
