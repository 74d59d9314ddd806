"""A run of the desktop front end under a virtual display, read through its trace.

The trace (`rollover --trace`) tells the widgets a press reaches and where (window coordinates),
the labels' texts, the arrows with the shift each rolls by, and the game's states; a test clicks
where the game's own layout puts a widget and reads back what the screens show.
"""

import json
import math
import os
import queue
import subprocess
import sys
import threading
import time

# How long a widget must have been where it is before a person would click it: the screens fade in.
# The names of the scene's objects the tests look up, shared with the browser tests and held to
# the game's own list and to the scene by a unit test.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "WidgetNames.json"),
          encoding="utf-8") as names:
    WIDGETS = json.load(names)

SETTLE_SECONDS = 0.4


class Game:
    """The program started with --trace; its lines are read as they come."""

    def __init__(self, program, env, size="900x700", args=()):
        self.process = subprocess.Popen(
            [program, "--trace", "--size", size, *args],
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
            env=env,
        )
        self.lines = queue.Queue()
        self.errors = []
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=self._read_errors, daemon=True).start()
        self.arrows = []
        self.arrows_since = 0.0  # monotonic time of the last change of the arrows
        self.widgets = {}  # name: the first entry of each widget a press reaches
        self.widgets_in_order = []  # every entry, clones of one name too, in drawing order
        self.widgets_since = 0.0  # monotonic time of the last change of the widgets
        self.texts = {}  # name: the label's latest text
        self.window = None
        self.sounds = []
        self.prefs = []
        self.volumes = {}  # source: its latest volume
        self.state = None
        self.states = []  # every game state entered, in order
        self.frames = []  # every frame-time line
        self.cube = None  # the latest cube made
        self.focus = None  # the name of the widget with the keyboard focus

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(json.loads(line))
        self.lines.put(None)

    def _read_errors(self):
        for line in self.process.stderr:
            self.errors.append(line.rstrip())

    def wait_for(self, accept, seconds, what):
        line = self.read_until(accept, seconds, what)
        if line is None:
            fail(f"no {what} within {seconds} s", self)
        return line

    def read_until(self, accept, seconds, what):
        """The first line `accept` takes, or None after `seconds`."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                break
            if line is None:
                fail(f"the game ended while waiting for {what}", self)
            self._note(line)
            if accept(line):
                return line
        return None

    def _note(self, line):
        event = line["event"]
        if event == "arrows":
            self.arrows = line["arrows"]
            self.arrows_since = time.monotonic()
        elif event == "widgets":
            self.widgets = {}
            self.widgets_in_order = line["widgets"]
            for widget in line["widgets"]:
                self.widgets.setdefault(widget["name"], widget)
            self.widgets_since = time.monotonic()
        elif event == "text":
            self.texts[line["name"]] = line["text"]
        elif event == "window":
            self.window = line
        elif event == "sound":
            self.sounds.append(line)
        elif event == "volume":
            self.volumes[line["source"]] = line["volume"]
        elif event == "pref":
            self.prefs.append(line)
        elif event == "frames":
            self.frames.append(line)
        elif event == "cube":
            self.cube = line["id"]
        elif event == "focus":
            self.focus = line["name"]
        elif event == "game_state":
            self.state = line["to"]
            self.states.append(self.state)
        if os.environ.get("ROLLOVER_WINDOW_TEST_ECHO"):
            print(json.dumps(line), file=sys.stderr)

    def until(self, condition, seconds, what):
        """Reads lines until `condition()` holds of what they told (at once if it holds now)."""
        if not condition():
            self.wait_for(lambda line: condition(), seconds, what)

    def settle(self, seconds):
        """Reads what comes for a while (the arrows' and widgets' latest places)."""
        self.read_until(lambda line: False, seconds, "the screen to settle")

    def wait_for_state(self, state, seconds=60):
        self.until(lambda: self.state == state, seconds, f"game state {state}")

    def widget(self, name, seconds=30):
        """The widget once a press reaches it and it has kept its place for a moment."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if name in self.widgets and time.monotonic() - self.widgets_since >= SETTLE_SECONDS:
                return self.widgets[name]
            self.read_until(lambda line: line["event"] == "widgets", 0.1, f"widget {name}")
        fail(f"no widget {name} to press within {seconds} s (shown: {sorted(self.widgets)})", self)

    def click(self, name, fraction=None, seconds=30):
        """Clicks the widget where the game's layout puts it: its middle, or for a slider the
        point `fraction` of the way along it."""
        widget = self.widget(name, seconds)
        x, y = widget["x"], widget["y"]
        if fraction is not None:
            left, top, width, height = widget["rect"]
            x, y = round(left + fraction * width), round(top + height / 2)
        self.click_at({"x": x, "y": y})
        return widget

    def click_at(self, place):
        """Clicks at a trace entry's x and y (window coordinates)."""
        xdotool("mousemove", "--window", self.window["id"], place["x"], place["y"], "click", 1)


