"""Sets the length an Ogg Vorbis file decodes to, through the granule position of its last page."""

import struct


def _crc_table():
    table = []
    for byte in range(256):
        value = byte << 24
        for _ in range(8):
            value = ((value << 1) ^ 0x04C11DB7) if value & 0x80000000 else value << 1
        table.append(value & 0xFFFFFFFF)
    return table


_CRC = _crc_table()


def _crc(page):
    value = 0
    for byte in page:
        value = ((value << 8) & 0xFFFFFFFF) ^ _CRC[(value >> 24) ^ byte]
    return value


def end_at(path, samples):
    """Ogg lets the last page say the stream ends before its last packet does: decoders drop
    what lies past that sample. Raises when the last page begins after it."""
    with open(path, "rb") as source:
        data = bytearray(source.read())
    pages, at = [], 0
    while at < len(data):
        if data[at:at + 4] != b"OggS":
            raise ValueError(f"{path}: not an Ogg page at byte {at}")
        count = data[at + 26]
        body = sum(data[at + 27:at + 27 + count])
        pages.append(at)
        at += 27 + count + body
    last = pages[-1]
    (before,) = struct.unpack_from("<q", data, pages[-2] + 6)
    if not 0 <= before <= samples:
        raise ValueError(f"{path}: the last page starts at sample {before}, past {samples}")
    end = last + 27 + data[last + 26] + sum(data[last + 27:last + 27 + data[last + 26]])
    struct.pack_into("<q", data, last + 6, samples)
    struct.pack_into("<I", data, last + 22, 0)
    struct.pack_into("<I", data, last + 22, _crc(data[last:end]))
    with open(path, "wb") as out:
        out.write(data)
