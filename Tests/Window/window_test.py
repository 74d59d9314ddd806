#!/usr/bin/env python3
"""Plays the desktop front end in a virtual display as a returning player would.

Usage (inside a display, e.g. xvfb-run -a):
    window_test.py ROLLOVER [--click] [--sound WAVFILE] [--content DIR]

Starts `rollover --trace` with the preferences of a player who has chosen a language and
accepted the privacy policy, clicks the menu's play button where the trace says it is, rolls the
player with a key (and with a click on an arrow, with --click), sees the player move in the
trace, closes the window as a window manager would and finds the preferences stored. With
--sound, OpenAL Soft writes what the game plays into a WAV file, and the test finds a sound
after the roll louder than the silence before it (the music is turned off in the stored
preferences, so that only the effects sound); the content's hit sounds, where it has them
(--content), must be among the effects played.
"""

import json
import math
import os
import struct
import sys
import tempfile
import time

from window_game import WIDGETS, Game, close_and_wait, fail, fresh_environment, key_for, shown_arrows, xdotool

def roll_and_see(game, act, what):
    act()
    roll = game.wait_for(lambda line: line["event"] == "roll", 5, f"roll after {what}")
    moved = game.wait_for(lambda line: line["event"] == "player", 5, f"move end after {what}")
    print(f"{what}: rolled {roll['shift']} to {moved['position']}")
    return moved["position"]


def wav_levels(path, window_seconds=0.05):
    """RMS level of each window of a 16-bit or float WAV file, with its start time."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        fail(f"{path} is not a WAV file")
    at, fmt, samples, body_of_fmt = 12, None, b"", b""
    while at + 8 <= len(data):
        tag, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        body = data[at + 8:at + 8 + size]
        if tag == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
            body_of_fmt = body
        elif tag == b"data":
            samples = body  # a file cut short keeps what it has
        at += 8 + size + (size & 1)
    if not fmt:
        fail(f"{path} has no format")
    encoding, channels, rate, _, align, bits = fmt
    if encoding == 0xFFFE:  # extensible: the sub-format's code follows the base format
        encoding = struct.unpack("<H", body_of_fmt[24:26])[0]
    code = {16: "h", 32: "f" if encoding == 3 else "i"}.get(bits)
    if not code:
        fail(f"{path}: {bits}-bit samples")
    scale = 1.0 if code == "f" else float(2 ** (bits - 1))
    count = len(samples) // (bits // 8)
    values = struct.unpack(f"<{count}{code}", samples[:count * (bits // 8)])
    per_window = max(1, int(rate * window_seconds) * channels)
    levels = []
    for start in range(0, len(values) - per_window + 1, per_window):
        chunk = values[start:start + per_window]
        levels.append((start / channels / rate, math.sqrt(sum((v / scale) ** 2 for v in chunk) / len(chunk))))
    return levels


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    program, click = args[0], "--click" in args
    sound = args[args.index("--sound") + 1] if "--sound" in args else None
    content = args[args.index("--content") + 1] if "--content" in args else None

    folder = tempfile.mkdtemp(prefix="rollover-window-test-")
    prefs = os.path.join(folder, "prefs.json")
    # A returning player's choices; with --sound the music off and the effects full, so that
    # what the file holds after a roll is the roll's.
    stored = {"LANGUAGE": {"string": "en"}, "PRIVACY_POLICY_ACCEPTED": {"int": 1},
              "DIALOGUES": {"int": 0}}
    if sound:
        stored.update(MUSIC_VOLUME={"float": 0.0}, SFX_VOLUME={"float": 1.0})
    with open(prefs, "w") as f:
        json.dump(stored, f)
    env = fresh_environment(prefs, sound)

    game = Game(program, env, args=["--content", content] if content else [])
    game.wait_for(lambda line: line["event"] == "window", 30, "window")
    window = game.window["id"]
    game.wait_for_state("MENU")
    game.click(WIDGETS["playButton"])
    game.wait_for_state("PLAYING")
    game.wait_for(lambda line: line["event"] == "arrows" and shown_arrows(game), 10, "shown arrows")
    game.settle(1.0)  # the camera's turn to the player's face and the arrows with it
    started = time.monotonic()
    if not shown_arrows(game):
        fail("no arrow is shown in play", game)

    xdotool("windowfocus", "--sync", window)
    arrow = shown_arrows(game)[0]
    key = key_for(game, arrow)
    before_roll = time.monotonic() - started
    first = roll_and_see(game, lambda: xdotool("key", "--clearmodifiers", key), f"key {key}")

    if click:
        game.settle(1.0)
        if not shown_arrows(game):
            fail("no arrow shown after the first roll", game)
        arrow = shown_arrows(game)[0]
        second = roll_and_see(
            game,
            lambda: xdotool("mousemove", "--window", window, arrow["x"], arrow["y"], "click", 1),
            f"click on {arrow['name']} at ({arrow['x']}, {arrow['y']})",
        )
        if second == first:
            fail("the click did not move the player", game)

    game.settle(1.0)
    close_and_wait(game)

    with open(prefs) as f:
        stored = json.load(f)
    for key in ("LANGUAGE", "PRIVACY_POLICY_ACCEPTED"):
        if key not in stored:
            fail(f"{key} is not stored in {prefs}: {stored}")
    print(f"stored preferences: {sorted(stored)}")

    if sound:
        effects = [s["clip"] for s in game.sounds if s["kind"] == "one_shot"]
        print(f"effects played: {effects}")
        if not effects:
            fail("no sound effect was played after the roll")
        hits = [clip for clip in effects if "hit" in clip]
        if content and any("hit" in name for name in os.listdir(os.path.join(content, "Sounds"))):
            if not hits:
                fail(f"the roll played no hit sound: {effects}")
        check_sound(sound, before_roll)
    print("window test passed")
    return 0


def check_sound(path, before_roll):
    """Silence before the roll (the music is off) and a sound within a second after it."""
    levels = wav_levels(path)
    if not levels:
        fail(f"{path} holds no sound")
    # The file starts when the audio device opens, about when the window does; the trace's
    # times and the file's differ by that start-up, so look at generous windows.
    quiet = [level for t, level in levels if t < max(0.0, before_roll - 0.5)]
    loud = max(level for t, level in levels)
    print(f"sound: {len(levels)} windows, before the roll at most "
          f"{max(quiet) if quiet else 0:.5f} RMS, loudest {loud:.5f} RMS")
    if quiet and max(quiet) > 0.001:
        fail(f"sound before the roll although the music is off ({max(quiet):.5f} RMS)")
    if loud < 0.01:
        fail(f"no sound after the roll in {path} (loudest {loud:.5f} RMS)")


if __name__ == "__main__":
    sys.exit(main())
