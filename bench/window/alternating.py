"""Runs a window and its reference alternately, so drift hits both alike, and prints the median
time to the first painted frame and the median peak memory of each, and their ratios."""

import statistics


def compare(runs, programs, one_run, label, memory):
    """programs: {"window": ..., "reference": ...}; one_run(program) gives (ms, MiB)."""
    samples = {name: [] for name in programs}
    for _ in range(runs):
        for name, program in programs.items():
            samples[name].append(one_run(program))
    medians = {name: (statistics.median(t for t, _ in s), statistics.median(m for _, m in s))
               for name, s in samples.items()}
    for name, (ms, mib) in medians.items():
        print(f"{label:9} {name:9}  first paint {ms:6.1f} ms   {memory} {mib:5.1f} MiB")
    window, reference = medians["window"], medians["reference"]
    print(f"{label:9} ratio      first paint {window[0] / reference[0]:6.2f} x    "
          f"{memory} {window[1] / reference[1]:5.2f} x   ({runs} runs each)")
