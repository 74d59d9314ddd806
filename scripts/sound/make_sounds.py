"""Renders the scores of Sound/ into the game's Ogg Vorbis files and measures what it wrote.

Music (Sound/Music): the form is rendered once, with what rings on past its end (releases,
reverb), and that ring is added onto its start, as it sounds when the loop plays again: the
loop joins without a step. Music keeps the synthesiser's stereo (the scores place their
instruments), at 44.1 kHz. The file starts a little before a downbeat, where both sides of the
seam hear the same last bar rather than one side an attack; the encoder adds its own small
error at the file's ends, so a few such places (or the one `set seam` gives) and a few
encodings are tried, and the one whose decoded seam is cleanest is kept. Effects (Sound/Effects): rendered once, trimmed, faded and filtered
with SoX and made mono. Both are set to a level (RMS, dBFS) below a peak ceiling and encoded with
oggenc at a fixed serial number, so that the same scores give the same files.
"""

import argparse
import array
import math
import os
import subprocess
import sys
import tempfile
import wave

import ogg
import score as scores

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
SEAM_WINDOW = 0.05  # seconds compared at each end of a loop
# How much of a loop's start may follow its end in the encoded file (a step of 64 samples):
# the encoder then codes the end knowing what comes next, and the last page's end marker
# makes decoders stop at the loop's length. Which amount joins best varies; each is tried.
CONTINUATIONS = range(0, 1025, 64)
# Where a loop's file may start: seconds before its first downbeat.
SEAMS = (0.15, 0.2, 0.25, 0.3, 0.35)
# Below this, a prediction error is too small to weigh (about -50 dBFS).
QUIET_ERROR = 100
# A change of level across the seam that an ear would not take for a step.
LEVEL_STEP_DB = 1.5


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)


def read_rendered(path):
    """The synthesiser's output, one list of samples per channel; it must not have clipped on
    the way out."""
    _, channels = read_channels(path)
    if max((max(map(abs, c), default=0) for c in channels), default=0) >= 32767:
        raise scores.ScoreError("the synthesiser clipped: lower the score's 'set gain'")
    return channels


def read_channels(path):
    """The samples of a 16-bit WAV file, one list of floats per channel."""
    with wave.open(path, "rb") as source:
        rate, count = source.getframerate(), source.getnchannels()
        frames = array.array("h", source.readframes(source.getnframes()))
    if sys.byteorder != "little":
        frames.byteswap()
    return rate, [list(map(float, frames[c::count])) for c in range(count)]


def read_mono(path):
    rate, channels = read_channels(path)
    if len(channels) == 1:
        return rate, channels[0]
    return rate, [sum(frame) / len(frame) for frame in zip(*channels)]


def pcm16(samples):
    return array.array("h", (max(-32767, min(32767, round(s))) for s in samples))


def write_wav(path, rate, channels):
    """Writes one list of samples per channel (floats, or 16-bit ones already in arrays)."""
    arrays = [c if isinstance(c, array.array) else pcm16(c) for c in channels]
    data = array.array("h", bytes(2 * sum(map(len, arrays))))
    for index, samples in enumerate(arrays):
        data[index::len(arrays)] = samples
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as out:
        out.setnchannels(len(arrays))
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(data.tobytes())


def decibels(value):
    return 20 * math.log10(value / 32768.0) if value > 0 else -math.inf


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples)) if samples else 0.0


def level(channels, rms_dbfs, peak_dbfs):
    """Scales every channel alike to the RMS level asked for (over all of them), or less where
    the peak would pass its ceiling."""
    together = [s for c in channels for s in c]
    want = 32768.0 * 10 ** (rms_dbfs / 20) / max(rms(together), 1e-9)
    ceiling = 32768.0 * 10 ** (peak_dbfs / 20) / max(max(map(abs, together)), 1e-9)
    gain = min(want, ceiling)
    return [[s * gain for s in c] for c in channels]


