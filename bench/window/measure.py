"""Runs the window and the reference window alternately and reports, per platform, the median
time from process start to the first painted frame and the median peak resident memory.
Usage: measure.py RUNS QUIBEL REFERENCE"""

import os
import statistics
import subprocess
import sys
import time


def one_run(program):
    start = time.monotonic_ns()
    process = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    output = process.stdout.read().decode()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0 or "first_paint_ns" not in output:
        sys.exit(f"{program} failed ({process.returncode}): {output!r}")
    painted = int(output.split()[-1])
    return (painted - start) / 1e6, usage.ru_maxrss / 1024  # ms, MiB


def main(runs, programs):
    samples = {name: [] for name in programs}
    for _ in range(runs):
        for name, program in programs.items():  # alternate, so drift hits both alike
            samples[name].append(one_run(program))
    medians = {name: (statistics.median(t for t, _ in s), statistics.median(m for _, m in s))
               for name, s in samples.items()}
    window, reference = medians["window"], medians["reference"]
    platform = os.environ.get("QT_QPA_PLATFORM", "xcb")
    for name, (ms, mib) in medians.items():
        print(f"{platform:9} {name:9}  first paint {ms:6.1f} ms   peak RSS {mib:5.1f} MiB")
    print(f"{platform:9} ratio      first paint {window[0] / reference[0]:6.2f} x    "
          f"peak RSS {window[1] / reference[1]:5.2f} x   ({runs} runs each)")


if __name__ == "__main__":
    main(int(sys.argv[1]), {"window": sys.argv[2], "reference": sys.argv[3]})
