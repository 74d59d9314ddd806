#!/usr/bin/env python3
"""The credits and the settings over play in the desktop window, by the mouse and the keys.

Usage (inside a display, e.g. xvfb-run -a):
    screens_test.py ROLLOVER

A returning player opens the settings from the menu and the credits from there, reads them and
goes back to the menu; then plays, rolls once, pauses with the HUD's pause button, finds that a
roll key does nothing under the settings, goes back to play with Back and rolls on from the
field where the pause found the player; a second pause ends with Escape. Every click lands where
the trace says the game laid the widget out.
"""

import json
import os
import sys
import tempfile

from window_game import WIDGETS, Game, close_and_wait, fail, fresh_environment, key_for, shown_arrows, xdotool


def roll_by_key(game):
    """Rolls with the key of the first shown arrow; the player's position afterwards."""
    game.until(lambda: shown_arrows(game), 10, "a shown arrow")
    game.settle(0.5)
    key = key_for(game, shown_arrows(game)[0])
    xdotool("key", "--clearmodifiers", key)
    game.wait_for(lambda line: line["event"] == "roll", 5, f"a roll by {key}")
    return game.wait_for(lambda line: line["event"] == "player", 5, "the roll's end")["position"]


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = tempfile.mkdtemp(prefix="rollover-screens-test-")
    prefs = os.path.join(folder, "prefs.json")
    with open(prefs, "w") as f:
        json.dump({"LANGUAGE": {"string": "en"}, "PRIVACY_POLICY_ACCEPTED": {"int": 1},
                   "DIALOGUES": {"int": 0}}, f)
    game = Game(sys.argv[1], fresh_environment(prefs))
    game.wait_for(lambda line: line["event"] == "window", 30, "window")
    window = game.window["id"]

    game.wait_for_state("MENU")
    game.click(WIDGETS["settingsButton"])
    game.wait_for_state("SETTINGS")
    game.click(WIDGETS["creditsButton"])
    game.wait_for_state("CREDITS")
    game.widget(WIDGETS["creditsBack"])  # the screen is up, and its labels told
    credits = " ".join(game.texts.get(name, "") for name in
                       (WIDGETS["creditsAuthors"], WIDGETS["creditsMusic"], WIDGETS["creditsSoundFont"], WIDGETS["creditsFont"]))
    for fact in ("The Rollover developers", "fluid-soundfont-gm", "MIT", "Quicksand",
                 "SIL Open Font License"):
        if fact not in credits:
            fail(f"the credits do not name {fact!r}: {credits!r}", game)
    game.click(WIDGETS["creditsBack"])
    game.wait_for_state("MENU")
    print("menu, settings, credits and back to the menu")

    game.click(WIDGETS["playButton"])
    game.wait_for_state("PLAYING")
    xdotool("windowfocus", "--sync", window)
    paused_at = roll_by_key(game)
    game.click(WIDGETS["pauseButton"])
    game.wait_for_state("SETTING_PLAYING")
    game.widget(WIDGETS["settingsBack"])
    xdotool("key", "--clearmodifiers", "Up", "Left", "z")
    moved = game.read_until(lambda line: line["event"] in ("roll", "undo", "player"), 1.5,
                            "no move under the pause")
    if moved is not None:
        fail(f"the cube moved under the pause: {moved}", game)
    game.click(WIDGETS["settingsBack"])
    game.wait_for_state("PLAYING")
    if game.states[-2:] != ["SETTING_PLAYING", "PLAYING"]:
        fail(f"Back went through {game.states[-4:]}", game)
    resumed_at = roll_by_key(game)
    if resumed_at == paused_at:
        fail("the roll after the pause did not move the player", game)
    print(f"paused at {paused_at}, resumed and rolled on to {resumed_at}")

    game.settle(0.5)
    game.click(WIDGETS["pauseButton"])
    game.wait_for_state("SETTING_PLAYING")
    game.settle(0.5)
    xdotool("key", "--clearmodifiers", "Escape")
    game.wait_for_state("PLAYING", 10)
    print("Escape resumes play")

    close_and_wait(game)
    print("screens test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
