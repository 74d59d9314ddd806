"""Reads the text scores of Sound/ into MIDI channels; Sound/README.md describes the format."""

import re
import shlex
from fractions import Fraction

import midi

PITCH_CLASSES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_INTERVALS = {
    "": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "maj7": [0, 4, 7, 11],
    "m7": [0, 3, 7, 10], "6": [0, 4, 7, 9], "m6": [0, 3, 7, 9], "sus2": [0, 2, 7],
    "sus4": [0, 5, 7], "add9": [0, 4, 7, 14], "madd9": [0, 3, 7, 14],
    "maj9": [0, 4, 7, 11, 14], "m9": [0, 3, 7, 10, 14], "9": [0, 4, 7, 10, 14],
    "dim": [0, 3, 6], "m7b5": [0, 3, 6, 10], "aug": [0, 4, 8], "7sus4": [0, 5, 7, 10],
}
WHOLE = 4 * midi.TICKS_PER_QUARTER
COMMENT = re.compile(r"(^|\s)#.*")  # a '#' that starts a word; F# is a note


class ScoreError(Exception):
    pass


def _pitch_class(text):
    if not text or text[0] not in PITCH_CLASSES:
        raise ScoreError(f"'{text}' is not a note name")
    pc = PITCH_CLASSES[text[0]]
    rest = text[1:]
    while rest[:1] in ("#", "b"):
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pc % 12, rest


def pitch(text):
    """'C4' is middle C (60); sharps '#', flats 'b'."""
    pc, octave = _pitch_class(text)
    try:
        return 12 * (int(octave) + 1) + pc
    except ValueError:
        raise ScoreError(f"'{text}' has no octave") from None


def duration(text):
    """A fraction of a whole note ('1/4', '3/8', '1'); a trailing '.' adds half again."""
    dotted = text.endswith(".")
    value = Fraction(text[:-1] if dotted else text)
    if dotted:
        value *= Fraction(3, 2)
    ticks = value * WHOLE
    if ticks <= 0 or ticks.denominator != 1:
        raise ScoreError(f"duration '{text}' is not a whole number of ticks")
    return int(ticks)