def render(score, work, rate, ring_seconds):
    mid, wav = os.path.join(work, "score.mid"), os.path.join(work, "render.wav")
    score.write_midi(mid, ring_seconds)
    gain = score.settings.get("gain", "0.4")
    run("fluidsynth", "-n", "-i", "-q", "-R", "1", "-C", "0", "-g", gain, "-r", str(rate),
        "-o", "synth.reverb.room-size=" + score.settings.get("room", "0.6"),
        "-o", "synth.reverb.level=0.8", "-O", "s16", "-T", "wav", "-F", wav, SOUND_FONT, mid)
    return wav


def make_loop(score, work, rate):
    channels = read_rendered(render(score, work, rate, ring_seconds=8))
    seconds = score.seconds(score.form_ticks())
    length = seconds * rate
    if length.denominator != 1:
        raise scores.ScoreError(f"the form lasts {float(seconds)} s: not a whole number of "
                                f"samples at {rate} Hz")
    length = int(length)
    if len(channels[0]) < length:
        raise scores.ScoreError("the synthesiser rendered less than the form")
    loops = []
    for samples in channels:
        loop = samples[:length]
        for index, ring in enumerate(samples[length:]):
            loop[index % length] += ring
        loops.append(loop)
    return level(loops, float(score.settings.get("level", "-26")), -3.0)


def make_effect(score, work, rate):
    wav = render(score, work, rate, ring_seconds=2)
    read_rendered(wav)
    shaped = os.path.join(work, "shaped.wav")
    length = score.settings.get("length", "0.5")
    effects = ["trim", score.settings.get("start", "0"), length,
               "fade", "t", "0.002", length, score.settings.get("fade", "0.1")]
    if "lowpass" in score.settings:
        effects += ["lowpass", score.settings["lowpass"]]
    if "highpass" in score.settings:
        effects += ["highpass", score.settings["highpass"]]
    run("sox", "-R", wav, "-c", "1", shaped, *effects)  # -R: the same dither every time
    _, mono = read_mono(shaped)
    return level([mono], float(score.settings.get("level", "-16")), -3.0)


def prediction_errors(samples):
    """How far each sample lies from the straight line through the two before it: small for
    sound, large at a click."""
    return [abs(samples[i] - (2 * samples[i - 1] - samples[i - 2])) for i in range(2, len(samples))]


def seam_errors(channels, rate):
    """The prediction error across a loop's seam, and the largest one either side of it, in
    the channel where each is worst."""
    window = int(SEAM_WINDOW * rate)
    across, around = 0.0, 0.0
    for samples in channels:
        errors = prediction_errors(samples[-window:] + samples[:window])
        across = max(across, errors[window - 2], errors[window - 1])
        around = max(around, max(errors[:window - 2] + errors[window:]))
    return across, around


def decoded_edges(path, window):
    """The decoded length of an Ogg file and its first and last `window` samples, one list per
    channel."""
    with tempfile.NamedTemporaryFile(suffix=".wav") as decoded:
        run("oggdec", "-Q", "-o", decoded.name, path)
        with wave.open(decoded.name, "rb") as source:
            frames, count = source.getnframes(), source.getnchannels()
            head = array.array("h", source.readframes(window))
            source.setpos(max(0, frames - window))
            tail = array.array("h", source.readframes(window))
    for part in (head, tail):
        if sys.byteorder != "little":
            part.byteswap()
    return (frames, [list(map(float, head[c::count])) for c in range(count)],
            [list(map(float, tail[c::count])) for c in range(count)])


def decode(path):
    with tempfile.NamedTemporaryFile(suffix=".wav") as decoded:
        run("oggdec", "-Q", "-o", decoded.name, path)
        return read_channels(decoded.name)


