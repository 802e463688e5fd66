"""The walk through the lessons with Orca: keys in, speech out.

Run by screen_reader.sh inside the test's own D-Bus session, on an X display
or natively on Wayland. Starts the accessibility bus, openbox (on X11), Orca
(the launcher copy that logs line by line) and the program, then works
through STEPS: each row sends keys with xdotool and waits, up to a deadline,
until what Orca spoke since then matches the row's pattern. Prints the
transcript (step, keys, what Orca said, the lag from the keys to the speech)
and a verdict for every row.

The patterns look for names and numbers, not wording. Rows marked RESULTS
check what the program speaks of its own (results, the lesson chosen) and
what needs a listing that keeps quiet while the figure turns; rows marked BASE
check what Orca said of the window already before. JUDGE_RESULTS switches the
verdicts of RESULTS rows on (the keys of every row are sent either way, so the
walk is the same). A BASE row that fails ends the walk: the keys after it
would land elsewhere.
"""

import argparse
import datetime
import os
import re
import subprocess
import sys
import time

# Whether the RESULTS rows count (QUELVORN_SR_RESULTS=0 in the environment
# switches them off). While they do not, their speech is still shown, marked
# "not judged".
JUDGE_RESULTS = os.environ.get("QUELVORN_SR_RESULTS", "1") != "0"

DEADLINE = 8.0  # seconds a row waits for its speech
QUIET = 0.4  # a row starts once Orca has been silent this long ...
QUIET_AT_MOST = 2.5  # ... or after this, should it never be
# A key is held down a moment, as by a hand. Pressed and let go at once (0,
# as "xdotool key" does), Alt let go of the menu bar in about every third
# walk on Debian 12 (Orca has each key before the program does); held 60 ms,
# in none of the walks tried. QUELVORN_SR_HOLD_MS sets it.
KEY_HOLD_MS = int(os.environ.get("QUELVORN_SR_HOLD_MS", "60"))
KEY_DELAY_MS = 30  # between one key's release and the next one's press
FORBID_WATCH = 1.5  # seconds a row watches for what must not be said
# On Wayland (screen_reader.sh under with_weston.sh seat) the keys are sent to
# the X display whose keyboard is the compositor's seat, so that they travel
# as a hand's do: X server, weston, the program. The program sees no X display
# at all.
SEAT_DISPLAY = os.environ.get("QUELVORN_SEAT_DISPLAY")
KEYS_ENV = dict(os.environ, DISPLAY=SEAT_DISPLAY) if SEAT_DISPLAY else None
# Orca 43 reads the keyboard map with xkbcomp from $DISPLAY, which on a
# Wayland desktop is XWayland's, and does not start without one (KeyError:
# 'DISPLAY' in orca.py's _storeXmodmap). The seat's X server stands in for
# XWayland there and for nothing else: Orca's GTK still opens the Wayland
# display, and the keys it hears come from the program's accessibility
# bridge, since the accessibility registry runs without DISPLAY.
ORCA_ENV = KEYS_ENV

NUMBER = r"-?\d+(?:,\d+)?"


XY = rf"\bx\b\D{{0,12}}?(?P<x>{NUMBER}).*?\by\b\D{{0,12}}?(?P<y>{NUMBER})"


POINT = r"Kontrollpunkt (?P<n>\d+)\b"
# A control point's readout: its number, then x and y as numbers.
POINT_XY = POINT + ".*?" + XY


def name_and_number(name, number):
    """A solid's German name and its selection name, in either order, close by."""
    return rf"(?:{name}\W+(?:\w+\W+){{0,3}}?{number}\b|\b{number}\W+(?:\w+\W+){{0,3}}?{name})"


def all_of(*patterns):
    return "".join(f"(?=.*?{p})" for p in patterns)


def german(number):
    return float(number.replace(",", "."))


def same(a, b):
    return abs(german(a) - german(b)) < 0.005


