#!/usr/bin/env python3
"""Start-up of the installed game beside a bare SDL program: the time from starting each to
its first drawn frame, and the process's peak memory (VmHWM) at that moment.

The window is shown right after the first frame has been drawn, so the moment it becomes
visible on the display marks the first frame. The bare program (bench_bare_window) opens
the same window with the same renderer, presents one cleared frame and shows it: the least
any game on this machine could do. The two are started in turns, on one virtual display of
their own, so that a busy machine weighs on both alike; the ratio of their medians is the
figure to watch. A third program, the bare one drawing one window-sized picture made in
memory (bench_bare_window --picture), is timed beside them: the GL driver compiles its
texture drawing on a first textured frame, which the bare window never draws, so the ratio
to it tells what is left that is the game's own. The goal stays judged against the bare
window. Beside the CPU time read when the window is seen, each program notes its CPU time
at the moment it shows the window, from inside (libbench_first_frame_probe.so, found
beside the bare window and preloaded into all three): the time read from outside also
counts the frames the game goes on drawing until the window is seen.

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
# A display that never resets: one that starts over as each run's game leaves refuses the
# next run's game meanwhile (see window_test_support.virtual_display).
xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1600x900x24", "-nolisten", "tcp",
                         "-noreset"],
                        pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
os.close(write_fd)
with os.fdopen(read_fd) as f:
    env = dict(os.environ, DISPLAY=":" + f.readline().strip(), HOME=tempfile.mkdtemp(prefix="orvanta_bench_"))



probe = os.path.join(os.path.dirname(bare), "libbench_first_frame_probe.so")
noted = os.path.join(env["HOME"], "first_frame_cpu_ms")
probed_env = dict(env, LD_PRELOAD=probe, ORVANTA_FIRST_FRAME_PROBE=noted)


def first_frame(command):
    """Starts the command and returns (seconds to its visible window, CPU milliseconds and
    peak KiB by then, CPU milliseconds when it showed the window)."""
    program = command[0]
    if os.path.exists(noted):
        os.remove(noted)
    start = time.monotonic()
    process = subprocess.Popen(command, env=probed_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^orvanta$"], env=env,
                                   capture_output=True, text=True).stdout.split()
            if found or process.poll() is not None or time.monotonic() - start > 60:
                break
        elapsed = time.monotonic() - start
        if not found:
            sys.exit("%s %s before showing its window"
                     % (program, "ended" if process.poll() is not None else "ran 60 s"))
        figures = elapsed, cpu_ms(process.pid), peak_kib(process.pid)
        with open(noted) as f:
            return figures + (float(f.read()),)
    finally:
        process.kill()
        process.wait()


programs = {"orvanta": [game], "bare SDL window": [bare], "bare SDL window with a picture": [bare, "--picture"]}
figures = {name: ([], [], [], []) for name in programs}
try:
    for _ in range(runs):
        for name, command in programs.items():
            for kept, figure in zip(figures[name], first_frame(command)):
                kept.append(figure)
finally:
    xvfb.terminate()
    xvfb.wait()

for name in programs:
    times, cpu, peaks, inside = figures[name]
    print("%s: start to first frame median %.0f ms (min %.0f, max %.0f) over %d runs, CPU time %.0f ms "
          "(%.1f ms at the first frame, from inside), peak memory %.1f MiB (VmHWM)"
          % (name, statistics.median(times) * 1000, min(times) * 1000, max(times) * 1000, runs,
             statistics.median(cpu), statistics.median(inside), statistics.median(peaks) / 1024))
for anchor, goal in (("bare SDL window", " (goal: at most 1.1)"), ("bare SDL window with a picture", "")):
    for what, index in (("clock", 0), ("CPU time", 1), ("CPU time at the first frame, from inside", 3)):
        print("orvanta / %s, medians by %s: %.2f%s"
              % (anchor, what, statistics.median(figures["orvanta"][index]) / statistics.median(figures[anchor][index]),
                 goal))
