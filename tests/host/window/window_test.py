"""The desktop window against the offscreen pictures: the same transcript, the same moments, the same pixels.

Runs the desktop host twice on one example round: headless with offscreen pictures, and in a window under Xvfb
at a fixed step of 1/60 s, whose taps go through the window's mouse events. Both must send the server the same
lines (the user's bet among them, so the taps reached the table) and write the same pictures at each scene change
and at the dump moment, pixel for pixel within a small tolerance. Exits 77 (skipped) where Xvfb or an OpenGL ES
context through EGL cannot be had.

Usage: window_test.py DESKTOP_BINARY TRANSCRIPT WORK_DIR
"""

import os
import shutil
import subprocess
import sys

from PIL import Image, ImageChops

SKIP = 77
# The window's host exits with this when no window opens.
NO_WINDOW = 3
SIZE = "640x360"
SECONDS = "11"
# After the bet is confirmed and the panel has slid away.
DUMP_AT = "10.9"
# Per channel, out of 255: rounding in the rasterizer, nothing a person sees.
TOLERANCE = 2
BET_SENT = '-> sendString "ST_HD set_bet 1000"'


def host_lines(output):
    """The calls the library made of the host and what it offered, without the transfers' addresses."""
    return [line for line in output.splitlines()
            if line.startswith("-> sendString") or "offered:" in line or "<- " in line]


def run(command, env):
    return subprocess.run(command, env=env, capture_output=True, text=True, timeout=120)


def compare(window_dir, offscreen_dir, diff_dir):
    """The names of the pictures that differ, each with the largest difference; a diff picture of each is kept."""
    wrong = []
    window_names = sorted(os.listdir(window_dir))
    offscreen_names = sorted(os.listdir(offscreen_dir))
    if window_names != offscreen_names:
        return [f"the window wrote {window_names}, offscreen {offscreen_names}"]
    for name in window_names:
        window = Image.open(os.path.join(window_dir, name)).convert("RGBA")
        offscreen = Image.open(os.path.join(offscreen_dir, name)).convert("RGBA")
        if window.size != offscreen.size:
            wrong.append(f"{name}: {window.size} against {offscreen.size}")
            continue
        difference = ImageChops.difference(window, offscreen)
        largest = max(high for _, high in difference.getextrema())
        if largest > TOLERANCE:
            os.makedirs(diff_dir, exist_ok=True)
            difference.convert("RGB").point(lambda v: min(255, v * 16)).save(os.path.join(diff_dir, name))
            wrong.append(f"{name}: a channel differs by {largest}")
    return wrong


def main():
    binary, transcript, work = sys.argv[1:4]
    if not shutil.which("xvfb-run") or not shutil.which("Xvfb"):
        print("no Xvfb here: skipped")
        return SKIP
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
    common = ["--transcript", transcript, "--size", SIZE, "--seconds", SECONDS, "--dump-at", DUMP_AT,
              "--writable"]
    offscreen = run([binary] + common + [os.path.join(work, "offscreen-writable"), "--png",
                                         os.path.join(work, "offscreen")], env)
    if offscreen.returncode != 0:
        print(offscreen.stderr)
        return 1
    # The windowing stack (D-Bus, the X11 pieces SDL loads and unloads) keeps allocations to the end that
    # LeakSanitizer cannot name; the same session's leaks are checked in the offscreen run above.
    window_env = dict(env)
    if "ASAN_OPTIONS" in env:
        window_env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"] + ":detect_leaks=0"
    window = run(["xvfb-run", "-a", "-s", f"-screen 0 {SIZE}x24", binary] + common +
                 [os.path.join(work, "window-writable"), "--png", os.path.join(work, "window"), "--window",
                  "--fixed-step", repr(1 / 60)], window_env)
    if window.returncode == NO_WINDOW:
        print(f"no OpenGL ES window here ({window.stderr.strip()}): skipped")
        return SKIP
    if window.returncode != 0:
        print(window.stdout[-2000:], window.stderr)
        return 1
    failures = []
    if BET_SENT not in window.stdout:
        failures.append("the window's taps did not place the bet")
    if host_lines(window.stdout) != host_lines(offscreen.stdout):
        failures.append("the window and the headless host sent or offered different things")
    failures += compare(os.path.join(work, "window"), os.path.join(work, "offscreen"), os.path.join(work, "diff"))
    for failure in failures:
        print(failure)
    if failures:
        print(f"pictures and differences in {work}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
