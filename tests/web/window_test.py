"""The web window and Web Audio in headless chromium as a phone, on a check page of their own
(tests/web/window/WebWindowCheck.cpp and what it uses of the engine, built here with em++): touches,
the mouse and keys reach the pointer router in canvas pixels, the canvas follows the viewport at the
device's pixel ratio, the page going out of sight pauses the app and its sound, and sound waits for
the first touch, which also asks for fullscreen.

    python3 tests/web/window_test.py
Exits 77 (skipped) when em++ or chromium is missing."""

import concurrent.futures
import functools
import glob
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import cdp  # noqa: E402


def check_sources():
    """The check page and the engine rooms it stands on, as the web build picks them by name."""
    sources = ["tests/web/window/WebWindowCheck.cpp"]
    for room in ("core", "platform", "ui", "render", "audio", "window"):
        for path in sorted(glob.glob(os.path.join(ROOT, "engine", room, "*.cpp"))):
            name = os.path.basename(path)
            if not name.startswith(("Sdl", "Icu", "Curl", "Libdeflate")):
                sources.append(os.path.relpath(path, ROOT))
    return sources


LINK_OPTIONS = ["-sPTHREAD_POOL_SIZE=2", "-sALLOW_MEMORY_GROWTH=1", "-sINITIAL_MEMORY=67108864",
                "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"]


def build_check(site):
    """Compiles the check page into site (three files at a time, through ccache where there is
    one); answers an error text or None. The engine's objects go into an archive, so the page takes
    only what it uses."""
    work = os.path.join(site, "..", "objects")
    include = os.path.join(work, "include")
    os.makedirs(include, exist_ok=True)
    if not os.path.exists(os.path.join(include, "nlohmann")):
        os.symlink("/usr/include/nlohmann", os.path.join(include, "nlohmann"))
    environment = dict(os.environ)
    # em++'s JavaScript optimizer needs Debian's acorn, which node finds only there.
    environment["NODE_PATH"] = ":".join(filter(None, [environment.get("NODE_PATH"), "/usr/share/nodejs"]))
    if shutil.which("ccache") and not environment.get("EM_COMPILER_WRAPPER"):
        environment["EM_COMPILER_WRAPPER"] = "ccache"
    flags = ["-std=c++20", "-pthread", "-fexceptions", "-O1", "-Wall", "-Wextra", "-Werror", f"-I{ROOT}", f"-isystem{include}"]

    def compile_one(source):
        target = os.path.join(work, source.replace("/", "_") + ".o")
        done = subprocess.run(["em++", *flags, "-c", os.path.join(ROOT, source), "-o", target],
                              env=environment, capture_output=True, text=True, timeout=600)
        return target, (done.stdout + done.stderr if done.returncode else None)

    sources = check_sources()
    with concurrent.futures.ThreadPoolExecutor(3) as pool:
        results = list(pool.map(compile_one, sources))
    errors = [error for _, error in results if error]
    if errors:
        return "\n".join(errors)
    page, engine = results[0][0], [target for target, _ in results[1:]]
    archive = os.path.join(work, "engine.a")
    if os.path.exists(archive):
        os.remove(archive)
    linked = subprocess.run(["emar", "rcs", archive, *engine], env=environment, capture_output=True, text=True)
    if linked.returncode == 0:
        sound = os.path.join(ROOT, "content", "Sounds", "click.ogg")
        linked = subprocess.run(
            ["em++", "-pthread", "-fexceptions", "-O1", "-Wno-pthreads-mem-growth", page, archive, *LINK_OPTIONS,
             "--embed-file", f"{sound}@/content/Sounds/click.ogg", "-o", os.path.join(site, "window_check.js")],
            env=environment, capture_output=True, text=True, timeout=600)
    if linked.returncode:
        return linked.stdout + linked.stderr
    shutil.copy(os.path.join(HERE, "window", "window_check.html"), site)
    return None


class _IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the page cross-origin isolated, as the module's threads need."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm", ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


class WindowCheckPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Class cleanups run even when this set-up fails half-way, so no browser is left running.
        scratch = tempfile.TemporaryDirectory(prefix="lexilink-window-check-")
        cls.addClassCleanup(scratch.cleanup)
        site = os.path.join(scratch.name, "site")
        os.makedirs(site)
        error = build_check(site)
        if error:
            raise AssertionError("the check page does not build:\n" + error[-4000:])
        handler = functools.partial(_IsolatedHandler, directory=site)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.addClassCleanup(cls.server.shutdown)
        # Sound must wait for a gesture here as on a phone, whatever the headless default.
        cls.browser = cdp.Chromium(extra_args=("--autoplay-policy=document-user-activation-required",))
        cls.addClassCleanup(cls.browser.close)
        cls.session = cls.browser.page_session()
        cls.addClassCleanup(cls.session.close)
        cls.exceptions = []
        cls.session.listeners.append(
            lambda method, params: cls.exceptions.append(params) if method == "Runtime.exceptionThrown" else None
        )
        cls.session.call("Runtime.enable")
        cls.session.call("Page.enable")
        cls.phone = cdp.Phone(cls.session, width=360, height=640, scale=1.5)
        cls.session.call("Page.navigate", {"url": f"http://127.0.0.1:{cls.server.server_address[1]}/window_check.html"})
        cls.wait_for(lambda s: s is not None, "typeof Module === 'undefined' ? null : Module.windowCheck || null", timeout=60)

    @classmethod
    def wait_for(cls, condition, expression="Module.windowCheck", timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            value = cls.session.evaluate(expression)
            if condition(value):
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"{expression} stayed {value!r}")
            time.sleep(0.05)

    def log_after(self, action, count, timeout=10.0):
        """The lines the page records after the action, once there are count of them."""
        start = self.session.evaluate("(Module.windowCheckLog || []).length")
        action()
        lines = self.wait_for(lambda l: len(l) >= start + count, "Module.windowCheckLog || []", timeout)
        return lines[start:]

    def touches(self, kind, points):
        self.session.call(
            "Input.dispatchTouchEvent",
            {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, x, y in points]},
        )

    def test_1_sound_waits_for_the_first_touch_and_then_plays(self):
        state = self.wait_for(lambda s: s["music"] and s["fileSound"])
        self.assertEqual(state["audioState"], "suspended")
        decoded = self.session.evaluate(
            "Object.values(Module.lexilinkAudio.buffers).filter(b => b.state === 1 && b.buffer.duration > 0).length"
        )
        self.assertEqual(decoded, 3, "the OGG file and the two made sounds are buffers")
        # A short sound asked for before any touch was skipped, not kept to sound later; the
        # first tap lets the page sound, its own click included.
        self.assertEqual(self.session.evaluate("Module.windowCheckClicks"), [False])
        self.phone.tap(100, 100)
        self.assertEqual(self.wait_for(lambda c: len(c) >= 2, "Module.windowCheckClicks"), [False, True])
        # That touch also asked for fullscreen, which headless chromium grants.
        self.wait_for(lambda full: full, "!!document.fullscreenElement")
        self.wait_for(lambda s: s["audioState"] == "running")

    def test_2_touches_reach_the_router_in_canvas_pixels_each_finger_its_own_gesture(self):
        state = self.wait_for(lambda s: s["width"] == 540)
        self.assertEqual((state["width"], state["height"], state["ratio"]), (540, 960, 1.5))
        # The phone's finger is touch point 1, the router's pointer 2 (the mouse keeps 0).
        lines = self.log_after(lambda: self.phone.drag([(100, 200), (120, 260)], steps_between=2), 4)
        self.assertEqual(lines[0], "down 2 150 300")
        self.assertEqual(lines[-2:], ["up 2 180 390", "click 2 180 390"])
        self.assertTrue(all(l.startswith("drag 2") for l in lines[1:-2]), lines)

        def two_fingers():
            self.touches("touchStart", [(0, 10, 10), (1, 200, 400)])
            self.touches("touchEnd", [(1, 200, 400)])
            self.touches("touchEnd", [])

        lines = self.log_after(two_fingers, 6)
        self.assertEqual(sorted(l for l in lines if l.startswith("down")), ["down 1 15 15", "down 2 300 600"])
        self.assertIn("up 2 300 600", lines)
        self.assertIn("up 1 15 15", lines)

    def test_3_the_mouse_and_keys_reach_the_router(self):
        def click():
            for kind in ("mousePressed", "mouseReleased"):
                self.session.call("Input.dispatchMouseEvent", {"type": kind, "x": 40, "y": 60, "button": "left", "clickCount": 1})

        lines = self.log_after(click, 3)
        self.assertEqual(lines[:3], ["down 0 60 90", "up 0 60 90", "click 0 60 90"])

        def keys():
            for key, text, code in (("ArrowLeft", "", 37), ("ş", "ş", 0), ("Tab", "", 9)):
                params = {"type": "keyDown", "key": key, "windowsVirtualKeyCode": code}
                if text:
                    params["text"] = text
                if key == "Tab":
                    params["modifiers"] = 8  # Shift
                self.session.call("Input.dispatchKeyEvent", params)
                self.session.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": key})

        # The game's keys: Left (6), a text key with its character, Shift+Tab (5).
        self.assertEqual(self.log_after(keys, 3), ["key 6 ", "key 0 ş", "key 5  shift"])

    def test_4_the_canvas_follows_the_viewport(self):
        self.session.call(
            "Emulation.setDeviceMetricsOverride", {"width": 640, "height": 360, "deviceScaleFactor": 2, "mobile": True}
        )
        state = self.wait_for(lambda s: s["width"] == 1280 and s["height"] == 720)
        self.assertEqual(state["ratio"], 2)
        size = self.session.evaluate("[document.querySelector('#canvas').width, document.querySelector('#canvas').height]")
        self.assertEqual(size, [1280, 720])
        # The same spot of the page is the same canvas pixel at the new ratio.
        lines = self.log_after(lambda: self.phone.tap(100, 50), 3)
        self.assertEqual(lines[0], "down 2 200 100")
        self.phone = cdp.Phone(self.session, width=360, height=640, scale=1.5)
        self.wait_for(lambda s: s["width"] == 540 and s["height"] == 960)

    def test_5_the_page_out_of_sight_pauses_the_app_and_its_sound(self):
        self.wait_for(lambda s: s["audioState"] == "running")
        hide = (
            "Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});"
            "document.dispatchEvent(new Event('visibilitychange'));"
        )
        self.session.evaluate("Module.windowCheckLog = []")
        lines = self.log_after(lambda: self.session.evaluate(hide), 1)
        self.assertEqual(lines, ["paused"])
        # The whole output stops; the music stays the player's, to go on where it stood.
        state = self.wait_for(lambda s: s["paused"] and s["audioState"] == "suspended")
        self.assertTrue(state["music"])
        show = (
            "Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'visible'});"
            "document.dispatchEvent(new Event('visibilitychange'));"
        )
        self.assertEqual(self.log_after(lambda: self.session.evaluate(show), 1), ["resumed"])
        self.wait_for(lambda s: not s["paused"] and s["audioState"] == "running")
        # Leaving the page pauses too, before it is gone.
        lines = self.log_after(lambda: self.session.evaluate("window.dispatchEvent(new PageTransitionEvent('pagehide'))"), 1)
        self.assertEqual(lines, ["paused"])
        self.log_after(lambda: self.session.evaluate("window.dispatchEvent(new PageTransitionEvent('pageshow'))"), 1)

    def test_6_nothing_the_page_did_threw(self):
        # Fullscreen and the portrait lock were asked for at the first touch; refused or not, quietly.
        self.assertEqual(self.exceptions, [])


if __name__ == "__main__":
    if not (shutil.which("em++") and cdp.find_chromium()):
        print("Skipped the window check: em++ or chromium is not installed")
        sys.exit(77)
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