# Checks of numbers: each gets the named captures of the row ("_") and of the
# rows before it (by id) and returns what is wrong, or None.
def at(x, y):
    """Where the editable curve's control point starts (the lesson's table)."""

    def check(got):
        now = got["_"]
        if not (abs(german(now["x"]) - x) < 0.005 and abs(german(now["y"]) - y) < 0.005):
            return f"said x {now['x']} y {now['y']}; the point starts at x {x} y {y}"
        return None

    return check


def carried(axis, sign, from_row):
    """Moved along one axis from where a row before left it, the other kept."""
    other = "y" if axis == "x" else "x"

    def check(got):
        if from_row not in got:
            return f"step {from_row} said no position to compare with"
        now, before = got["_"], got[from_row]
        # The point goes to the crosshair, which stands on whole pixels: the
        # other coordinate may move by a pixel's worth, far less than a step.
        if (german(now[axis]) - german(before[axis])) * sign < 0.1:
            return f"{axis} went from {before[axis]} to {now[axis]}, not {'up' if sign > 0 else 'down'}"
        if abs(german(now[other]) - german(before[other])) >= 0.1:
            return f"{other} changed from {before[other]} to {now[other]}"
        return None

    return check


def back_at(from_row):
    def check(got):
        if from_row not in got:
            return f"step {from_row} said no position to compare with"
        now, before = got["_"], got[from_row]
        if not (same(now["x"], before["x"]) and same(now["y"], before["y"])):
            return f"not back at x {before['x']} y {before['y']}: x {now['x']} y {now['y']}"
        return None

    return check


def number_after(from_row, step):
    """The control point's number is the one of a row before, plus `step`.
    Whether the first is called 0 or 1 is the program's to say; that Page
    Down counts on by one and a pick names the point reached is not."""

    def check(got):
        if from_row not in got:
            return f"step {from_row} said no number to compare with"
        want = int(got[from_row]["n"]) + step
        return None if int(got["_"]["n"]) == want else f"point {got['_']['n']} said, {want} meant"

    return check


def each(*checks):
    def check(got):
        return next((why for why in (c(got) for c in checks) if why), None)

    return check


def some_lines(got):
    return None if int(got["_"]["lines"]) > 0 else "a listing of no lines"


HIT_REPORT = all_of(r"Hits= ?1\b", r"Anzahl der Treffer = ?1\b", r"zmin = ?\d+,\d{3}\b",
                    r"zmax = ?\d+,\d{3}\b", r"Name\(s\): ?1\b")
VERTEX_LINE = r"(?:-?\d+,\d\d\s+){6}-?\d+,\d\d"
SOLIDS = all_of(name_and_number("Kugel", 1), name_and_number("Quader", 2), name_and_number("Torus", 3))
SEVEN_NUMBERS = all_of(r"Fenster", r"Tiefe", r"\b[Rr]ot", r"\b[Gg]rün", r"\b[Bb]lau", r"\bAlpha")

