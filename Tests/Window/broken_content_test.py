#!/usr/bin/env python3
"""Broken installs: each a copy of the content with one thing missing or damaged.

Usage (inside a display, e.g. xvfb-run -a):
    broken_content_test.py ROLLOVER ROLLOVER_HEADLESS CONTENT [--shots DIR]

For each case the headless program exits non-zero with the located error on standard error, and
the window shows the failure screen (told in its trace) with the located error, says the error on
standard error too, stays until it is closed and then exits non-zero. With --shots, a picture of
each failure screen is saved there.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from window_game import Game, close_window, fail, fresh_environment


def remove(path):
    os.remove(path)


def damage(path):
    with open(path, "w") as f:
        f.write("damaged {")


def remove_fonts(folder):
    for name in os.listdir(folder):
        if name.endswith(".ttf"):
            os.remove(os.path.join(folder, name))


# name, what breaks it (on a path in the copy), the path, what the located error names, and
# the headless program's further arguments (it loads the fonts only to draw).
CASES = [
    ("no main scene", remove, "Scenes/Main.json", "Scenes/Main.json", []),
    ("damaged materials", damage, "Materials.json", "Materials.json:1:1", []),
    ("damaged worlds", damage, "Worlds.json", "Worlds.json:1:1", []),
    ("damaged help clip", damage, "Clips/arrows.clip", "arrows.clip:1:1", []),
    ("damaged cube", damage, "Cubes/2-3.cube", "2-3.cube:1:1", []),
    ("no fonts", remove_fonts, "Fonts", "no fonts", ["--render", "{scratch}/frame.png"]),
]


def broken_copy(content, scratch, name, breaks, path):
    copy = os.path.join(scratch, name.replace(" ", "-"))
    shutil.copytree(content, copy)
    breaks(os.path.join(copy, path))
    return copy


def check_headless(headless, copy, scratch, located, extra):
    args = [a.format(scratch=scratch) for a in extra]
    try:
        run = subprocess.run([headless, "--content", copy, "--frames", "5", *args],
                             capture_output=True, text=True, timeout=120)
    except subprocess.TimeoutExpired:
        fail("the headless program hung")
    if run.returncode == 0:
        fail(f"the headless program exited 0\n{run.stderr}")
    if located not in run.stderr:
        fail(f"the headless program did not say {located!r}:\n{run.stderr}")


def check_window(program, copy, scratch, located, shot):
    prefs = os.path.join(scratch, "prefs.json")
    game = Game(program, fresh_environment(prefs), args=["--content", copy])
    failure = game.wait_for(lambda line: line["event"] == "failure", 60, "the failure screen")
    if located not in failure["problem"]:
        fail(f"the failure screen says {failure['problem']!r}, not {located!r}", game)
    window = failure["window"]
    if shot:
        game.settle(0.5)
        subprocess.run(["import", "-window", "root", shot], check=True)
        print(f"saved {shot}")
    if game.process.poll() is not None:
        fail("the window closed by itself instead of showing the failure", game)
    close_window(window)
    try:
        code = game.process.wait(timeout=20)
    except subprocess.TimeoutExpired:
        fail("the game did not end after its window closed", game)
    if code == 0:
        fail("the game exited 0 after a failure", game)
    if not any(located in line for line in game.errors):
        fail(f"standard error does not say {located!r}", game)


def main():
    args = sys.argv[1:]
    if len(args) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, headless, content = args[:3]
    shots = args[args.index("--shots") + 1] if "--shots" in args else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="rollover-broken-") as scratch:
        for name, breaks, path, located, extra in CASES:
            case_scratch = os.path.join(scratch, name.replace(" ", "-") + "-run")
            os.makedirs(case_scratch)
            copy = broken_copy(content, scratch, name, breaks, path)
            check_headless(headless, copy, case_scratch, located, extra)
            shot = os.path.join(shots, name.replace(" ", "-") + ".png") if shots else None
            check_window(program, copy, case_scratch, located, shot)
            print(f"{name}: said and failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
