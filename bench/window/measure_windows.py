"""Runs quibel.exe's window and the reference Win32 window alternately under Wine and reports the
median time from starting the process to the first painted window and the median peak working set.
Usage: measure_windows.py RUNS QUIBEL.exe REFERENCE.exe"""

import subprocess
import sys
import time

import alternating


def one_run(program):
    start = time.clock_gettime_ns(time.CLOCK_MONOTONIC_RAW)  # Wine's QueryPerformanceCounter
    output = subprocess.run(["wine", program], capture_output=True, check=True).stdout.decode()
    fields = output.split()
    painted = int(fields[fields.index("first_paint_ns") + 1])
    peak = int(fields[fields.index("peak_working_set") + 1])
    return (painted - start) / 1e6, peak / 2**20  # ms, MiB


def main(runs, programs):
    for program in programs.values():
        one_run(program)  # Wine maps each program's DLLs once
    alternating.compare(runs, programs, one_run, "wine", "peak working set")


if __name__ == "__main__":
    main(int(sys.argv[1]), {"window": sys.argv[2], "reference": sys.argv[3]})