class Chord:
    def __init__(self, symbol):
        name, _, bass = symbol.partition("/")
        self.root, quality = _pitch_class(name)
        if quality not in CHORD_INTERVALS:
            raise ScoreError(f"chord '{symbol}': unknown quality '{quality}'")
        self.intervals = CHORD_INTERVALS[quality]
        self.bass = _pitch_class(bass)[0] if bass else self.root

    def tone(self, degree, octave):
        """Degree 1 is the root, 2 the next chord tone up, ...; past the last, an octave up."""
        index = degree - 1
        count = len(self.intervals)
        return 12 * (octave + 1) + self.root + self.intervals[index % count] + 12 * (index // count)

    def bass_note(self, octave):
        return 12 * (octave + 1) + self.bass


class Score:
    def __init__(self):
        self.tempo = 80
        self.beats_per_bar = 4
        self.instruments = {}  # name -> midi.Channel
        self.sections = {}  # name -> (ticks, [(instrument, start, length, pitch, velocity)])
        self.form = []
        self.settings = {}  # free 'set key value' lines, for the renderer

    @property
    def bar_ticks(self):
        return self.beats_per_bar * midi.TICKS_PER_QUARTER

    def form_ticks(self):
        return sum(self.sections[name][0] for name in self.form)

    def seconds(self, ticks):
        return Fraction(ticks, midi.TICKS_PER_QUARTER) * 60 / Fraction(self.tempo)

    def write_midi(self, path, ring_seconds=0):
        """The form once, lasting `ring_seconds` longer so that what rings on is rendered."""
        for channel in self.instruments.values():
            channel.events = [e for e in channel.events if e[0] == 0 and e[1] < 2]
        start = 0
        for name in self.form:
            ticks, notes = self.sections[name]
            for instrument, at, length, note, velocity in notes:
                self.instruments[instrument].note(start + at, length, note, velocity)
            start += ticks
        ring = round(ring_seconds * self.tempo / 60 * midi.TICKS_PER_QUARTER)
        midi.write(path, self.tempo, list(self.instruments.values()), end=start + ring)


def _options(words):
    options, positional = {}, []
    for word in words:
        key, equals, value = word.partition("=")
        if equals:
            options[key] = value
        else:
            positional.append(word)
    return options, positional


def _accent(tick, bar_ticks):
    """A little weight on the first beat of the bar and on each beat, none off the beat."""
    if tick % bar_ticks == 0:
        return 6
    return 3 if tick % midi.TICKS_PER_QUARTER == 0 else 0


class _Section:
    def __init__(self, score, name):
        self.score = score
        self.name = name
        self.chords = []  # (start, length, Chord)
        self.ticks = 0
        self.notes = []

    def set_chords(self, words):
        previous = None
        for word in words:
            symbol, _, repeat = word.partition("*")
            for _ in range(int(repeat or 1)):
                parts = previous if symbol == "%" else symbol.split(",")
                if parts is None:
                    raise ScoreError("'%' repeats the previous bar, and there is none")
                length = self.score.bar_ticks // len(parts)
                for part in parts:
                    self.chords.append((self.ticks, length, Chord(part)))
                    self.ticks += length
                previous = parts

    def add(self, instrument, start, length, note, velocity):
        self.notes.append((instrument, start, length, note, velocity))

    def part(self, instrument, mode, options, positional, melody):
        if instrument not in self.score.instruments:
            raise ScoreError(f"unknown instrument '{instrument}'")
        octave = int(options.get("octave", 4))
        velocity = int(options.get("velocity", 64))
        if mode == "hold":
            degrees = [int(d) for d in options.get("tones", "1 2 3 4").split()]
            for start, length, chord in self.chords:
                for degree in degrees:
                    self.add(instrument, start, length, chord.tone(degree, octave),
                             velocity + _accent(start, self.score.bar_ticks))
        elif mode in ("arp", "beat"):
            if not positional:
                raise ScoreError(f"{mode} needs a pattern")
            step = duration(options.get("step", "1/8"))
            for start, length, chord in self._spans(options):
                self._pattern(instrument, mode, positional[0].split(), step, start, length,
                              chord, octave, velocity)
        elif mode == "notes":
            self._melody(instrument, melody, velocity)
        else:
            raise ScoreError(f"unknown part mode '{mode}'")

    def _spans(self, options):
        """Where a pattern starts over: at each chord, or at each `every` (a duration)."""
        if "every" not in options:
            return self.chords
        every = duration(options["every"])
        spans = []
        for start in range(0, self.ticks, every):
            chord = next(c for s, n, c in self.chords if s <= start < s + n)
            spans.append((start, min(every, self.ticks - start), chord))
        return spans

    def _pattern(self, instrument, mode, tokens, step, start, length, chord, octave, velocity):
        held = None  # [start, length, pitch] of the note a '-' lengthens
        for index in range(length // step):
            token = tokens[index % len(tokens)]
            at = start + index * step
            if token == "-":
                if held:
                    held[1] += step
                continue
            if held:
                self.add(instrument, held[0], held[1], held[2],
                         velocity + _accent(held[0], self.score.bar_ticks))
                held = None
            if token == ".":
                continue
            if mode == "beat":
                note = int(token)
            else:
                shift = 12 * (token.count("^") - token.count("v"))
                base = token.strip("^v")
                note = (chord.bass_note(octave) if base == "b" else chord.tone(int(base), octave))
                note += shift
            held = [at, step, note]
        if held:
            self.add(instrument, held[0], held[1], held[2],
                     velocity + _accent(held[0], self.score.bar_ticks))

    def _melody(self, instrument, text, velocity):
        at, last_length, last_notes = 0, duration("1/4"), []
        bar = self.score.bar_ticks
        for token in text.split():
            if token == "|":
                if at % bar:
                    raise ScoreError(f"section {self.name}: a bar line falls off the bar "
                                     f"(after {Fraction(at, bar)} bars)")
                continue
            name, colon, length_text = token.partition(":")
            length = duration(length_text) if colon else last_length
            if name == "-":  # a tie: the notes before sound on
                for note in last_notes:
                    note[2] += length
            elif name != "r":
                last_notes = []
                for one in name.split("+"):
                    loud = velocity + _accent(at, bar) + (8 if one.endswith("!") else 0)
                    note = [instrument, at, length, pitch(one.rstrip("!")), loud]
                    last_notes.append(note)
                    self.notes.append(note)
            else:
                last_notes = []
            at += length
            last_length = length
        if at != self.ticks:
            raise ScoreError(f"section {self.name}: {instrument}'s notes last "
                             f"{Fraction(at, bar)} bars, its chords {Fraction(self.ticks, bar)}")


def read(path):
    score = Score()
    section = None
    with open(path, encoding="utf-8") as source:
        lines = list(source)
    for number, raw in enumerate(lines, 1):
        line = COMMENT.sub("", raw).strip()
        if not line:
            continue
        try:
            head, colon, melody = line.partition(":")
            if colon and " " in head.strip() and head.split()[1] == "notes":
                words = shlex.split(head)
            else:
                words, melody = shlex.split(line), ""
            keyword = words[0]
            if keyword == "tempo":
                score.tempo = int(words[1])
            elif keyword == "meter":
                score.beats_per_bar = int(words[1])
            elif keyword == "set":
                score.settings[words[1]] = " ".join(words[2:])
            elif keyword == "instrument":
                options, positional = _options(words[2:])
                drums = "drums" in positional
                channel = 9 if drums else len([c for c in score.instruments.values()
                                               if c.channel != 9])
                if channel == 9 and not drums:
                    channel += 1
                score.instruments[words[1]] = midi.Channel(
                    channel, int(options.get("program", 1)) - 1,
                    volume=int(options.get("volume", 100)), pan=int(options.get("pan", 64)),
                    reverb=int(options.get("reverb", 40)), chorus=int(options.get("chorus", 0)))
            elif keyword == "section":
                section = _Section(score, words[1])
            elif keyword == "end":
                score.sections[section.name] = (section.ticks, section.notes)
                section = None
            elif keyword == "form":
                score.form = words[1:]
            elif section is None:
                raise ScoreError(f"'{keyword}' outside a section")
            elif keyword == "chords":
                section.set_chords(words[1:])
            else:
                options, positional = _options(words[2:])
                section.part(keyword, words[1], options, positional, melody)
        except (ScoreError, ValueError, IndexError, KeyError, StopIteration) as error:
            raise ScoreError(f"{path}:{number}: {error}") from None
    missing = [name for name in score.form if name not in score.sections]
    if not score.form or missing:
        raise ScoreError(f"{path}: the form is empty or names unknown sections {missing}")
    return score
