"""End-to-end check of the real program: presses its buttons through AT-SPI, as assistive
technology would, and reads the fields back. Run under scripts/on-xvfb and dbus-run-session with
Debian's python3 (python3-pyatspi). Usage: end_to_end.py PROGRAM"""

import os
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

WAIT = 10.0  # seconds for one result to appear; a press takes about 100 ms
OUT_OF_SERVICE = "    ... außer Betrieb ..."
COUNTS = ("Anzahl 1 €", "Anzahl 0,50 €", "Anzahl 0,20 €", "Anzahl 0,10 €")
ZONE_AND_COIN_BUTTONS = ("A", "B", "C", "D", "E", "2 €", "1 €", "0,50 €", "0,20 €", "0,10 €",
                         "Geldrückgabe")


class Failure(Exception):
    pass


def poll(what, probe, timeout=WAIT):
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value is not None:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.02)


def find_application(pid):
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:  # an application that went away while we looked
                continue
        return None
    # A sanitizer build on a busy machine takes its time to come up.
    return poll("the program on the accessibility bus", probe, timeout=90)


def controls_by_name(app):
    """Buttons and text fields under their accessible names."""
    wanted = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}
    found = {}

    def walk(node):
        for child in node:
            if child is None:
                continue
            if child.getRole() in wanted and child.name:
                found[child.name] = child
            walk(child)

    def probe():
        found.clear()
        walk(app)
        return dict(found) if "Beenden" in found and "Anzeige" in found else None
    return poll("the window's controls", probe)


class Panel:
    def __init__(self, controls):
        self.controls = controls

    def control(self, name):
        if name not in self.controls:
            raise Failure(f"no control named {name!r}; have {sorted(self.controls)}")
        return self.controls[name]

    def text(self, name):
        text = self.control(name).queryText()
        return text.getText(0, text.characterCount)

    def enabled(self, name):
        return self.control(name).getState().contains(pyatspi.STATE_SENSITIVE)

    def press(self, name):
        self.control(name).queryAction().doAction(0)

    def wait_text(self, name, expected):
        poll(f"{name} to read {expected!r} (reads {self.text(name)!r})",
             lambda: True if self.text(name) == expected else None)

    def expect(self, name, expected):
        actual = self.text(name)
        if actual != expected:
            raise Failure(f"{name} reads {actual!r}, expected {expected!r}")

    def expect_counts(self, expected):
        actual = tuple(self.text(name) for name in COUNTS)
        if actual != expected:
            raise Failure(f"counts read {actual}, expected {expected}")


def sale(panel):
    for button, display in (("B", "3,30 €"), ("2 €", "1,30 €"), ("1 €", "0,30 €")):
        panel.press(button)
        panel.wait_text("Anzeige", display)
    panel.press("0,50 €")
    panel.wait_text("Ausgabefach", "Fahrkarte: 3,30 €")
    panel.expect("Wechselgeld", "Rückgabe: 0,20 €")
    panel.expect_counts(("0", "0", "1", "0"))
    panel.expect("Anzeige", "Wähle Tarifzone ...")


def money_return(panel):
    panel.press("E")
    panel.wait_text("Anzeige", "7,40 €")
    panel.press("2 €")
    panel.wait_text("Anzeige", "5,40 €")
    panel.press("2 €")
    panel.wait_text("Anzeige", "3,40 €")
    panel.press("Geldrückgabe")
    panel.wait_text("Wechselgeld", "Rückgabe: 4,00 €")
    panel.expect_counts(("4", "0", "0", "0"))
    panel.expect("Ausgabefach", "Ausgabefach ...")
    panel.wait_text("Anzeige", "Wähle Tarifzone ...")


def out_of_service(panel):
    """Zone A paid with 2 € until the 0,20 € stock runs low."""
    for _ in range(20):
        panel.press("A")
        panel.wait_text("Anzeige", "1,80 €")
        panel.press("2 €")
        panel.wait_text("Ausgabefach", "Fahrkarte: 1,80 €")
        if panel.text("Anzeige") == OUT_OF_SERVICE:
            break
    panel.expect("Anzeige", OUT_OF_SERVICE)
    still_enabled = [name for name in ZONE_AND_COIN_BUTTONS if panel.enabled(name)]
    if still_enabled or not panel.enabled("Beenden"):
        raise Failure(f"out of service but enabled: {still_enabled}")


def run_program(arguments, drive, passed):
    """Starts the program in a German locale with its accessibility on, hands the process to
    drive, which must end it with "Beenden", and checks that it ended with 0. On a failure prints
    the program's own output; ends a program that is left running. Returns the exit status."""
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               LC_ALL="de_DE.UTF-8")
    with tempfile.TemporaryFile() as log:
        process = subprocess.Popen(arguments, env=env, stdout=log, stderr=log,
                                   start_new_session=True)
        try:
            drive(process)
            code = process.wait(timeout=WAIT)
            if code != 0:
                raise Failure(f"the program ended with {code}")
        except Exception as failure:
            log.seek(0)
            sys.stderr.write(log.read().decode(errors="replace"))
            print(f"FAIL: {failure}", file=sys.stderr)
            return 1
        finally:
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
    print(f"PASS: {passed}")
    return 0


def main(program):
    def drive(process):
        panel = Panel(controls_by_name(find_application(process.pid)))
        sale(panel)
        money_return(panel)
        out_of_service(panel)
        panel.press("Beenden")
    return run_program([program], drive, "sale, money return, out of service, Beenden")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
