#!/usr/bin/env python3
"""A new player's first start in the real window, with the mouse alone, then a second start.

Usage (inside a display, e.g. xvfb-run -a):
    first_start_test.py ROLLOVER ROLLOVER_CUBES CONTENT

From a fresh preference file: chooses German on the language screen, accepts the privacy
policy, presses play in the menu, reads the first cube's intro as it is typed out and continues
it, rolls with an arrow and takes the roll back with the undo button, solves 1-1 and 1-2 by
clicking the arrows the solver's moves need (`rollover-cubes solve`), reads the German title of
1-2 from its label, opens the selection book and a cube's preview, changes the music volume in
the settings and closes the window. Every click lands where the trace says the game laid the
widget out. The second start must skip the first-start screens, show the menu in German and
play the music at the volume chosen.
"""

import csv
import json
import os
import subprocess
import sys
import tempfile

from window_game import WIDGETS, Game, close_and_wait, fail, fresh_environment

LOCALE = "de"
MUSIC_VOLUME = 0.25  # where along the slider the test clicks
DIALOGUE_STATES = ("DIALOGUE_INTRO", "DIALOGUE_OUTRO")


def strings(content, table):
    """The string table's texts in the test's locale, by key."""
    with open(os.path.join(content, "Localization", f"{table}.csv"), newline="") as f:
        return {row["keys"]: row[LOCALE] for row in csv.DictReader(f)}


def solution(cubes_tool, content, cube):
    """The solver's moves for a cube: grid shifts of rolls (the content's first cubes need no
    drag)."""
    out = subprocess.run([cubes_tool, "solve", os.path.join(content, "Cubes", f"{cube}.cube"),
                          "--json"], capture_output=True, text=True, check=True).stdout
    shifts = []
    for move in json.loads(out)["moves"]:
        kind, *numbers = move.split()
        if kind != "roll":
            fail(f"cube {cube} needs a {kind}; this test clicks arrows only")
        shifts.append([int(n) for n in numbers])
    return shifts


def play_dialogue(game, skip_label):
    """Reads each text as it is typed out and presses the first option that keeps the stories
    on, until the dialogue ends."""
    texts_seen = 0
    while game.state in DIALOGUE_STATES:
        game.until(lambda: "Dialogue Option" in game.widgets or game.state not in DIALOGUE_STATES,
                   60, "the dialogue's options")
        if game.state not in DIALOGUE_STATES:
            break
        if "Dialogue Option" not in game.widgets:
            fail("no option to press in the dialogue", game)
        text = game.texts.get(WIDGETS["dialogueText"], "")
        if not text:
            fail("the dialogue offers options without a text", game)
        texts_seen += 1
        game.widget("Dialogue Option")  # laid out and settled
        options = [w for w in game.widgets_in_order if w["name"] == "Dialogue Option"]
        option = next((w for w in options if w["text"] != skip_label), None)
        if option is None:
            fail(f"every option of the dialogue skips the stories: {options}", game)
        game.click_at(option)
        # The options go away with the click; the next text or the next screen follows.
        game.until(lambda: option["name"] not in game.widgets, 10, "the options to go")
    return texts_seen


def roll(game, shift):
    """Clicks the shown arrow that rolls by `shift`, once the view has come to rest, and waits
    for the move to end."""
    rolling = lambda: next((a["name"] for a in game.arrows if a["shown"] and a["shift"] == shift),
                           None)
    while True:
        game.until(lambda: rolling() is not None, 20, f"an arrow rolling {shift}")
        name = rolling()
        arrow = game.widget(name)  # the camera's turn over, the arrows at rest
        if rolling() == name:
            break
    game.click_at(arrow)
    game.wait_for(lambda line: line["event"] == "roll" and line["shift"] == shift, 5,
                  f"the roll {shift}")
    return game.wait_for(lambda line: line["event"] == "player", 10, "the move's end")["position"]


def through_dialogues_and_help(game, skip_label, done, what):
    """Answers the screens that come between two cubes until `done()` holds."""
    while not done():
        if game.state in DIALOGUE_STATES:
            play_dialogue(game, skip_label)
        elif game.state == "HELP":
            game.click(WIDGETS["helpBack"])
            game.until(lambda: game.state != "HELP", 10, "the way back from help")
        else:
            game.read_until(lambda line: done() or game.state in DIALOGUE_STATES + ("HELP",), 60,
                            what)
    return True


