#!/usr/bin/env python3
"""The players' aids in the real window, with the keyboard and the mouse as a person uses them.

Usage (inside a display, e.g. xvfb-run -a):
    play_aids_test.py ROLLOVER ROLLOVER_CUBES CONTENT [--shots DIR]

A returning player (dialogues off) reaches the menu and enters play by the keyboard alone: Tab
and the arrow keys move the focus, Enter presses play. On 1-1: a few rolls by keys, an undo by a
click on the undo button, redo by Shift+Z and by Ctrl+Y, a restart by R that its undo takes back
as one step, the undo key held down rewinding to the cube's start and no further, then the hint
button's moves followed to the win, with the par label after it. Escape goes back from play and
from the settings to the menu. Every step is read back from the trace (the player's field, the
moves that can be undone and redone, the game's state). With --shots, the window is saved as
PNG files with the menu's focus and with a hint showing.
"""

import json
import os
import subprocess
import sys
import tempfile
import time

from window_game import (WIDGETS, SETTLE_SECONDS, Game, close_and_wait, fail, fresh_environment, key_for,
                         xdotool)

# Hold to rewind repeats the undo after a delay, then faster; the 1-1 moves a test makes take a
# couple of seconds to rewind at most.
HOLD_SECONDS = 8
# How long the key stays down after the rewind reached the start, to see it stop there.
HELD_AT_START_SECONDS = 0.8


def solution(cubes_tool, content, cube):
    out = subprocess.run([cubes_tool, "solve", os.path.join(content, "Cubes", f"{cube}.cube"),
                          "--json"], capture_output=True, text=True, check=True).stdout
    return json.loads(out)["moves"]


def shift_of(move):
    kind, *numbers = move.split()
    if kind != "roll":
        fail(f"the move {move!r} is no roll; this test plays 1-1, which needs none")
    return [int(n) for n in numbers]


class Play:
    """The play of one cube as the trace tells it: where the player stands after each move, and
    how many moves an undo and a redo can reach."""

    def __init__(self, game):
        self.game = game
        self.last = None

    def key(self, keys):
        xdotool("key", "--clearmodifiers", keys)

    def chord(self, modifier, key):
        """The modifier held across frames, as a hand holds it, while the key is struck."""
        xdotool("keydown", modifier, "sleep", "0.1", "key", key, "sleep", "0.1", "keyup", modifier)

    def after(self, act, what, accept, seconds=10):
        """Does `act` and reads the player's lines until one `accept` takes; returns it."""
        act()
        self.last = self.game.wait_for(
            lambda line: line["event"] == "player" and accept(line), seconds, what)
        return self.last

    def expect(self, line, what, position=None, moves=None, redos=None):
        found = {"position": line["position"], "moves": line["moves"], "redos": line["redos"]}
        wanted = {k: v for k, v in (("position", position), ("moves", moves), ("redos", redos))
                  if v is not None}
        if any(found[k] != v for k, v in wanted.items()):
            fail(f"{what}: the player is {found}, not {wanted}", self.game)
        print(f"{what}: at {line['position']}, {line['moves']} to undo, {line['redos']} to redo")

    def settled(self, line, seconds=10):
        """The play at rest once a restart's rewind (which ends a move at each step) is over."""
        if line["rewinding"]:
            return self.game.wait_for(
                lambda l: l["event"] == "player" and not l["rewinding"], seconds, "the rewind's end")
        return line

    def arrow(self, shift):
        """The shown arrow rolling by `shift`, once the camera's turn is over (the arrows kept
        their places for a moment; a hinted arrow's pulse changes its size, not its place)."""
        game = self.game
        rolling = lambda: next((a for a in game.arrows if a["shown"] and a["shift"] == shift),
                               None)
        at_rest = lambda: time.monotonic() - game.arrows_since >= SETTLE_SECONDS
        game.until(lambda: rolling() is not None and at_rest(), 20, f"an arrow rolling {shift}")
        return rolling()

    def roll_by_key(self, shift, moves):
        arrow = self.arrow(shift)
        key = key_for(self.game, arrow)
        line = self.after(lambda: self.key(key), f"the roll {shift} by {key}",
                          lambda l: l["moves"] == moves)
        return line["position"]


def focus_on(game, name, seconds=5):
    game.until(lambda: game.focus == name, seconds, f"the keyboard focus on {name}")


def menu_by_keyboard(game, window, shots):
    """Tab gives the menu a focus, an arrow moves it, Tab walks on to play."""
    game.until(lambda: WIDGETS["playButton"] in game.widgets, 30, "the menu's buttons")
    game.widget(WIDGETS["playButton"])  # faded in
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "Tab")
    game.until(lambda: game.focus, 5, "a focus after Tab")
    first = game.focus
    moved = None
    for key in ("Right", "Left", "Down", "Up"):
        xdotool("key", key)
        if game.read_until(lambda line: line["event"] == "focus", 1.0, f"the focus moved by {key}"):
            moved = (key, game.focus)
            break
    if not moved:
        fail(f"no arrow key moved the focus from {first}", game)
    print(f"menu: Tab focused {first}, {moved[0]} moved it to {moved[1]}")
    for _ in range(8):
        if game.focus == WIDGETS["playButton"]:
            break
        xdotool("key", "Tab")
        game.wait_for(lambda line: line["event"] == "focus", 5, "the focus moved by Tab")
    if game.focus != WIDGETS["playButton"]:
        fail(f"Tab never reached the play button (last {game.focus})", game)
    if shots:
        game.settle(0.3)  # the focused button drawn larger
        screenshot(window, os.path.join(shots, "menu-focus.png"))
    xdotool("key", "Return")
    game.wait_for_state("PLAYING")