# The walk. Columns: id; BASE or RESULTS (see above); what the step is; the keys (xdotool
# names; none: the row judges the speech of the row before); the pattern,
# searched in all utterances since the keys joined by " | " (where the row
# checks numbers, its last match once Orca has gone quiet counts); what must
# not be spoken; a check of the numbers.
# The view's centre is where the crosshair starts; 8 pixels an arrow. From
# there the cube is 12 steps up, the torus's ring 13 further right, the sphere
# 29 left of that. The first two control points of 10.2 start at (-9, 0) and
# (-8, -2).
BASE, RESULTS = False, True
ENDS = None  # the row's pattern: the program has ended, with status 0
# Rows whose keys are sent once more when they fail (the row fails either
# way): Alt that let go of the menu bar at once, the keyboard back on the
# control it was on (which the row's forbidden pattern names).
TRY_AGAIN = {"alt1", "alt2", "alt3", "alt4"}
STEPS = [
    # Start: Orca presents the window and the first control.
    ("start", BASE, "the window comes up", None, r"Projekt QUELVORN.*keine Bewegung", None, None),
    # 10.1, chosen while the keyboard is on the first control.
    ("alt1", BASE, "Alt takes the menu bar", ["alt"], r"Beispiel 10\.1", r"keine Bewegung", None),
    ("down1", BASE, "Down opens the pull-down", ["Down"], r"Selektion Kugel, ?Quader, ?Torus", None, None),
    ("ret1", RESULTS, "Return chooses 10.1: its name is said", ["Return"], r"Beispiel 10\.1", None, None),
    ("view1", BASE, "Shift+Tab to the view: its name and lesson", ["shift+Tab"],
     r"Ansicht.*Beispiel 10\.1", None, None),
    ("names1", RESULTS, "... and which selection name is which solid", None, SOLIDS, None, None),
    ("cube", RESULTS, "12 x Up: the crosshair on the cube", ["Up"] * 12, name_and_number("Quader", 2), None, None),
    ("torus", RESULTS, "13 x Right: on the torus", ["Right"] * 13, name_and_number("Torus", 3), None, None),
    ("sphere", RESULTS, "29 x Left: on the sphere", ["Left"] * 29, name_and_number("Kugel", 1), None, None),
    ("report", BASE, "Space: the hit report, read in full", ["space"], HIT_REPORT, None, None),
    ("close", BASE, "Return closes it: back on the view", ["Return"], r"Ansicht", None, None),
    # The explanation panel: it takes the keyboard, its text read from the
    # first line, which names the lesson, and read on (say all) the press
    # just made; F1 in it gives the keyboard back to the view.
    ("f1", BASE, "F1 opens the explanation window", ["F1"], r"Erklärung.*Beispiel 10\.1", None, None),
    ("f1press", RESULTS, "say all (keypad plus): the press's pick matrix and its record, the sphere",
     ["KP_Add"], all_of(r"gluPickMatrix", r"Datensatz 1", name_and_number("Kugel", 1)), None, None),
    ("f1back", BASE, "F1 in it closes it: back on the view", ["F1"], r"Ansicht", None, None),
    # An argument of the panel changed: a press beside the panel, then the
    # region's height, said with what the region hits at that press's place;
    # Escape gives the keyboard back to the view.
    ("f1arg", BASE, "F1 again", ["F1"], r"Erklärung", None, None),
    ("tabview", BASE, "Tab from its text to the view, the panel staying", ["Tab"], r"Ansicht", None, None),
    ("press1", BASE, "Space: a press beside the panel, its report", ["space"], r"Hits= ?\d", None, None),
    ("close1", BASE, "Return closes it: back on the view", ["Return"], r"Ansicht", None, None),
    ("height", BASE, "3 x Shift+Tab: the pick region's height", ["shift+Tab"] * 3,
     r"Höhe des Pickbereichs", None, None),
    ("region", RESULTS, "Page Up: the height 14, and what the region hits there", ["Prior"],
     r"Pickbereich 4 × 14: (?:kein Treffer|\d+ Treffer)", None, None),
    ("escarg", BASE, "Escape hides the panel: back on the view", ["Escape"], r"Ansicht", None, None),
    # 10.2, chosen from the view.
    ("alt2", BASE, "Alt takes the menu bar", ["alt"], r"Beispiel 10\.1", r"Ansicht", None),
    ("right2", BASE, "Right: the next lesson", ["Right"], r"Beispiel 10\.2", None, None),
    ("down2", BASE, "Down opens the pull-down", ["Down"], r"Verschiebung Punkte NURBS-Kurve", None, None),
    ("ret2", BASE, "Return chooses 10.2: back on the view, the lesson said", ["Return"],
     r"Beispiel 10\.2", None, None),
    ("pt1", RESULTS, "Page Down: the first control point and where it is", ["Next"], POINT_XY, None, at(-9, 0)),
    ("pt2", RESULTS, "Page Down: the next one", ["Next"], POINT_XY, None,
     each(at(-8, -2), number_after("pt1", 1))),
    ("pick", RESULTS, "Space picks it", ["space"], POINT, None, number_after("pt2", 0)),
    ("carry", RESULTS, "3 x Right carries it right", ["Right"] * 3, XY, None, carried("x", +1, "pt2")),
    ("undo", RESULTS, "Escape puts it back", ["Escape"], POINT_XY, None,
     each(number_after("pt2", 0), back_at("pt2"))),
    ("pick2", RESULTS, "Space picks it again", ["space"], POINT, None, number_after("pt2", 0)),
    ("carry2", RESULTS, "3 x Up carries it up", ["Up"] * 3, XY, None, carried("y", +1, "pt2")),
    ("drop", RESULTS, "Space drops it where it is", ["space"], POINT_XY, None,
     each(number_after("pt2", 0), carried("y", +1, "pt2"))),
    # 10.3, chosen from a control while the figure turns.
    ("tab3", BASE, "Tab leaves the view for the first control", ["Tab"], r"keine Bewegung", None, None),
    ("turn", BASE, "Down: turning about x", ["Down"], r"x-Achse", None, None),
    ("alt3", BASE, "Alt takes the menu bar while it turns", ["alt"], r"Beispiel 10\.1", r"x-Achse", None),
    ("right3", BASE, "Right, Right: lesson 10.3", ["Right", "Right"], r"Beispiel 10\.3", None, None),
    ("down3", BASE, "Down opens the pull-down", ["Down"], r"Feedback-Modus", None, None),
    ("ret3", RESULTS, "Return chooses 10.3: its name is said", ["Return"], r"Beispiel 10\.3", None, None),
    # From here the listing of the turning figure is refilled ten times a
    # second. A listing that sends Orca a burst of events on each refill
    # holds it up: what it says of the keys below came seconds late, past
    # the deadline, or not at all, so these rows count with the results.
    ("view3", RESULTS, "Shift+Tab to the view while it turns: the view keeps Orca's focus", ["shift+Tab"],
     r"Ansicht.*Beispiel 10\.3", r"Feedback-Puffer", None),
    ("where3", RESULTS, "where am I (keypad Enter): still the view, not the listing", ["KP_Enter"],
     r"Ansicht", r"Feedback-Puffer", None),
    # Alt from the view while the figure turns, three times over: each time
    # the bar keeps the keyboard until Escape gives it back to the view.
    ("altv1", RESULTS, "Alt on the turning view takes the menu bar", ["alt"], r"Beispiel 10\.1", r"Ansicht", None),
    ("escv1", RESULTS, "Escape leaves the bar: back on the view", ["Escape"], r"Ansicht", None, None),
    ("altv2", RESULTS, "Alt on the turning view takes the menu bar", ["alt"], r"Beispiel 10\.1", r"Ansicht", None),
    ("escv2", RESULTS, "Escape leaves the bar: back on the view", ["Escape"], r"Ansicht", None, None),
    ("altv3", RESULTS, "Alt on the turning view takes the menu bar", ["alt"], r"Beispiel 10\.1", r"Ansicht", None),
    ("escv3", RESULTS, "Escape leaves the bar: back on the view", ["Escape"], r"Ansicht", None, None),
    ("list3", RESULTS, "Shift+Tab into the listing", ["shift+Tab"], r"Feedback-Puffer", None, None),
    ("list3b", RESULTS, "... read from its first line, its numbers explained", None, SEVEN_NUMBERS, VERTEX_LINE, None),
    ("eye3", RESULTS, "Shift+Tab: the viewpoints", ["shift+Tab"], r"Blickpunkt", None, None),
    ("value3", RESULTS, "Shift+Tab: the third value field", ["shift+Tab"], r"Value3", None, None),
    ("value2", RESULTS, "Shift+Tab: the second", ["shift+Tab"], r"Value2", None, None),
    ("value1", RESULTS, "Shift+Tab: the first, which turns the figure", ["shift+Tab"], r"Value1", None, None),
    ("up1", RESULTS, "Up: the value", ["Up"], r"\b1\b", None, None),
    ("note", RESULTS, "... and that the listing was filled anew, with its lines", None,
     r"Feedback-Puffer\b.*?(?P<lines>\d+)", None, some_lines),
    # The end, by the menu.
    ("alt4", RESULTS, "Alt takes the menu bar", ["alt"], r"Beispiel 10\.1", r"Value1", None),
    ("ende", RESULTS, "Left: Ende", ["Left"], r"Ende", None, None),
    ("exit", RESULTS, "Return: the program ends, status 0", ["Return"], ENDS, None, None),
]

