#!/usr/bin/env python3
"""Start-up of the installed game beside a bare SDL program: the time from starting each to
its first drawn frame, and the process's peak memory (VmHWM) at that moment.

The window is shown right after the first frame has been drawn, so the moment it becomes
visible on the display marks the first frame. The bare program (bench_bare_window) opens
the same window with the same renderer, presents one cleared frame and shows it: the least
any game on this machine could do. The two are started in turns, on one virtual display of
their own, so that a busy machine weighs on both alike; the ratio of their medians is the
figure to watch.

    bench/startup_bench.py <installed game folder> <bare window program> [runs]   (default 10 runs)
e.g. cmake --install build/release --prefix install &&
     bench/startup_bench.py install build/release/bench/bench_bare_window
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

game = os.path.join(os.path.abspath(sys.argv[1]), "orvanta")
bare = os.path.abspath(sys.argv[2])
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10


def cpu_ms(pid):
    """The process's CPU time so far (user and system, all its threads): unlike the clock,
    it barely moves with the machine's load."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")


def peak_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


read_fd, write_fd = os.pipe()
xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1600x900x24", "-nolisten", "tcp"],
                        pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
os.close(write_fd)
with os.fdopen(read_fd) as f:
    env = dict(os.environ, DISPLAY=":" + f.readline().strip(), HOME=tempfile.mkdtemp(prefix="orvanta_bench_"))



def first_frame(program):
    """Starts the program and returns (seconds to its visible window, CPU milliseconds and
    peak KiB by then)."""
    start = time.monotonic()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^orvanta$"], env=env,
                                   capture_output=True, text=True).stdout.split()
            if found or process.poll() is not None:
                break
        elapsed = time.monotonic() - start
        if not found:
            sys.exit("%s ended before showing its window" % program)
        return elapsed, cpu_ms(process.pid), peak_kib(process.pid)
    finally:
        process.kill()
        process.wait()


figures = {game: ([], [], []), bare: ([], [], [])}
try:
    for _ in range(runs):
        for program in (game, bare):
            for kept, figure in zip(figures[program], first_frame(program)):
                kept.append(figure)
finally:
    xvfb.terminate()
    xvfb.wait()

for name, program in (("orvanta", game), ("bare SDL window", bare)):
    times, cpu, peaks = figures[program]
    print("%s: start to first frame median %.0f ms (min %.0f, max %.0f) over %d runs, CPU time %.0f ms, "
          "peak memory %.1f MiB (VmHWM)"
          % (name, statistics.median(times) * 1000, min(times) * 1000, max(times) * 1000, runs,
             statistics.median(cpu), statistics.median(peaks) / 1024))
for what, index in (("clock", 0), ("CPU time", 1)):
    print("orvanta / bare SDL window, medians by %s: %.2f (goal: at most 1.1)"
          % (what, statistics.median(figures[game][index]) / statistics.median(figures[bare][index])))
