#!/usr/bin/env python3
"""Times ffmpeg's xfade filter against our nearest effects on the same two 1920 x 1080 pictures.

Both sides run on one thread in the same run. For ffmpeg, the time of a transition frame is the
CPU time of a run whose 50 output frames are all transition frames, less that of the same
pipeline passing the first picture through untouched, divided by 50; the pictures are handed to
it raw in its own planar format so that no conversion is counted. Ours is bench_effects' thread
CPU time per frame (its frame_ms; the frame writes the old picture where the new one does not
show, as xfade does).
Each side is measured several times; medians are printed with the spread.
Usage: xfade_vs_effects.py BENCH_EFFECTS [RUNS]
"""
import json
import os
import resource
import statistics
import subprocess
import sys
import tempfile

FRAMES = 50
SIZE = "1920x1080"
# xfade transition -> our nearest effect (number, name)
PAIRS = [
    ("fade", 118, "Fade"),
    ("wipeleft", 6, "Reveal from right"),
    ("slideleft", 130, "Push left"),
    ("dissolve", 169, "Dissolve"),
    ("pixelize", 168, "Pixelate"),
    ("circleopen", 84, "Elliptic reveal out from centre"),
]


def child_cpu(cmd):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def ffmpeg_cmd(a, b, graph):
    raw = ["-f", "rawvideo", "-pix_fmt", "gbrp", "-s", SIZE, "-framerate", "25", "-stream_loop", "-1"]
    return ["ffmpeg", "-nostdin", "-threads", "1", "-filter_threads", "1",
            "-filter_complex_threads", "1", *raw, "-i", a, *raw, "-i", b,
            "-filter_complex", graph, "-frames:v", str(FRAMES), "-f", "null", "-"]


def main():
    bench = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    work = tempfile.mkdtemp()
    try:
        run(bench, runs, work)
    finally:
        subprocess.run(["rm", "-rf", work])


def run(bench, runs, work):
    pics = []
    for i, source in enumerate(["testsrc2", "mandelbrot"]):
        base = os.path.join(work, f"p{i}")
        gen = ["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", f"{source}=size={SIZE}",
               "-frames:v", "1"]
        subprocess.run(gen + ["-pix_fmt", "gbrp", "-f", "rawvideo", base + ".gbrp"], check=True)
        subprocess.run(gen + ["-pix_fmt", "rgb24", "-f", "image2", "-c:v", "ppm", base + ".ppm"],
                       check=True)
        pics.append(base)

    ours = {}
    numbers = "|".join(str(n) for _, n, _ in PAIRS)
    report = os.path.join(work, "ours.json")
    subprocess.run([bench, "--pictures", pics[0] + ".ppm", pics[1] + ".ppm",
                    f"--benchmark_filter=BM_Effect/({numbers})/1920/",
                    f"--benchmark_repetitions={runs}",
                    f"--benchmark_out={report}", "--benchmark_out_format=json"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(report) as f:
        data = json.load(f)
    for b in data["benchmarks"]:
        if b.get("run_type") == "iteration":
            n = int(b["run_name"].split("/")[1])
            ours.setdefault(n, []).append(b["frame_ms"])

    print(f"{'xfade':<11} {'ffmpeg ms/frame':>16} {'ours':<34} {'ms/frame':>9} {'ratio':>7}")
    for transition, number, name in PAIRS:
        a, b = pics[0] + ".gbrp", pics[1] + ".gbrp"
        per_frame = []
        for _ in range(runs):
            work_t = child_cpu(ffmpeg_cmd(a, b, f"xfade=transition={transition}:duration=10:offset=0"))
            pass_t = child_cpu(ffmpeg_cmd(a, b, "xfade=transition=fade:duration=1:offset=100"))
            per_frame.append(max(work_t - pass_t, 0) / FRAMES * 1000)
        theirs = statistics.median(per_frame)
        mine = statistics.median(ours.get(number, [float("nan")]))
        spread = f"{min(per_frame):.2f}-{max(per_frame):.2f}"
        print(f"{transition:<11} {theirs:>8.2f} ({spread:>11}) {number:>3} {name:<30} {mine:>9.2f} "
              f"{mine / theirs if theirs else float('nan'):>6.2f}x")


if __name__ == "__main__":
    main()
