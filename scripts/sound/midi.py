"""Writes Standard MIDI Files (format 1) with the standard library only."""

import struct

TICKS_PER_QUARTER = 480


def _variable_length(value):
    """A MIDI variable-length quantity: seven bits a byte, high bit set on all but the last."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def _track_chunk(events, end=0):
    """events: (tick, order, bytes) in any order; order breaks ties (note-offs before note-ons).
    The track ends at its last event or at `end`, whichever is later."""
    data = bytearray()
    now = 0
    for tick, _, message in sorted(events, key=lambda e: (e[0], e[1])):
        data += _variable_length(tick - now) + message
        now = tick
    data += _variable_length(max(0, end - now)) + b"\xff\x2f\x00"  # end of track
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


class Channel:
    """One instrument on one MIDI channel: its set-up and its notes."""

    def __init__(self, channel, program, volume=100, pan=64, reverb=40, chorus=0):
        self.channel = channel
        self.events = []
        status = 0xB0 | channel
        for controller, value in ((7, volume), (10, pan), (91, reverb), (93, chorus)):
            self.events.append((0, 0, bytes([status, controller, value])))
        if channel != 9:  # the drum channel keeps its standard kit
            self.events.append((0, 1, bytes([0xC0 | channel, program])))

    def note(self, start, length, pitch, velocity):
        if not 0 <= pitch <= 127:
            raise ValueError(f"pitch {pitch} is outside MIDI's range")
        velocity = max(1, min(127, velocity))
        self.events.append((start, 3, bytes([0x90 | self.channel, pitch, velocity])))
        self.events.append((start + length, 2, bytes([0x80 | self.channel, pitch, 0])))


def write(path, tempo_bpm, channels, end=0):
    """`end`: the tick the file lasts to at least, so that a player renders what rings on."""
    microseconds_per_quarter = round(60_000_000 / tempo_bpm)
    tempo_track = [(0, 0, b"\xff\x51\x03" + microseconds_per_quarter.to_bytes(3, "big"))]
    chunks = [_track_chunk(tempo_track, end)] + [_track_chunk(c.events) for c in channels]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS_PER_QUARTER)
    with open(path, "wb") as out:
        out.write(header + b"".join(chunks))
