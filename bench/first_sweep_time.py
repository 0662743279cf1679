#!/usr/bin/env python3
"""first_sweep_time.py BUILD [RUNS] [--pipe]: how much longer a run's first sweep takes than its second.

Runs BUILD/bin/polepath RUNS times (50 by default) on the typical road (orders 0 and 3, N = 1,
D = 0 2 3 1, the gain 1, then the range 0 to 10, a title, ESC and Y, the same range again, a
title, ESC and N), each answer written once the program has been quiet for a moment, and
measures twice in each run the time from writing the final gain's answer to the moment the
title prompt has arrived: for the first sweep of the run and for the second. Prints the medians
and quartiles of both and of their difference.

By default the program runs in an 80 x 25 pseudo-terminal of its own, with ALSA_CONFIG_PATH set
to an empty file, as for the recordings of the programs' outputs: the tone before the title
prompt rings the bell, but the first one still loads the sound library. With --pipe its
standard input and output are pipes: a transcript stays silent, so the difference is the
sweep's own.
"""
import fcntl
import os
import re
import select
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

TITLE = re.compile(rb"Title(?: |\x1b\[[0-9;]*[A-Za-z])*:")
QUIET = 0.05  # seconds without output before the next answer


class Session:
    """polepath with its input written to `self.to` and its output read from `self.fro`."""

    def __init__(self, path, env, pipe):
        self.pipe = pipe
        if pipe:
            self.process = subprocess.Popen([path], env=env, stdin=subprocess.PIPE,
                                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            self.to = self.process.stdin.fileno()
            self.fro = self.process.stdout.fileno()
        else:
            master, slave = os.openpty()
            fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            self.pid = os.fork()
            if self.pid == 0:
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                os.execve(path, [path], env)
            os.close(slave)
            self.to = self.fro = master
        self.seen = b""

    def read_for(self, seconds):
        """Reads what arrives until `seconds` pass without output."""
        while True:
            ready, _, _ = select.select([self.fro], [], [], seconds)
            if not ready:
                return
            try:
                chunk = os.read(self.fro, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.seen += chunk

    def answer(self, text):
        self.read_for(QUIET)
        os.write(self.to, text)

    def timed_answer(self, text, pattern):
        """Writes text and returns the seconds until pattern shows in what follows."""
        self.read_for(QUIET)
        self.seen = b""
        start = time.perf_counter()
        os.write(self.to, text)
        deadline = start + 10
        while time.perf_counter() < deadline:
            ready, _, _ = select.select([self.fro], [], [], 0.5)
            if not ready:
                continue
            self.seen += os.read(self.fro, 65536)
            if pattern.search(self.seen):
                return time.perf_counter() - start
        sys.exit("no title prompt within 10 s")

    def close(self):
        if self.pipe:
            self.process.kill()
            self.process.wait()
            self.process.stdin.close()
            self.process.stdout.close()
        else:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
            os.close(self.to)


def one_run(path, env, pipe):
    end = b"\n" if pipe else b"\r"
    s = Session(path, env, pipe)
    for line in [b"0", b"3", b"1", b"0", b"2", b"3", b"1", b"1", b"N", b"0"]:
        s.answer(line + end)
    first = s.timed_answer(b"10" + end, TITLE)
    s.answer(b"T" + end)
    s.answer(b"\x1b")
    s.answer(b"Y" + end)
    s.answer(b"0" + end)
    second = s.timed_answer(b"10" + end, TITLE)
    s.close()
    return first, second


def describe(name, times):
    q1, median, q3 = statistics.quantiles(times, n=4)
    print(f"{name:22s} median {median * 1e3:7.3f} ms   quartiles {q1 * 1e3:7.3f} .. {q3 * 1e3:7.3f} ms")


def main():
    args = [a for a in sys.argv[1:] if a != "--pipe"]
    if not args:
        sys.exit(__doc__)
    pipe = "--pipe" in sys.argv[1:]
    path = f"{args[0]}/bin/polepath"
    runs = int(args[1]) if len(args) > 1 else 50
    with tempfile.NamedTemporaryFile() as empty:
        env = {"PATH": "/usr/bin:/bin", "TERM": "xterm-256color", "LANG": "C.UTF-8",
               "HOME": tempfile.gettempdir(), "ALSA_CONFIG_PATH": empty.name}
        firsts, seconds = [], []
        for _ in range(runs):
            first, second = one_run(path, env, pipe)
            firsts.append(first)
            seconds.append(second)
    print(f"{path}, {runs} runs {'through pipes' if pipe else 'in a pseudo-terminal'}")
    describe("first sweep", firsts)
    describe("second sweep", seconds)
    describe("first - second", [a - b for a, b in zip(firsts, seconds)])


if __name__ == "__main__":
    main()
