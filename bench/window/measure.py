"""Runs the window and the reference window alternately and reports, per platform, the median
time from process start to the first painted frame and the median peak resident memory.
Usage: measure.py RUNS QUIBEL REFERENCE"""

import os
import subprocess
import sys
import time

import alternating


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
    alternating.compare(runs, programs, one_run, os.environ.get("QT_QPA_PLATFORM", "xcb"), "peak RSS")


if __name__ == "__main__":
    main(int(sys.argv[1]), {"window": sys.argv[2], "reference": sys.argv[3]})
