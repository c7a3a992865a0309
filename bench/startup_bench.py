#!/usr/bin/env python3
"""Start-up of the installed game: the time from starting `orvanta` to its first drawn
frame, and the process's peak memory (VmHWM) at that moment.

The window is shown right after the first frame has been drawn, so the moment it becomes
visible on the display marks the first frame. Runs on a virtual display of its own.

    bench/startup_bench.py <installed game folder> [runs]     (default 10 runs)
e.g. cmake --install build/release --prefix install && bench/startup_bench.py install
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

game = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10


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

times, peaks = [], []
try:
    for _ in range(runs):
        start = time.monotonic()
        game_process = subprocess.Popen([os.path.join(game, "orvanta")], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^orvanta$"], env=env,
                                   capture_output=True, text=True).stdout.split()
            if found or game_process.poll() is not None:
                break
        elapsed = time.monotonic() - start
        if not found:
            sys.exit("orvanta ended before showing its window")
        peaks.append(peak_kib(game_process.pid))
        times.append(elapsed)
        game_process.kill()
        game_process.wait()
finally:
    xvfb.terminate()
    xvfb.wait()

print("start to first frame: median %.0f ms, min %.0f ms, max %.0f ms over %d runs"
      % (statistics.median(times) * 1000, min(times) * 1000, max(times) * 1000, runs))
print("peak memory at the first frame: median %.1f MiB (VmHWM)" % (statistics.median(peaks) / 1024))