def encode_loop(loop, rate, quality, out, work, seams):
    """Encodes the loop from the start and with the continuation whose decoded seam is cleanest,
    among those that decode to the loop's exact length."""
    window = int(SEAM_WINDOW * rate)
    wav = os.path.join(work, "loop.wav")
    loop = [pcm16(c) for c in loop]
    length = len(loop[0])
    best = None
    for seam in seams:
        cut = length - round(seam * rate)
        turned = [c[cut:] + c[:cut] for c in loop]
        for extra in CONTINUATIONS:
            candidate = os.path.join(work, f"{seam}-{extra}.ogg")
            write_wav(wav, rate, [c + c[:extra] for c in turned])
            run("oggenc", "-Q", "-q", quality, "--serial", "1", "-o", candidate, wav)
            try:
                ogg.end_at(candidate, length)
            except ValueError:
                break  # the last page starts before the loop ends: longer ones would too
            frames, head, tail = decoded_edges(candidate, window)
            if frames != length:
                continue
            # As the file: start ... end.
            across, around = seam_errors([h + t for h, t in zip(head, tail)], rate)
            # A level that steps at the seam counts first, then the click.
            steps = any(abs(decibels(rms(t)) - decibels(rms(h))) > LEVEL_STEP_DB
                        for h, t in zip(head, tail))
            badness = (steps, max(across, QUIET_ERROR) / max(around, QUIET_ERROR))
            if best is None or badness < best[0]:
                best = (badness, candidate)
    if best is None:
        raise scores.ScoreError("no encoding decodes to the loop's length")
    os.replace(best[1], out)


def measure(path, loops):
    """Decodes the Ogg file as it will be played and measures it."""
    rate, channels = decode(path)
    together = [s for c in channels for s in c]
    row = {
        "file": os.path.basename(path), "seconds": len(channels[0]) / rate,
        "channels": len(channels), "peak": decibels(max(map(abs, together))),
        "rms": decibels(rms(together)), "kB": os.path.getsize(path) / 1000,
    }
    if loops:
        window = int(SEAM_WINDOW * rate)
        steps = [decibels(rms(c[-window:])) - decibels(rms(c[:window])) for c in channels]
        row["seam_db"] = max(steps, key=abs)
        row["seam_error"], row["largest_error"] = seam_errors(channels, rate)
    return row


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sources", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("names", nargs="*", help="only these (file names without .score)")
    args = parser.parse_args()
    # Music at 44.1 kHz in stereo; quality -0.1 keeps all the tracks together within 5 MB, and
    # these soft, reverberant scores carry next to nothing above 10 kHz for it to cut.
    kinds = [("Music", make_loop, 44100, "-0.1"), ("Effects", make_effect, 44100, "3")]
    loops = {"Music"}
    rows = []
    for folder, make, rate, quality in kinds:
        directory = os.path.join(args.sources, folder)
        for file in sorted(os.listdir(directory)):
            name, extension = os.path.splitext(file)
            if extension != ".score" or (args.names and name not in args.names):
                continue
            score = scores.read(os.path.join(directory, file))
            quality_here = score.settings.get("quality", quality)
            out = os.path.join(args.out, name + ".ogg")
            with tempfile.TemporaryDirectory() as work:
                samples = make(score, work, rate)
                if folder in loops:
                    seams = [float(score.settings["seam"])] if "seam" in score.settings else SEAMS
                    encode_loop(samples, rate, quality_here, out, work, seams)
                else:
                    wav = os.path.join(work, "sound.wav")
                    write_wav(wav, rate, samples)
                    run("oggenc", "-Q", "-q", quality_here, "--serial", "1", "-o", out, wav)
            rows.append(measure(out, loops=folder in loops))
    print(f"{'file':24} {'s':>7} {'ch':>2} {'peak dB':>8} {'RMS dB':>7} {'kB':>6}  seam: "
          f"{'level dB':>8} {'error':>5} {'largest near':>12}")
    for row in rows:
        seam = (f"{row['seam_db']:>+8.2f} {row['seam_error']:>5.0f} {row['largest_error']:>12.0f}"
                if "seam_db" in row else "")
        print(f"{row['file']:24} {row['seconds']:>7.2f} {row['channels']:>2} {row['peak']:>8.2f} {row['rms']:>7.2f} "
              f"{row['kB']:>6.1f}  {seam}")
    music = sum(r["kB"] for r in rows if "seam_db" in r)
    print(f"music together: {music:.1f} kB")


if __name__ == "__main__":
    try:
        main()
    except scores.ScoreError as error:
        sys.exit(f"make-sounds: {error}")