KEY_DIRECTIONS = {"Up": (0, 1), "Right": (1, 0), "Down": (0, -1), "Left": (-1, 0)}


def shown_arrows(game):
    return [arrow for arrow in game.arrows if arrow["shown"]]


def key_for(game, arrow):
    """The key pointing nearest to the arrow, seen from the middle of the four."""
    xs = [a["x"] for a in game.arrows]
    ys = [a["y"] for a in game.arrows]
    cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
    dx, dy = arrow["x"] - cx, cy - arrow["y"]  # y up
    length = math.hypot(dx, dy)
    return max(KEY_DIRECTIONS, key=lambda k: (KEY_DIRECTIONS[k][0] * dx + KEY_DIRECTIONS[k][1] * dy) / length)


def fail(message, game=None):
    print("window test FAILED: " + message, file=sys.stderr)
    if game:
        print("\n".join(game.errors[-20:]), file=sys.stderr)
        game.process.kill()
    sys.exit(1)


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True)


def fresh_environment(prefs, sound_file=None):
    """The program's environment: preferences in `prefs`, sound written to a WAV file or
    nowhere."""
    env = dict(os.environ, ROLLOVER_PREFS=prefs)
    env.pop("XDG_DATA_HOME", None)
    if sound_file:
        conf = os.path.join(os.path.dirname(prefs), "alsoft.conf")
        with open(conf, "w") as f:
            f.write(f"[general]\ndrivers=wave\n[wave]\nfile={sound_file}\n")
        env.update(ALSOFT_CONF=conf, ALSOFT_DRIVERS="wave")
    else:
        env["ALSOFT_DRIVERS"] = "null"
    return env


def close_and_wait(game):
    """Closes the window as a window manager would and waits for a clean exit."""
    close_window(game.window["id"])
    game.wait_for(lambda line: line["event"] == "closed", 10, "the window to close")
    try:
        code = game.process.wait(timeout=20)
    except subprocess.TimeoutExpired:
        fail("the game did not end after its window closed", game)
    if code != 0:
        fail(f"the game exited with {code} after its window closed", game)


def close_window(window):
    """Sends the window the close request a window manager sends (WM_DELETE_WINDOW)."""
    import ctypes

    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [
            ("type", ctypes.c_int),
            ("serial", ctypes.c_ulong),
            ("send_event", ctypes.c_int),
            ("display", ctypes.c_void_p),
            ("window", ctypes.c_ulong),
            ("message_type", ctypes.c_ulong),
            ("format", ctypes.c_int),
            ("data", ctypes.c_long * 5),
            ("pad", ctypes.c_long * 12),  # up to the size of an XEvent
        ]

    display = x11.XOpenDisplay(None)
    if not display:
        fail("cannot open the display to close the window")
    event = ClientMessage()
    event.type = 33  # ClientMessage
    event.window = window
    event.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.format = 32
    event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


