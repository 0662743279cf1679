#!/usr/bin/env python3
"""startup_time.py BUILD [RUNS]: the time from start to the first prompt in a pseudo-terminal.

Runs BUILD/bin/polepath and BUILD/bench/hello_prompt (a dynamically linked C++ program that
prints the same prompt and nothing else) alternately, RUNS times each (100 by default), each in
an 80 x 25 pseudo-terminal of its own, and measures from the fork to the moment the prompt
"* Order of N(s): ? " has arrived. Prints the median and the quartiles of both and the ratio
of the medians.
"""
import fcntl
import os
import re
import select
import signal
import statistics
import struct
import sys
import termios
import time

# The end of the first prompt, "N(s): ? ", as a terminal frame may write it: the blanks of a
# row either written or skipped by a cursor move, and the last blank never written (the cell
# was blank already).
# The source folder: the one above this script's.
SOURCE = os.path.relpath(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

PROMPT = re.compile(rb"N\(s\):(?: |\x1b\[[0-9;]*H)*\?")


def time_to_prompt(path):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        os.execv(path, [path])
    os.close(slave)
    seen = b""
    elapsed = None
    deadline = start + 10
    while time.perf_counter() < deadline:
        ready, _, _ = select.select([master], [], [], 0.5)
        if not ready:
            continue
        try:
            seen += os.read(master, 65536)
        except OSError:
            break
        if PROMPT.search(seen):
            elapsed = time.perf_counter() - start
            break
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(master)
    if elapsed is None:
        sys.exit(f"{path}: no prompt within 10 s")
    return elapsed


def describe(name, times):
    q1, median, q3 = statistics.quantiles(times, n=4)
    print(f"{name:14s} median {median * 1e3:7.3f} ms   quartiles {q1 * 1e3:7.3f} .. {q3 * 1e3:7.3f} ms")
    return median


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    programs = {"polepath": f"{build}/bin/polepath", "hello_prompt": f"{build}/bench/hello_prompt"}
    for name, path in programs.items():
        if not os.access(path, os.X_OK):
            sys.exit(f"{path}: not built; build it with\n"
                     f"    cmake -S {SOURCE} -B {build} -DTOOLKIT_BENCHMARKS=ON && cmake --build {build}\n"
                     f"(./test builds it too; the benchmarks need the libbenchmark-dev package)")
    times = {name: [] for name in programs}
    for name, path in programs.items():  # one run each first, to warm the caches
        time_to_prompt(path)
    for _ in range(runs):
        for name, path in programs.items():
            times[name].append(time_to_prompt(path))
    medians = {name: describe(name, t) for name, t in times.items()}
    print(f"ratio polepath / hello_prompt: {medians['polepath'] / medians['hello_prompt']:.2f}")


if __name__ == "__main__":
    main()
