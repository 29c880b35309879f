"""Checks the resource pack that tools/generate_assets.py makes from
assets/manifest.json: every picture at its size in both profiles and drawn to
be recognised, every sound a real tone, every shader a GLSL ES 1.00 source,
and the same bytes on every run.

Run by CTest; by hand: python3 -m unittest discover -s tests/pack -p '*_test.py'
"""

import json
import os
import plistlib
import re
import subprocess
import sys
import tempfile
import unittest
import wave

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GENERATOR = os.path.join(ROOT, "tools", "generate_assets.py")
MANIFEST = os.path.join(ROOT, "assets", "manifest.json")
PROFILES = {"SD": 1, "HD": 2}

sys.path.insert(0, os.path.join(ROOT, "tools"))


def generate(folder):
    subprocess.run([sys.executable, GENERATOR, MANIFEST, folder], check=True)


def load_manifest():
    with open(MANIFEST, encoding="utf-8") as f:
        return json.load(f)


def plist_frames(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    frames = dict(
        (name, tuple(map(int, rect)))
        for name, *rect in re.findall(r"<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>"
                                      r"<string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>", text))
    size = tuple(map(int, re.search(r"<key>size</key><string>\{(\d+),(\d+)\}</string>", text).groups()))
    return frames, size


def pixel_size(size, scale):
    return max(1, round(size[0] * scale)), max(1, round(size[1] * scale))


class PackContents(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.out = cls.folder.name
        generate(cls.out)
        cls.manifest = load_manifest()

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def frame(self, profile, sheet_plist, name):
        """The picture of one frame, cut from its sheet."""
        sheet = next(s for s in self.manifest["sheets"] if s["plist"] == sheet_plist)
        frames, _ = plist_frames(os.path.join(self.out, profile, sheet["plist"]))
        x, y, w, h = frames[name]
        with Image.open(os.path.join(self.out, profile, sheet["texture"])) as texture:
            return texture.convert("RGBA").crop((x, y, x + w, y + h))

    def test_every_frame_is_in_its_sheet_at_its_size_in_both_profiles(self):
        for profile, scale in PROFILES.items():
            for sheet in self.manifest["sheets"]:
                with self.subTest(profile=profile, sheet=sheet["plist"]):
                    frames, size = plist_frames(os.path.join(self.out, profile, sheet["plist"]))
                    self.assertEqual(set(frames), set(sheet["frames"]))
                    with Image.open(os.path.join(self.out, profile, sheet["texture"])) as texture:
                        self.assertEqual(texture.size, size)
                    for name, points in sheet["frames"].items():
                        x, y, w, h = frames[name]
                        self.assertEqual((w, h), pixel_size(points, scale), name)
                        self.assertTrue(x + w <= size[0] and y + h <= size[1], name)

    def test_no_frame_name_is_in_two_sheets(self):
        # The frame cache keeps one frame per name: a sheet loaded later shadows the other's frame,
        # and unloading it leaves the name without any frame.
        sheets_of = {}
        for sheet in self.manifest["sheets"]:
            for name in sheet["frames"]:
                sheets_of.setdefault(name, []).append(sheet["plist"])
        self.assertEqual({name: plists for name, plists in sheets_of.items() if len(plists) > 1}, {})

    def test_every_loose_image_is_at_its_size_in_both_profiles(self):
        for profile, scale in PROFILES.items():
            for name, points in self.manifest["files"].items():
                with self.subTest(profile=profile, file=name):
                    with Image.open(os.path.join(self.out, profile, name)) as image:
                        self.assertEqual(image.size, pixel_size(points, scale))

    def test_every_particle_definition_the_game_names_is_there_with_its_texture(self):
        named = set()
        for folder, _, files in os.walk(os.path.join(ROOT, "src")):
            for file in files:
                if file.endswith((".cpp", ".h")):
                    with open(os.path.join(folder, file), encoding="utf-8") as f:
                        named.update(re.findall(r'"(particle/[^"]+\.plist)"', f.read()))
        self.assertTrue(named, "the win celebration names its star showers")
        for profile in PROFILES:
            for path in sorted(named):
                with self.subTest(profile=profile, particles=path):
                    with open(os.path.join(self.out, profile, path), "rb") as f:
                        keys = plistlib.load(f)
                    self.assertIsInstance(keys["maxParticles"], int)
                    self.assertGreater(keys["maxParticles"], 0)
                    self.assertGreater(keys["particleLifespan"], 0)
                    texture = os.path.join(self.out, profile, os.path.dirname(path), keys["textureFileName"])
                    with Image.open(texture) as image:
                        self.assertGreater(image.convert("RGBA").getextrema()[3][1], 0, "a texture that shows")

    def test_card_faces_show_their_suit_colour_and_rounded_corners(self):
        # Suits 2 and 4 are red, 1 and 3 black; a card is white with its corners cut round.
        for profile in PROFILES:
            for code in ("11", "2T", "3Q", "4K", "27", "45"):
                with self.subTest(profile=profile, card=code):
                    face = self.frame(profile, "game/cards.plist", code + ".png")
                    pixels = list(face.getdata())
                    red = sum(1 for r, g, b, a in pixels if a > 200 and r > 150 and g < 90 and b < 90)
                    black = sum(1 for r, g, b, a in pixels if a > 200 and r < 60 and g < 60 and b < 60)
                    if code[0] in "24":
                        self.assertGreater(red, len(pixels) // 40)
                        self.assertEqual(black, 0)
                    else:
                        self.assertGreater(black, len(pixels) // 40)
                        self.assertEqual(red, 0)
                    self.assertLess(face.getpixel((0, 0))[3], 128)
                    w, h = face.size
                    self.assertEqual(face.getpixel((w // 2, h // 10))[:3], (252, 252, 248))

    def test_chips_of_different_amounts_differ_in_colour(self):
        chips = [name for name in next(s for s in self.manifest["sheets"] if s["plist"] == "game/game.plist")[
            "frames"] if name.startswith("game_chips_") and name != "game_chips_box.png"]
        self.assertGreaterEqual(len(chips), 13)
        for profile in PROFILES:
            # The rim between the edge spots carries the chip's colour.
            rims = {}
            for name in chips:
                face = self.frame(profile, "game/game.plist", name)
                w, h = face.size
                rims[name] = face.getpixel((int(w * 0.06) + 1, h // 2))[:3]
            with self.subTest(profile=profile):
                self.assertEqual(len(set(rims.values())), len(chips), rims)

    def test_sounds_are_short_or_looping_tones_in_16_bit_mono_wav(self):
        seen = {}
        for path in self.manifest["sounds"]:
            with self.subTest(sound=path):
                with open(os.path.join(self.out, path), "rb") as f:
                    data = f.read()
                self.assertEqual(data[:4], b"RIFF")
                with wave.open(os.path.join(self.out, path), "rb") as w:
                    self.assertEqual((w.getnchannels(), w.getsampwidth(), w.getframerate()), (1, 2, 22050))
                    seconds = w.getnframes() / w.getframerate()
                    frames = w.readframes(w.getnframes())
                samples = [int.from_bytes(frames[i:i + 2], "little", signed=True) for i in range(0, len(frames), 2)]
                self.assertGreater(max(abs(s) for s in samples), 1000)
                if "/Background/" in path:
                    self.assertGreaterEqual(seconds, 2)
                    self.assertLessEqual(seconds, 6)
                else:
                    self.assertGreaterEqual(seconds, 0.1)
                    self.assertLessEqual(seconds, 0.4)
                self.assertNotIn(data, seen, f"{path} sounds the same as {seen.get(data)}")
                seen[data] = path

    def test_shaders_are_glsl_es_1_sources(self):
        self.assertIn("Shaders/GrayColor.vsh", self.manifest["shaders"])
        self.assertIn("Shaders/GrayColor.fsh", self.manifest["shaders"])
        for path in self.manifest["shaders"]:
            with self.subTest(shader=path):
                with open(os.path.join(self.out, path), encoding="utf-8") as f:
                    source = f.read()
                self.assertTrue(source.startswith("#version 100\n"))
                if path.endswith(".fsh"):
                    self.assertRegex(source, r"\nprecision (lowp|mediump|highp) float;")
                    self.assertIn("gl_FragColor", source)
                else:
                    self.assertIn("uniform mat4 u_mvpMatrix;", source)
                    self.assertIn("gl_Position", source)
        with open(os.path.join(self.out, "Shaders/GrayColor.fsh"), encoding="utf-8") as f:
            self.assertIn("vec3(0.299, 0.587, 0.114)", f.read())


class PackFont(unittest.TestCase):
    def test_a_missing_font_stops_the_generator(self):
        from assetgen import font

        kept = font.FONT_PATH
        font.font.cache_clear()
        font.FONT_PATH = os.path.join(tempfile.gettempdir(), "no-such-font.ttc")
        try:
            with self.assertRaises(SystemExit) as stop:
                font.font(12)
            self.assertIn(font.FONT_PACKAGE, str(stop.exception.code))
        finally:
            font.FONT_PATH = kept
            font.font.cache_clear()


class PackDeterminism(unittest.TestCase):
    def test_two_runs_write_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            generate(first)
            generate(second)

            def files(folder):
                found = {}
                for parent, _, names in os.walk(folder):
                    for name in names:
                        path = os.path.join(parent, name)
                        with open(path, "rb") as f:
                            found[os.path.relpath(path, folder)] = f.read()
                return found

            a, b = files(first), files(second)
            self.assertEqual(sorted(a), sorted(b))
            self.assertEqual([p for p in a if a[p] != b[p]], [])


if __name__ == "__main__":
    unittest.main()
