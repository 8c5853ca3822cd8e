"""Timing whole processes by turns, shared by the benchmarks that compare commands."""
import os
import random
import statistics
import struct
import subprocess
import time


def run(command, env=None):
    """Wall seconds, CPU seconds and peak MiB of one whole process; None when it failed. The peak
    has a floor of this harness's own size, which a child shares until it starts its program."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        return None
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def by_turns(subjects, rounds, after=None):
    """Runs every subject (name, command, env) once a round, in a fresh random order each round,
    after one round that warms the caches and is not counted; `after(name)` runs after each run.
    Returns {name: (median wall s, median CPU s, peak MiB)} for the subjects that never failed."""
    walls = {name: [] for name, _, _ in subjects}
    cpus = {name: [] for name, _, _ in subjects}
    peaks = {name: 0.0 for name, _, _ in subjects}
    failed = set()
    for r in range(rounds + 1):
        order = list(subjects)
        random.shuffle(order)
        for name, command, env in order:
            result = run(command, env)
            if after:
                after(name)
            if result is None:
                failed.add(name)
            elif r > 0:
                walls[name].append(result[0])
                cpus[name].append(result[1])
                peaks[name] = max(peaks[name], result[2])
    return {n: (statistics.median(walls[n]), statistics.median(cpus[n]), peaks[n]) for n in walls if n not in failed}


def picture(folder, mp):
    """A 24-bit BMP of about `mp` megapixels of random pixels in `folder`."""
    side = max(1, round((mp * 1e6) ** 0.5))
    stride = (side * 3 + 3) & ~3
    path = os.path.join(folder, f"in-{mp:g}.bmp")
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 54 + stride * side, 0, 0, 54))
        f.write(struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, stride * side, 2835, 2835, 0, 0))
        for _ in range(side):
            f.write(os.urandom(side * 3) + bytes(stride - side * 3))
    return path
