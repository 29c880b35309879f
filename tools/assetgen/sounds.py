"""Short tones for the effects and quiet chords for the music.

Every sound is a WAV file (16-bit PCM, mono, 22050 Hz) under the name the
game asks for, ".mp3" and ".ogg" included: players detect the format from
the content. Each effect has a recipe of its own so they can be told apart by
ear; music is a chord whose notes are whole numbers of hertz, so a track of
whole seconds ends where it starts and loops without a click. The noise of the
card sounds comes from a fixed-seed generator: the bytes never change.
"""

import array
import io
import math
import os
import wave

RATE = 22050
PEAK = 32767

# Effect recipes: a list of notes (start s, length s, start Hz, end Hz, wave, volume).
# wave: "sine", "square" (softened), "noise".
EFFECTS = {
    "chipone": [(0, 0.05, 2200, 1900, "sine", 0.5), (0.06, 0.05, 2500, 2100, "sine", 0.4)],
    "betChip": [(0, 0.04, 2000, 1800, "sine", 0.5), (0.05, 0.04, 2300, 2000, "sine", 0.45),
                (0.1, 0.05, 2600, 2200, "sine", 0.4)],
    "clockhurry": [(0, 0.03, 1200, 1200, "square", 0.35), (0.12, 0.03, 1200, 1200, "square", 0.35),
                   (0.24, 0.03, 1500, 1500, "square", 0.35)],
    "yourturn": [(0, 0.12, 660, 660, "sine", 0.5), (0.12, 0.2, 880, 880, "sine", 0.5)],
    "levelUp": [(0, 0.08, 523, 523, "square", 0.3), (0.08, 0.08, 659, 659, "square", 0.3),
                (0.16, 0.08, 784, 784, "square", 0.3), (0.24, 0.16, 1047, 1047, "square", 0.3)],
    "mood_00": [(0, 0.25, 300, 700, "sine", 0.5)],
    "mood_01": [(0, 0.25, 700, 300, "sine", 0.5)],
    "mood_02": [(0, 0.1, 500, 500, "square", 0.3), (0.15, 0.1, 500, 500, "square", 0.3)],
    "mood_03": [(0, 0.3, 200, 900, "square", 0.25)],
    "mood_04": [(0, 0.1, 988, 988, "sine", 0.45), (0.1, 0.1, 784, 784, "sine", 0.45),
                (0.2, 0.15, 988, 988, "sine", 0.45)],
    "washCard": [(0, 0.4, 0, 0, "noise", 0.35)],
    "sendCard": [(0, 0.12, 0, 0, "noise", 0.4)],
    "turnCard": [(0, 0.1, 0, 0, "noise", 0.3), (0, 0.05, 900, 600, "sine", 0.25)],
    "win": [(0, 0.1, 523, 523, "sine", 0.45), (0.1, 0.1, 659, 659, "sine", 0.45),
            (0.2, 0.2, 784, 784, "sine", 0.45)],
    "win_small": [(0, 0.1, 659, 659, "sine", 0.4), (0.1, 0.15, 784, 784, "sine", 0.4)],
    "777": [(0, 0.1, 784, 784, "square", 0.3), (0.1, 0.1, 784, 784, "square", 0.3),
            (0.2, 0.2, 1175, 1175, "square", 0.3)],
    "5dragon": [(0, 0.4, 220, 880, "square", 0.25), (0.2, 0.2, 1319, 1319, "sine", 0.3)],
    "sf": [(0, 0.07, 587, 587, "sine", 0.4), (0.07, 0.07, 698, 698, "sine", 0.4),
           (0.14, 0.07, 880, 880, "sine", 0.4), (0.21, 0.19, 1175, 1175, "sine", 0.4)],
    "burst": [(0, 0.35, 420, 110, "square", 0.35)],
    "bj": [(0, 0.08, 784, 784, "sine", 0.45), (0.08, 0.08, 988, 988, "sine", 0.45),
           (0.16, 0.08, 1175, 1175, "sine", 0.45), (0.24, 0.16, 1568, 1568, "sine", 0.45)],
    "applause": [(0, 0.4, 0, 0, "noise", 0.3)],
}

# Music: the chord of each track (whole hertz), its length in whole seconds.
MUSIC = {
    "entrance": ([262, 330, 392], 3),
    "Lobbymix": ([220, 262, 330], 3),
    "game_vip": ([175, 220, 262, 330], 3),
    "GameMixTwo": ([196, 247, 294], 3),
}
MUSIC_VOLUME = 0.12


class Noise:
    """A fixed-seed linear congruential generator: the same hiss every build."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def envelope(t, length):
    attack, release = min(0.005, length / 4), min(0.04, length / 2)
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0 - 0.5 * t / length


def render_effect(name, notes):
    length = max(start + duration for start, duration, *_ in notes)
    samples = [0.0] * int(round(length * RATE))
    for start, duration, f0, f1, kind, volume in notes:
        noise = Noise(sum(map(ord, name)) * 7919 + int(start * 1000))
        phase = 0.0
        first = int(round(start * RATE))
        for i in range(int(round(duration * RATE))):
            t = i / RATE
            frequency = f0 + (f1 - f0) * t / duration
            phase += 2 * math.pi * frequency / RATE
            if kind == "noise":
                value = noise.next()
            elif kind == "square":
                # A few odd harmonics: square-ish, without the harshness of a true square.
                value = math.sin(phase) + math.sin(3 * phase) / 3 + math.sin(5 * phase) / 5
            else:
                value = math.sin(phase)
            if first + i < len(samples):
                samples[first + i] += value * volume * envelope(t, duration)
    return samples


def render_music(chord, seconds):
    count = seconds * RATE
    scale = MUSIC_VOLUME / len(chord)
    out = []
    for i in range(count):
        t = i / RATE
        # A slow swell, one whole cycle per track, keeps the loop seamless.
        swell = 0.75 + 0.25 * math.cos(2 * math.pi * t / seconds)
        out.append(swell * scale * sum(math.sin(2 * math.pi * f * t) for f in chord))
    return out


def wav_bytes(samples):
    pcm = array.array("h", (max(-PEAK, min(PEAK, int(round(s * PEAK)))) for s in samples))
    if pcm.itemsize != 2:
        raise AssertionError("16-bit samples expected")
    if array.array("h", [1]).tobytes() != b"\x01\x00":
        pcm.byteswap()  # WAV is little-endian
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    return out.getvalue()


def sound(path):
    """The WAV bytes for a manifest sound path such as "Music/Effect/win.mp3"."""
    stem = os.path.splitext(os.path.basename(path))[0]
    if stem in MUSIC:
        return wav_bytes(render_music(*MUSIC[stem]))
    if stem in EFFECTS:
        return wav_bytes(render_effect(stem, EFFECTS[stem]))
    # A sound the tables do not know still gets a short tone of its own pitch.
    pitch = 300 + sum(map(ord, stem)) % 900
    return wav_bytes(render_effect(stem, [(0, 0.15, pitch, pitch, "sine", 0.4)]))