def in_play(game):
    """Whether the player can roll: in play, with an arrow shown."""
    return game.state == "PLAYING" and any(a["shown"] for a in game.arrows)


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    program, cubes_tool, content = sys.argv[1:]
    screens = strings(content, "Screens")
    cube_names = strings(content, "Cubes")
    skip_label = strings(content, "Dialogues").get("skip-stories")
    folder = tempfile.mkdtemp(prefix="rollover-first-start-")
    prefs = os.path.join(folder, "prefs.json")
    env = fresh_environment(prefs)
    args = ["--content", content]

    game = Game(program, env, size="540x960", args=args)
    game.wait_for(lambda line: line["event"] == "window", 30, "window")
    game.wait_for_state("SELECT_LANGUAGE")
    game.click(f"Language {LOCALE}")
    game.wait_for_state("PRIVACY_POLICY")
    game.click(WIDGETS["acceptPrivacyPolicy"])
    game.wait_for_state("MENU")
    game.click(WIDGETS["playButton"])
    game.wait_for_state("DIALOGUE_INTRO", 10)
    texts = play_dialogue(game, skip_label)
    print(f"1-1 intro: {texts} texts typed out and continued")
    through_dialogues_and_help(game, skip_label, lambda: in_play(game), "play of 1-1")

    moves = solution(cubes_tool, content, "1-1")
    game.settle(1.0)  # the camera's turn to the player's face
    first_at = roll(game, moves[0])
    game.click(WIDGETS["undoButton"])
    game.wait_for(lambda line: line["event"] == "undo", 5, "the undo")
    back_at = game.wait_for(lambda line: line["event"] == "player", 10, "the undo's end")["position"]
    if back_at == first_at:
        fail(f"the undo button left the player at {first_at}", game)
    print(f"rolled to {first_at} and undid back to {back_at}")
    for shift in moves:
        roll(game, shift)
    print(f"1-1 solved in {len(moves)} clicks")

    # The title is shown as the next cube is made, after 1-1's outro.
    title = f"{cube_names['cube']} 1-2\n{cube_names['1-2']}"
    through_dialogues_and_help(game, skip_label, lambda: "1-2" in game.texts.get(WIDGETS["cubeTitleText"], ""),
                               "the title of 1-2")
    if game.texts[WIDGETS["cubeTitleText"]] != title:
        fail(f"the title of 1-2 reads {game.texts[WIDGETS['cubeTitleText']]!r}, not {title!r}", game)
    print(f"title: {title!r}")
    through_dialogues_and_help(game, skip_label, lambda: in_play(game), "play of 1-2")
    for shift in solution(cubes_tool, content, "1-2"):
        roll(game, shift)
    print("1-2 solved")
    game.until(lambda: {"key": "LAST_CUBE", "value": "1-3"} in
               [{"key": p["key"], "value": p["value"]} for p in game.prefs], 20,
               "the progress to 1-3")

    through_dialogues_and_help(game, skip_label, lambda: in_play(game), "play of 1-3")
    game.click(WIDGETS["menuButton"])
    game.wait_for_state("MENU")
    game.click(WIDGETS["bookButton"])
    game.wait_for_state("SELECT_CUBE")
    game.click("Cube 1-2")
    game.wait_for_state("PREVIEW_CUBE")
    game.click(WIDGETS["previewBack"])
    game.wait_for_state("SELECT_CUBE")
    game.click(WIDGETS["bookBack"])
    game.wait_for_state("MENU")
    game.click(WIDGETS["settingsButton"])
    game.wait_for_state("SETTINGS")
    game.click(WIDGETS["musicVolume"], fraction=MUSIC_VOLUME)
    volume = game.wait_for(lambda line: line["event"] == "pref" and line["key"] == "MUSIC_VOLUME",
                           5, "the music volume stored")["value"]
    if abs(volume - MUSIC_VOLUME) > 0.05:
        fail(f"a click {MUSIC_VOLUME:.0%} along the slider stored {volume}", game)
    game.click(WIDGETS["settingsBack"])
    game.wait_for_state("MENU")
    close_and_wait(game)
    print(f"book, preview and settings visited; music volume {volume:.2f}")

    again = Game(program, env, size="540x960", args=args)
    again.wait_for(lambda line: line["event"] == "window", 30, "window")
    again.until(lambda: again.states, 30, "a game state")
    if again.states[0] != "MENU":
        fail(f"the second start begins in {again.states[0]}, not in the menu", again)
    play = again.widget(WIDGETS["playButton"])
    if play["text"] != screens.get("menu.play"):
        fail(f"the play button reads {play['text']!r} after the restart, not "
             f"{screens.get('menu.play')!r}", again)
    # The music player takes the stored volume when it starts, after its first clip began.
    heard = lambda: abs(again.volumes.get(WIDGETS["musicPlayer"], -1.0) - volume) <= 0.01
    again.read_until(lambda line: heard(), 10, "the music at the stored volume")
    if not heard():
        fail(f"the music plays at {again.volumes.get(WIDGETS['musicPlayer'])}, not {volume:.2f}", again)
    close_and_wait(again)
    print(f"second start: menu in {LOCALE}, music at {again.volumes[WIDGETS['musicPlayer']]:.2f}")
    print("first start test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
