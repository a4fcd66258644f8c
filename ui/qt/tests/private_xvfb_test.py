"""The private X server the tests above run on (scripts/on-xvfb): it comes up on a display no
other server holds, even one that only another job with a /tmp of its own can see, and says so
when it cannot start. Usage: private_xvfb_test.py ON_XVFB"""

import re
import socket
import subprocess
import sys
import unittest
from pathlib import Path

ON_XVFB = sys.argv.pop(1)


def held_displays():
    """The displays whose abstract socket is bound: on the machine, whatever /tmp a job sees."""
    text = Path("/proc/net/unix").read_text()
    return {int(n) for n in re.findall(r"@/tmp/\.X11-unix/X(\d+)", text)}


def free_displays(count):
    """The first displays with neither an abstract socket nor a lock file here: where a server
    choosing for itself, or a guess from the lock files, would go."""
    held = held_displays()
    found = []
    number = 0
    while len(found) < count:
        if number not in held and not Path(f"/tmp/.X{number}-lock").exists():
            found.append(number)
        number += 1
    return found


def run(*arguments):
    return subprocess.run([ON_XVFB, *arguments], capture_output=True, text=True, timeout=60)


class PrivateXvfb(unittest.TestCase):
    def test_takes_a_display_that_no_server_holds(self):
        # Servers of other jobs, seen here only by their abstract sockets: on the displays that
        # the first free ones from 0, and from xvfb-run's 99, would be.
        taken = free_displays(3) + [n for n in free_displays(100) if n >= 99][:1]
        holders = []
        for number in taken:
            holder = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                holder.bind(f"\0/tmp/.X11-unix/X{number}")
                holder.listen()
            except OSError:  # a server of this machine came up there meanwhile: held all the same
                pass
            holders.append(holder)
        try:
            result = run("-screen", "0", "640x480x24", "--",
                         "sh", "-c", 'echo "$DISPLAY"; xdpyinfo >/dev/null && exit 7')
        finally:
            for holder in holders:
                holder.close()
        self.assertEqual(result.returncode, 7, result.stderr)  # the command's own status
        display = int(result.stdout.strip().lstrip(":"))
        self.assertNotIn(display, taken)

    def test_says_why_it_cannot_start_and_runs_nothing(self):
        cases = [
            (["-screen", "0", "nonsense", "--", "echo", "ran"], 1, "Invalid screen configuration"),
            (["-screen", "0", "640x480x24", "echo", "ran"], 2, "usage: scripts/on-xvfb"),
        ]
        for arguments, status, said in cases:
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual(result.returncode, status)
                self.assertIn(said, result.stderr)
                self.assertEqual(result.stdout, "")


if __name__ == "__main__":
    unittest.main()
