"""Runs quibel.exe's window and the reference Win32 window alternately under Wine and reports the
median time from starting the process to the first painted window and the median peak working set.
Usage: measure_windows.py RUNS QUIBEL.exe REFERENCE.exe"""

import statistics
import subprocess
import sys
import time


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
    samples = {name: [] for name in programs}
    for _ in range(runs):
        for name, program in programs.items():  # alternate, so drift hits both alike
            samples[name].append(one_run(program))
    medians = {name: (statistics.median(t for t, _ in s), statistics.median(m for _, m in s))
               for name, s in samples.items()}
    for name, (ms, mib) in medians.items():
        print(f"wine  {name:9}  first paint {ms:6.1f} ms   peak working set {mib:5.1f} MiB")
    window, reference = medians["window"], medians["reference"]
    print(f"wine  ratio      first paint {window[0] / reference[0]:6.2f} x    "
          f"peak working set {window[1] / reference[1]:5.2f} x   ({runs} runs each)")


if __name__ == "__main__":
    main(int(sys.argv[1]), {"window": sys.argv[2], "reference": sys.argv[3]})
