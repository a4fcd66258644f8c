"""End-to-end check of `quibel --rechenweg` through AT-SPI, as a screen reader finds it: the
Rechenweg window, its table with the column headers and cells, its buttons, detail and legend
beside the machine's window, which is pressed as in end_to_end.py; the Vergleich, Fehlerkarte and Konstanten
tables with their buttons; and `--klicks b_A,b_2` shown in the Vergleich. Run under scripts/on-xvfb
and dbus-run-session with Debian's python3 (python3-pyatspi). Usage: rechenweg_end_to_end.py
PROGRAM"""

import sys

import pyatspi

from end_to_end import Failure, Panel, controls_by_name, find_application, poll, run_program, sale

# The trail's buttons, each named by its caption.
ACTIONS = ["Zurück", "Vor", "Zum nächsten Unterschied", "Neu", "Drucken", "Kopieren",
           "Für Tabellenkalkulation kopieren", "Link kopieren"]
HEADERS = ["Klick", "Handler", "Größe", "Rechnung", "Wert", "Dezimal", "Abweichung", "Bits", "Rundung"]
# Each further table by its name: its headers, the button that copies it.
TABLES = {
    "Vergleich": ["Zahlentyp", "rest", "Rückgabe", "anz_1", "anz_50", "anz_20", "anz_10",
                  "wie Cent"],
    "Fehlerkarte": ["Zone", "Verkäufe", "80 Bit", "64 Bit", "32 Bit"],
    "Konstanten": ["Konstante", "80 Bit", "64 Bit", "32 Bit"],
}


def find(node, role, name):
    """The first accessible below node with this role and name."""
    for child in node:
        if child is None:
            continue
        if child.getRole() == role and child.name == name:
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def rechenweg_window(app):
    """The top level named Rechenweg (a plain window, as the machine's own is)."""
    def probe():
        for window in app:
            if window is not None and window.name == "Rechenweg":
                return window
        return None
    return poll("the window Rechenweg", probe)


class Table:
    def __init__(self, accessible):
        self.table = accessible.queryTable()

    def rows(self):
        return self.table.nRows

    def cell(self, row, column):
        return self.table.getAccessibleAt(row, column).name

    def column(self, column):
        return [self.cell(row, column) for row in range(self.rows())]


def check_table(window):
    accessible = poll("the table Rechenschritte",
                      lambda: find(window, pyatspi.ROLE_TABLE, "Rechenschritte"))
    table = Table(accessible)
    headers = [table.table.getColumnHeader(c).name for c in range(table.table.nColumns)]
    if headers != HEADERS:
        raise Failure(f"column headers read {headers}")
    if table.rows() == 0 or table.cell(0, 0) != "0" or table.cell(0, 1) != "FormCreate":
        raise Failure(f"the start rows read {table.column(1)}")
    return table


def headers_of(table):
    return [table.table.getColumnHeader(c).name for c in range(table.table.nColumns)]


def check_further_tables(window):
    tables = {}
    for name, headers in TABLES.items():
        accessible = find(window, pyatspi.ROLE_TABLE, name)
        if accessible is None:
            raise Failure(f"no table named {name!r} in the window Rechenweg")
        tables[name] = Table(accessible)
        if headers_of(tables[name]) != headers:
            raise Failure(f"the {name}'s headers read {headers_of(tables[name])}")
        if find(window, pyatspi.ROLE_PUSH_BUTTON, f"{name} kopieren") is None:
            raise Failure(f"no button named {name + ' kopieren'!r}")
    return tables


def check_vergleich(vergleich, wie_cent):
    """Its rows name the four types; "wie Cent" reads as expected once the clicks are in."""
    types = [cell.split(" (")[0] for cell in vergleich.column(0)]
    if types != ["80 Bit", "64 Bit", "32 Bit", "Cent"]:
        raise Failure(f"the Vergleich's types read {vergleich.column(0)}")
    poll(f"wie Cent reading {wie_cent}", lambda: vergleich.column(7) == wie_cent or None)


def check_sale_rows(table, rows_before):
    """The sale's four clicks appended rows numbered 1 to 4, each with its handler."""
    klicks = poll("the sale's rows", lambda: table.column(0) if table.rows() > rows_before and
                  table.cell(table.rows() - 1, 0) == "4" else None)
    new = klicks[rows_before:]
    if sorted(set(new), key=int) != ["1", "2", "3", "4"] or new != sorted(new, key=int):
        raise Failure(f"the sale's rows are numbered {new}")
    handlers = set(table.column(1)[rows_before:])
    for handler in ("b_BClick", "b_2Click", "b_1Click", "b_50Click", "e_anzeigeChange"):
        if handler not in handlers:
            raise Failure(f"no row of {handler}; rows of {sorted(handlers)}")


def main(program):
    def drive(process):
        app = find_application(process.pid)
        window = rechenweg_window(app)
        table = check_table(window)
        for name, role in [(caption, pyatspi.ROLE_PUSH_BUTTON) for caption in ACTIONS] + [
                # Read-only text, as Qt gives it to AT-SPI.
                ("Ausgewählte Zeile", pyatspi.ROLE_LABEL), ("Legende", pyatspi.ROLE_LABEL)]:
            if find(window, role, name) is None:
                raise Failure(f"no {role} named {name!r} in the window Rechenweg")
        vergleich = check_further_tables(window)["Vergleich"]
        check_vergleich(vergleich, [""] * 4)
        rows_before = table.rows()
        sale(Panel(controls_by_name(app)))
        check_sale_rows(table, rows_before)
        check_vergleich(vergleich, ["ja"] * 4)
        Panel(controls_by_name(app)).press("Beenden")

    def drive_replay(process):
        app = find_application(process.pid)
        vergleich = check_further_tables(rechenweg_window(app))["Vergleich"]
        # Zone A paid with 2 €: double pays 2 × 0,10 € where whole cents pay one 0,20 €.
        check_vergleich(vergleich, ["ja", "nein", "ja", "ja"])
        Panel(controls_by_name(app)).press("Beenden")

    return (run_program([program, "--rechenweg"], drive,
                        "Rechenweg window, its tables, headers and rows of a sale, Beenden") or
            run_program([program, "--rechenweg", "--klicks", "b_A,b_2"], drive_replay,
                        "--klicks b_A,b_2 in the Vergleich, Beenden"))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