def screenshot(window, path):
    subprocess.run(["import", "-window", str(window), path], check=True)
    print(f"saved {path}")


def main():
    args = sys.argv[1:]
    if len(args) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, cubes_tool, content = args[:3]
    shots = args[args.index("--shots") + 1] if "--shots" in args else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    moves = [shift_of(move) for move in solution(cubes_tool, content, "1-1")]
    if len(moves) < 3:
        fail(f"1-1 is won in {len(moves)} moves; the test needs room for rolls before the hints")
    played = moves[:len(moves) - 1][:3]  # leaves the win to the hints

    folder = tempfile.mkdtemp(prefix="rollover-play-aids-")
    prefs = os.path.join(folder, "prefs.json")
    with open(prefs, "w") as f:
        json.dump({"LANGUAGE": {"string": "en"}, "PRIVACY_POLICY_ACCEPTED": {"int": 1},
                   "DIALOGUES": {"int": 0}}, f)
    game = Game(program, fresh_environment(prefs), size="720x900", args=["--content", content])
    game.wait_for(lambda line: line["event"] == "window", 30, "window")
    window = game.window["id"]
    game.wait_for_state("MENU")
    menu_by_keyboard(game, window, shots)
    started = time.monotonic()

    play = Play(game)
    game.until(lambda: any(a["shown"] for a in game.arrows), 20, "shown arrows")
    positions = []
    for count, shift in enumerate(played, start=1):
        positions.append(play.roll_by_key(shift, count))
    start = None  # where 1-1 starts: read back from the rewinds below
    n = len(played)

    line = play.after(lambda: game.click(WIDGETS["undoButton"]), "the undo click", lambda l: True)
    play.expect(line, "undo by click", positions[-2], n - 1, 1)
    # A quick chord: the four key events may all come between two frames.
    line = play.after(lambda: play.key("shift+z"), "the redo by Shift+Z", lambda l: True)
    play.expect(line, "redo by Shift+Z", positions[-1], n, 0)
    line = play.after(lambda: game.click(WIDGETS["undoButton"]), "the undo click", lambda l: True)
    play.expect(line, "undo by click", positions[-2], n - 1, 1)
    line = play.after(lambda: play.chord("ctrl", "y"), "the redo by Ctrl+Y", lambda l: True)
    play.expect(line, "redo by Ctrl+Y", positions[-1], n, 0)

    # A restart is one move on the history, the one before every move it rewound.
    line = play.settled(play.after(lambda: play.key("r"), "the restart by R", lambda l: True))
    start = line["position"]
    play.expect(line, "restart by R", moves=1, redos=0)
    if start in positions:
        fail(f"the restart left the player at {start}, a field the rolls reached", game)
    line = play.settled(play.after(lambda: play.key("z"), "the restart's undo", lambda l: True))
    play.expect(line, "undo of the restart", positions[-1], n, 1)  # the restart to redo

    xdotool("keydown", "z")
    try:
        line = play.after(lambda: None, "the held undo key's rewind", lambda l: l["moves"] == 0,
                          HOLD_SECONDS)
        play.expect(line, "undo key held", start, 0)
        overshoot = game.read_until(lambda l: l["event"] in ("player", "undo"),
                                    HELD_AT_START_SECONDS, "nothing more")
        if overshoot:
            fail(f"the held undo key went on past the start: {overshoot}", game)
    finally:
        xdotool("keyup", "z")

    # The hints to the win, each cleared by the move it asks for: as many as the par.
    for shown in range(len(moves)):
        game.click(WIDGETS["hintButton"])
        hint = game.wait_for(lambda l: l["event"] == "hint", 10, "a hint")
        if hint["move"] is None or hint["par"] != len(moves) - shown:
            fail(f"hint {shown + 1} at par {len(moves) - shown} is {hint}", game)
        if shown == 0 and shots:
            game.settle(0.5)  # the arrow's pulse under way
            screenshot(window, os.path.join(shots, "hint.png"))
        shift = shift_of(hint["move"])
        game.click_at(play.arrow(shift))
        game.wait_for(lambda l: l["event"] == "player" and l["moves"] == shown + 1, 10,
                      f"the hinted roll {shift}")
    game.until(lambda: any(p["key"] == "LAST_CUBE" and p["value"] == "1-2" for p in game.prefs),
               10, "1-1 won")
    game.until(lambda: str(len(moves)) in game.texts.get(WIDGETS["parLabel"], ""), 10, "the par label")
    print(f"hints: 1-1 won in {len(moves)} hinted moves; par label {game.texts[WIDGETS['parLabel']]!r}")

    # The next cube's title is shown first; its play follows.
    game.wait_for(lambda l: l["event"] == "cube" and l["id"] == "1-2", 10, "the next cube")
    game.wait_for(lambda l: l["event"] == "game_state" and l["to"] == "PLAYING", 10, "play of 1-2")
    # Play input, Escape's way to the menu included, is live once the cube is in.
    game.wait_for(lambda l: l["event"] == "cube_state" and l["to"] == "PRESENT", 10, "1-2 in")
    xdotool("key", "Escape")
    game.wait_for_state("MENU", 10)
    game.until(lambda: WIDGETS["settingsButton"] in game.widgets, 10, "the menu's buttons")
    game.click(WIDGETS["settingsButton"])
    game.wait_for_state("SETTINGS", 10)
    game.widget(WIDGETS["settingsBack"])
    xdotool("key", "Escape")
    game.wait_for_state("MENU", 10)
    print("Escape: from play and from the settings to the menu")
    print(f"play took {time.monotonic() - started:.1f} s")
    close_and_wait(game)
    print("play aids test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