SPEECH_LINE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)$")
# The end of an utterance's entry: its closing quote, then what Orca adds
# (a voice, the voice's settings as a dictionary), or nothing.
ENTRY_TAIL = re.compile(r"^(.*?)'(?: voice=\S+)?\s*(?:\{.*\})?\s*$", re.S)
CONTINUATION = " " * 18


class SpeechLog:
    """Orca's debug log read as it grows: the utterances, each with its time.

    Orca writes an utterance as one timestamped line whose text may hold line
    breaks; the lines after the first are indented by 18 blanks. An entry is
    complete once a line that does not continue it has come."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = b""  # a line not yet ended
        self.pending = None  # [time, lines] of the entry being read
        self.utterances = []  # (seconds since the epoch, text)

    def poll(self, final=False):
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                chunk = log.read()
        except FileNotFoundError:
            return
        self.offset += len(chunk)
        lines = (self.partial + chunk).split(b"\n")
        self.partial = lines.pop()
        for line in (raw.decode("utf-8", errors="replace") for raw in lines):
            if self.pending is not None:
                if line.startswith(CONTINUATION):
                    self.pending[1].append(line[len(CONTINUATION):])
                    continue
                self._close()
            match = SPEECH_LINE.match(line)
            if match:
                self.pending = [self._time(*match.groups()[:3]), [match.group(4)]]
        if final and self.pending is not None:
            self._close()

    def _close(self):
        when, lines = self.pending
        self.pending = None
        body = "\n".join(lines)
        match = ENTRY_TAIL.match(body)
        text = match.group(1) if match else body
        self.utterances.append((when, " ".join(text.split())))

    @staticmethod
    def _time(h, m, s):
        now = datetime.datetime.now()
        stamp = now.replace(hour=int(h), minute=int(m), second=0, microsecond=0)
        stamp += datetime.timedelta(seconds=float(s))
        if stamp - now > datetime.timedelta(hours=12):  # written before midnight
            stamp -= datetime.timedelta(days=1)
        return stamp.timestamp()


class Session:
    def __init__(self, args):
        self.args = args
        self.processes = []
        self.log = SpeechLog(os.path.join(args.work, "orca.log"))

    def start(self, name, command, env=None):
        with open(os.path.join(self.args.work, name + ".out"), "w") as out:
            process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, env=env)
        self.processes.append((name, process))
        return process

    def stop_all(self):
        for name, process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def said_since(self, since):
        return [u for u in self.log.utterances if u[0] >= since]

    def wait_speech(self, since, pattern, deadline):
        """Waits until the utterances after `since` match `pattern`; returns
        the match and the time of the utterance that completed it."""
        regex = re.compile(pattern, re.S)
        end = time.time() + deadline
        while True:
            final = time.time() >= end
            self.log.poll(final=final)
            said = self.said_since(since)
            for n in range(1, len(said) + 1):
                match = regex.search(" | ".join(text for _, text in said[:n]))
                if match:
                    return match, said[n - 1][0]
            if final:
                return None, None
            time.sleep(0.05)

    def watch(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self.log.poll()
            time.sleep(0.05)

    def wait_quiet(self, quiet=QUIET):
        start = time.time()
        while time.time() - start < QUIET_AT_MOST:
            self.log.poll()
            last = self.log.utterances[-1][0] if self.log.utterances else 0
            if time.time() - max(last, start) >= quiet:
                return
            time.sleep(0.05)


def press(keys):
    """Keys as a hand gives them: each held a moment, then let go."""
    command = ["xdotool"]
    for key in keys:
        command += ["keydown", key, "sleep", str(KEY_HOLD_MS / 1000), "keyup", key,
                    "sleep", str(KEY_DELAY_MS / 1000)]
    subprocess.run(command, check=True, env=KEYS_ENV)


def keys_text(keys):
    if not keys:
        return "-"
    out, run = [], 1
    for k, key in enumerate(keys):
        if k + 1 < len(keys) and keys[k + 1] == key:
            run += 1
            continue
        out.append(f"{run} x {key}" if run > 1 else key)
        run = 1
    return ", ".join(out)


def in_accessibility_tree(deadline):
    """Whether the program is an application on the accessibility bus, with
    its main window, as every screen reader sees it."""
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    def children(node):
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]

    end = time.time() + deadline
    while time.time() < end:
        try:
            for app in children(Atspi.get_desktop(0)):
                if app is not None and app.get_name() == "quelvorn":
                    if any(w is not None and w.get_name() == "Projekt QUELVORN" for w in children(app)):
                        return True
        except Exception:  # the bus or the application still coming up
            pass
        time.sleep(0.2)
    return False


def judge(session, since, pattern, forbid):
    """The match of what Orca said since `since`, its time, and what is wrong."""
    match, at = session.wait_speech(since, pattern, DEADLINE)
    if match is None:
        return None, None, f"nothing matching /{pattern}/ within {DEADLINE:.0f} s"
    if forbid:
        # What must not be said may come after what must: the listing took
        # Orca's focus about 0.25 s after the view's, and Alt let go of the
        # menu bar some 0.05 s after Orca had named the bar's first item.
        session.watch(FORBID_WATCH)
        bad = re.search(forbid, " | ".join(t for _, t in session.said_since(since)), re.S)
        if bad:
            return None, None, f"said what it must not: {bad.group(0)!r}"
    return match, at, ""


def walk(session, args, results, failed):
    """Starts everything, works through STEPS; false if it could not go on."""
    session.start("bus", [args.bus_launcher, "--launch-immediately"])
    if not SEAT_DISPLAY:  # on Wayland weston's desktop shell manages the window
        session.start("openbox", ["openbox", "--sm-disable"])
    orca = session.start("orca", [args.orca, "--debug-file=" + os.path.join(args.work, "orca.log")], env=ORCA_ENV)
    # Orca is ready once it says so; it speaks nothing before it listens.
    match, _ = session.wait_speech(0, r".", 30)
    if not match:
        print("FAIL: Orca said nothing within 30 s of its start; its output:")
        print(open(os.path.join(args.work, "orca.out")).read()[-3000:])
        return False
    program_start = time.time()
    program = session.start("program", [args.program])
    if not in_accessibility_tree(20):
        print("FAIL: the program is not on the accessibility bus (no application 'quelvorn' with its window)")
        return False
    print(f"program in the accessibility tree after {time.time() - program_start:.2f} s")

    got = {}
    since = program_start
    lost = None  # the step after which the walk's state is unknown
    for row_id, results_row, what, keys, pattern, forbid, check in STEPS:
        if lost:
            results.append([row_id, results_row, what, keys, "not reached", "", "-", None])
            continue
        if keys:
            session.wait_quiet()
            since = time.time()
            press(keys)
            # The lag counts from the last key's press (the time xdotool
            # takes to start adds to it).
            sent = since + 0.001 * (KEY_HOLD_MS + KEY_DELAY_MS) * (len(keys) - 1)
        else:
            sent = None
        judged = JUDGE_RESULTS or not results_row
        if not judged:
            # Its speech is still shown, and the program has its time.
            session.watch(1.0)
            results.append([row_id, results_row, what, keys, "not judged", "", "-", since])
            continue
        if pattern is ENDS:
            try:
                code = program.wait(timeout=DEADLINE)
            except subprocess.TimeoutExpired:
                code = "none: still running"
            verdict = "PASS" if code == 0 else "FAIL"
            why = "" if code == 0 else f"exit status {code}"
            results.append([row_id, results_row, what, keys, verdict, why, "-", since])
            if verdict == "FAIL":
                failed.append(row_id)
            continue
        match, at, why = judge(session, since, pattern, forbid)
        if why and row_id in TRY_AGAIN:
            # Alt let go of the menu bar at once. The row fails; a user
            # presses Alt again, and so does the walk, to hear the rest.
            session.wait_quiet()
            again = time.time()
            press(keys)
            held = judge(session, again, pattern, forbid)[0] is not None
            why += "; the keys again: " + ("held" if held else "let go again")
            if held:
                failed.append(row_id)
                results.append([row_id, results_row, what, keys, "FAIL", why, "-", since])
                continue
        if match is not None and check:
            # A carry is said as it goes: the position once it rests counts.
            session.wait_quiet(quiet=1.0)
            joined = " | ".join(t for _, t in session.said_since(since))
            match = list(re.finditer(pattern, joined, re.S))[-1]
        if match is not None:
            got["_"] = match.groupdict()
            got[row_id] = match.groupdict()
            if check:
                why = check(got) or ""
        verdict = "FAIL" if why else "PASS"
        lag = f"{at - sent:.2f} s" if (at is not None and sent is not None) else "-"
        results.append([row_id, results_row, what, keys, verdict, why, lag, since])
        if verdict == "FAIL":
            failed.append(row_id)
            # A step that the program already speaks failed: the keys
            # after it would land elsewhere, and their failures would
            # say nothing.
            if not results_row:
                lost = row_id
    if lost:
        print(f"FAIL: the walk stopped after step {lost}: where the keyboard is, is unknown from there")
        return False

    if orca.poll() is not None:
        failed.append("orca")
        print(f"FAIL: Orca ended during the walk (status {orca.returncode})")
    return True


def main():
    parser = argparse.ArgumentParser()
    for option in ("program", "orca", "bus-launcher", "work"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    session = Session(args)
    began = time.time()
    results = []
    failed = []
    try:
        whole = walk(session, args, results, failed)
    finally:
        session.stop_all()

    # Each step's speech: from its keys to the next step's.
    session.log.poll(final=True)
    starts = [r[7] for r in results if r[7] is not None and (r[3] or r[0] == "start")]
    starts.append(float("inf"))
    for row in results:
        begin = row[7]
        if begin is None:
            row[7] = []
            continue
        end = min(t for t in starts if t > begin)
        row[7] = [u for u in session.log.utterances if begin <= u[0] < end] if row[3] or row[0] == "start" else []

    print()
    print(f"{'step':8} {'side':5} {'lag':7} verdict: keys -> what Orca said")
    for row_id, results_row, what, keys, verdict, why, lag, said in results:
        side = "res" if results_row else "base"
        print(f"{row_id:8} {side:5} {lag:7} {verdict}: {what} [{keys_text(keys)}]")
        if not keys and row_id != "start":
            print(f"{'':23}| (the speech of the step above)")
        for _, text in said:
            print(f"{'':23}| {text}")
        if why and verdict != "PASS":
            print(f"{'':23}-> {why}")
    off = [r[0] for r in results if r[4] == "not judged"]
    # What a user waits for after one key (a burst's lag says little).
    lags = sorted(float(r[6].split()[0]) for r in results if r[6] != "-" and len(r[3]) == 1)
    print()
    if lags:
        print(f"lag from a single key to its speech: min {lags[0]:.2f} s, median {lags[len(lags) // 2]:.2f} s, "
              f"max {lags[-1]:.2f} s over {len(lags)} steps")
    print(f"walk took {time.time() - began:.1f} s")
    if off:
        print(f"NOT JUDGED (the RESULTS rows are switched off, JUDGE_RESULTS): {' '.join(off)}")
    if failed or not whole:
        print(f"FAIL: {' '.join(failed) or 'the walk did not start'}")
        return 1
    print("PASS")
    return 0



if __name__ == "__main__":
    sys.exit(main())
