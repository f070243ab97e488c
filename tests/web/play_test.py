"""Plays the web build in headless chromium as a phone: the first start and levels 1-3 by touch,
then a reload that must find the progress intact; compares screenshots of the main screen and a
level with the desktop executable's and writes the figures of the run.

    python3 tests/web/play_test.py --url http://127.0.0.1:8765/ --desktop build/app/lexilink --out DIR

The game's state is read through the driver's commands the page exposes
(Module.lexilinkCommand); every gesture is a touch event at the element's place on the canvas.
Exits 1 with the step that failed; the artefacts (screenshots, their differences, the page's
console, chromium's log, figures.json) stay in the output folder either way.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cdp  # noqa: E402
import pictures  # noqa: E402

# A phone's CSS size and pixel ratio: 540x960 device pixels, the desktop's default screen.
PHONE = (360, 640, 1.5)

# Beyond these a screenshot is not the same picture as the desktop's: a blank or black canvas, a
# missing layer, the wrong scale or a wrong colour everywhere. Text rasterised by the browser and
# anti-aliasing stay well below.
GROSS_MEAN_DIFFERENCE = 0.10
GROSS_DIFFERENT_PIXELS = 0.25

# The first-start taps of the desktop driver's tests, in order.
FIRST_START = ["Language_EN", "OkButton", "ConfirmButton", "DailyBonusBox2", "DailyBonusCollectButton"]

# Watches every animation frame from the document's start: when the game drew its first frame,
# and, while recording, the times of the browser's frames.
_PAGE_PROBE = """
(() => {
  performance.setResourceTimingBufferSize(100000);
  const probe = window.__lexilinkProbe = {firstFrameMs: null, recording: false, frameTimes: []};
  const frameCount = () => {
    const m = window.Module;
    if (!m || typeof m.lexilinkCommand !== 'function') return 0;
    try {
      const answer = m.lexilinkCommand('{"cmd":"frames"}');
      return typeof answer === 'string' ? (JSON.parse(answer).count || 0) : 0;
    } catch (e) { return 0; }
  };
  const tick = t => {
    if (probe.firstFrameMs === null && frameCount() > 0) probe.firstFrameMs = performance.now();
    if (probe.recording) probe.frameTimes.push(t);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
})();
"""


class StepFailed(Exception):
    pass


class BrowserGame:
    """The game in the page: its driver commands, its elements and touches at their places."""

    def __init__(self, session, phone, log):
        self.session, self.phone, self.log = session, phone, log
        self.exceptions = []
        self.slowest_command = ("", 0.0)
        self.console = []
        session.listeners.append(self._on_event)

    def _on_event(self, method, params):
        if method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.exceptions.append(text)
            self.console.append(f"[exception] {text}")
        elif method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append(f"[{params.get('type')}] {text}")

    def command(self, **fields):
        line = json.dumps(fields)
        started = time.monotonic()
        answer = self.session.evaluate(f"Promise.resolve(Module.lexilinkCommand({json.dumps(line)}))")
        # A command runs on the page's main thread: while it runs, the game stands still.
        seconds = time.monotonic() - started
        if seconds > self.slowest_command[1]:
            self.slowest_command = (fields["cmd"], seconds)
        if not isinstance(answer, str):
            raise StepFailed(f"{fields['cmd']} answered {answer!r} instead of the answer's JSON text")
        parsed = json.loads(answer)
        if not parsed.get("ok"):
            raise StepFailed(f"{fields['cmd']} failed: {parsed.get('error')}")
        # Events piled up meanwhile (console, network) are read by the listeners; keep none.
        self.session.drop_events()
        return parsed

    def ready(self):
        try:
            return self.session.evaluate("typeof Module === 'object' && typeof Module.lexilinkCommand === 'function'")
        except cdp.CdpError:
            return False  # the document is being replaced (a navigation or a reload)

    def state(self):
        return self.command(cmd="state")

    def wait(self, what, predicate, timeout=20.0, interval=0.15):
        """The first true value of predicate(), polled; StepFailed naming what was awaited."""
        deadline = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.monotonic() > deadline:
                raise StepFailed(f"waited {timeout:g} s for {what}; the game's state: {self._state_summary()}")
            time.sleep(interval)

    def _state_summary(self):
        try:
            s = self.state()
        except Exception as error:  # the page itself may be what broke
            return f"(unreadable: {error})"
        level = s.get("level") or {}
        return json.dumps({k: s.get(k) for k in ("scene", "screen", "popups", "coins", "ads")} | {"level": level.get("gameLevelNumber")})

    def interactable(self, name):
        """The element of that name a tap at its centre reaches (itself or a part of it), or None."""
        elements = self.command(cmd="elements")["elements"]
        for element in elements:
            if element["name"] != name:
                continue
            if element["interactable"]:
                return element
            cx, cy = element["x"] + element["width"] / 2, element["y"] + element["height"] / 2
            for part in elements:
                if (part["interactable"] and part["path"].startswith(element["path"] + "/")
                        and part["x"] <= cx <= part["x"] + part["width"] and part["y"] <= cy <= part["y"] + part["height"]):
                    return element
        return None

    def to_css(self, x, y):
        """Canvas pixels to the page's CSS pixels, through the canvas's place and size."""
        left, top, width, height, pixel_width, pixel_height = self.session.evaluate(
            "(() => { const c = document.querySelector('#canvas'); const r = c.getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height, c.width, c.height]; })()"
        )
        return left + x * width / pixel_width, top + y * height / pixel_height

    def tap(self, name, timeout=20.0):
        """Waits until the element takes taps and has stopped moving (a popup coming in), then
        taps its centre with a finger."""
        last = [None, 0]

        def settled():
            element = self.interactable(name)
            rect = element and (element["x"], element["y"], element["width"], element["height"])
            last[1] = last[1] + 1 if rect and rect == last[0] else 0
            last[0] = rect
            return element if last[1] >= 3 else None

        element = self.wait(f"{name} to take a tap", settled, timeout)
        x, y = self.to_css(element["x"] + element["width"] / 2, element["y"] + element["height"] / 2)
        self.log(f"tap {name} at ({x:.0f}, {y:.0f}) CSS px")
        self.phone.tap(x, y)
        time.sleep(0.2)

    def screenshot(self, path):
        data = self.phone.screenshot()
        with open(path, "wb") as f:
            f.write(data)
        return pictures.read_png(data)


def wheel_path(level, word):
    """The wheel letters' canvas positions spelling word, each letter used once."""
    used = set()
    path = []
    for character in word:
        for i, letter in enumerate(level["wheel"]):
            if i not in used and letter["letter"] == character:
                used.add(i)
                path.append((letter["x"], letter["y"]))
                break
        else:
            raise StepFailed(f"the wheel {level['letters']} has no free letter {character} for {word}")
    return path


class Run:
    def __init__(self, args):
        self.args = args
        self.out = args.out
        self.figures = {"phone": {"cssWidth": PHONE[0], "cssHeight": PHONE[1], "pixelRatio": PHONE[2]}}
        self.drag_stats = []
        self.started = time.monotonic()

    def log(self, text):
        print(f"[{time.monotonic() - self.started:7.1f} s] {text}", flush=True)

    # ---- the page ----

    def resources(self, game):
        return game.session.evaluate(
            "performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))"
            ".map(e => [e.name, e.transferSize, e.encodedBodySize, e.decodedBodySize])"
        )

    @staticmethod
    def download_figures(entries):
        kinds = {}
        for url, transfer, encoded, decoded in entries:
            path = url.split("?")[0].lower()
            kind = (
                "wasm" if path.endswith(".wasm")
                else "scripts" if path.endswith((".js", ".mjs"))
                else "page" if path.endswith((".html", ".css", "/")) or path.endswith(".ico")
                else "content"
            )
            k = kinds.setdefault(kind, {"files": 0, "transferBytes": 0, "bodyBytes": 0, "decodedBytes": 0})
            k["files"] += 1
            k["transferBytes"] += transfer
            k["bodyBytes"] += encoded
            k["decodedBytes"] += decoded
        return kinds

    def wait_for_game(self, game, timeout):
        try:
            game.wait("the page's game to answer commands", game.ready, timeout, interval=0.25)
        except StepFailed as failure:
            # What the page's own loading panel says, and the last lines of its console.
            shown = game.session.evaluate(
                "['status', 'error'].map(id => document.getElementById(id)).filter(e => e && e.textContent)"
                ".map(e => e.textContent.trim()).join(' / ')")
            raise StepFailed(f"{failure}; the page shows: {shown or 'nothing'}; its console ends: {game.console[-5:]}") from None
        first = game.wait(
            "the first frame", lambda: game.session.evaluate("window.__lexilinkProbe && __lexilinkProbe.firstFrameMs"),
            timeout, interval=0.25)
        return first

    # ---- playing ----

    def clear_interruptions(self, game, state):
        """Closes what covers the game between levels: an interstitial, the rating prompt, the
        first level's tip, the reward popups a level opens with. True when it tapped something."""
        popups = state.get("popups") or []
        ads = state.get("ads") or {}
        if ads.get("showing") == "interstitial" or "advert" in popups:
            game.tap("TestAd_Close")
        elif "rate_us" in popups:
            game.tap("LaterButton")
        elif "tutorial" in popups:
            game.tap("OkButton")
            game.tap("CollectButton")
        elif "extra_words" in popups or "category_finish" in popups or any("Passed" in p for p in popups):
            game.tap("CollectButton")
        else:
            return False
        return True

    def playing(self, game, number):
        state = game.state()
        level = state.get("level")
        if self.clear_interruptions(game, state):
            return None
        popups = state.get("popups") or []
        if state.get("screen") == "game" and level and level["gameLevelNumber"] == number and not popups:
            return state
        return None

    def spell(self, game, level, word):
        path = [game.to_css(x, y) for x, y in wheel_path(level, word)]
        self.note_longest_frame(game.command(cmd="frames", clear=True))
        game.session.evaluate("__lexilinkProbe.frameTimes = []; __lexilinkProbe.recording = true")

        def mid_drag():
            frames = game.command(cmd="frames", clear=True)
            self.note_longest_frame(frames)
            self.drag_stats.append(
                {"game": frames,
                 "browser": game.session.evaluate("__lexilinkProbe.recording = false, __lexilinkProbe.frameTimes")})

        self.log(f"drag {word} through {len(path)} letters")
        game.phone.drag(path, before_release=mid_drag)

        def found():
            state = game.state()
            if "level_complete" in (state.get("popups") or []):
                return state
            current = state.get("level") or {}
            if current.get("id") != level["id"]:
                return state
            return state if any(w["word"] == word and w["found"] for w in current.get("words", [])) else None

        try:
            game.wait(f"{word} to be found", found, timeout=8)
        except StepFailed as failure:
            feedback = game.state().get("feedback")
            raise StepFailed(f"{failure} (the game's feedback: {feedback})") from None

    def play_level(self, game, number):
        state = game.wait(f"level {number} to be played", lambda: self.playing(game, number), timeout=40)
        level = state["level"]
        self.log(f"level {number} ({level['id']}): {level['letters']}, words {[w['word'] for w in level['words']]}")
        for word in [w["word"] for w in level["words"] if not w["found"]]:
            self.spell(game, level, word)
        def completed():
            state = game.state()
            if "level_complete" in (state.get("popups") or []):
                return True
            self.clear_interruptions(game, state)
            return False

        game.wait(f"the level-complete popup of level {number}", completed, timeout=20)

        def reward_button():
            state = game.state()
            if self.clear_interruptions(game, state):
                return None
            return next((b for b in ("NextButton", "ChestCollectButton") if game.interactable(b)), None)

        game.tap(game.wait(f"the reward button of level {number}", reward_button, timeout=20))
        return game.wait(f"level {number + 1} after the reward of level {number}",
                         lambda: self.playing(game, number + 1), timeout=40)

    # ---- the desktop's pictures ----

    def desktop_screenshots(self, main_path, level_path):
        width, height = round(PHONE[0] * PHONE[2]), round(PHONE[1] * PHONE[2])
        script = [{"cmd": "advance", "seconds": 12}]
        for name in FIRST_START:
            script.append({"cmd": "tap", "name": name})
            script.append({"cmd": "advance", "seconds": 6 if name == "DailyBonusBox2" else 3})
        script += [
            {"cmd": "screenshot", "path": main_path},
            {"cmd": "tap", "name": "PlayButton"},
            {"cmd": "advance", "seconds": 3},
            {"cmd": "screenshot", "path": level_path},
            {"cmd": "quit"},
        ]
        with tempfile.TemporaryDirectory(prefix="lexilink-desktop-") as data:
            env = dict(os.environ, SDL_AUDIODRIVER="dummy", LEXILINK_DATA_DIR=data)
            result = subprocess.run(
                [self.args.desktop, "--headless", "--driver", "--size", f"{width}x{height}"],
                input="".join(json.dumps(c) + "\n" for c in script), capture_output=True, text=True, env=env, timeout=120)
        answers = [json.loads(line) for line in result.stdout.splitlines()]
        if result.returncode != 0 or len(answers) != len(script) or not all(a.get("ok") for a in answers):
            raise StepFailed(f"the desktop's screenshots failed: {result.stdout[-2000:]} {result.stderr[-2000:]}")

    def compare(self, name, browser):
        desktop = pictures.read_png(open(os.path.join(self.out, f"desktop-{name}.png"), "rb").read())
        if pictures.is_uniform(browser):
            raise StepFailed(f"the browser's {name} screenshot is one colour: nothing was drawn")
        figures, diff = pictures.compare(browser, desktop)
        with open(os.path.join(self.out, f"difference-{name}.png"), "wb") as f:
            f.write(pictures.write_png(diff))
        self.figures.setdefault("screenshots", {})[name] = figures
        self.log(f"{name} screen against the desktop's: mean difference {figures['meanDifference']:.1%},"
                 f" pixels differing {figures['differentPixels']:.1%}")
        if figures["meanDifference"] > GROSS_MEAN_DIFFERENCE or figures["differentPixels"] > GROSS_DIFFERENT_PIXELS:
            raise StepFailed(f"the browser's {name} screen is grossly unlike the desktop's: {figures}"
                             f" (see {self.out}/browser-{name}.png, desktop-{name}.png, difference-{name}.png)")

    # ---- the whole run ----

    def run(self):
        os.makedirs(self.out, exist_ok=True)
        if self.args.desktop:
            self.desktop_screenshots(os.path.join(self.out, "desktop-main.png"), os.path.join(self.out, "desktop-level.png"))
            self.log("desktop screenshots taken")
        with cdp.Chromium(log_path=os.path.join(self.out, "chromium.log")) as browser:
            session = browser.page_session()
            game = BrowserGame(session, cdp.Phone(session, *PHONE), self.log)
            try:
                self.play(session, game)
            except StepFailed:
                # What the page showed when the step failed, beside the other artefacts.
                try:
                    game.screenshot(os.path.join(self.out, "failure.png"))
                except (cdp.CdpError, cdp.ProtocolError, pictures.PictureError):
                    pass
                raise
            finally:
                with open(os.path.join(self.out, "console.log"), "w") as f:
                    f.write("\n".join(game.console) + "\n")
                session.close()

    def play(self, session, game):
        session.call("Page.enable")
        session.call("Runtime.enable")
        session.call("Page.addScriptToEvaluateOnNewDocument", {"source": _PAGE_PROBE})
        self.figures["browser"] = session.call("Browser.getVersion").get("product")
        self.log(f"open {self.args.url} in {self.figures['browser']}")
        opened = time.monotonic()
        session.call("Page.navigate", {"url": self.args.url})
        first_frame = self.wait_for_game(game, self.args.load_timeout)
        self.figures["firstFrameMs"] = round(first_frame)
        self.figures["firstFrameDownloads"] = self.download_figures(self.resources(game))
        self.log(f"first frame {first_frame:.0f} ms after the navigation began")

        for previous, name in zip([None] + FIRST_START, FIRST_START):
            try:
                game.tap(name, timeout=60 if previous is None else 20)
                if previous is None:
                    self.figures["languagePageMs"] = round((time.monotonic() - opened) * 1000)
            except StepFailed as failure:
                raise StepFailed(f"{failure} (after the tap on {previous})" if previous else str(failure)) from None
        # Long: the first state read in the game scene sums the statistics over the catalogue,
        # which has stood the page still for half a minute (slowestCommand in the figures).
        game.wait("the main screen after the first start",
                  lambda: (lambda s: s["screen"] == "main" and not s["popups"])(game.state()), timeout=90)
        self.figures["mainScreenMs"] = round((time.monotonic() - opened) * 1000)
        self.figures["mainScreenDownloads"] = self.download_figures(self.resources(game))
        time.sleep(2)
        main_shot = game.screenshot(os.path.join(self.out, "browser-main.png"))

        game.tap("PlayButton")
        game.wait("level 1", lambda: self.playing(game, 1), timeout=30)
        time.sleep(3)
        level_shot = game.screenshot(os.path.join(self.out, "browser-level.png"))

        for number in (1, 2, 3):
            after = self.play_level(game, number)
        self.figures["threeLevelsDownloads"] = self.download_figures(self.resources(game))
        self.note_longest_frame(game.command(cmd="frames", clear=True))
        self.log(f"the longest frame before the reload: {self.figures.get('longestFrameMs', 0):.0f} ms")
        progress = {k: after[k] for k in ("coins", "gamePoints", "next", "language")}
        progress["levelsCompleted"] = after["statistics"]["levelsCompleted"]
        self.log(f"after three levels: {progress}")
        if progress["levelsCompleted"] != 3:
            raise StepFailed(f"three levels played but {progress['levelsCompleted']} counted completed")

        # A player who comes back: the page reloaded finds the game where it was left.
        time.sleep(2)
        session.drop_events()
        session.call("Page.reload")
        self.wait_for_game(game, self.args.load_timeout)
        self.figures["reloadFirstFrameMs"] = round(session.evaluate("__lexilinkProbe.firstFrameMs"))
        self.figures["reloadDownloads"] = self.download_figures(self.resources(game))
        def back_in_game():
            state = game.state()
            return state if state["screen"] in ("main", "game") and "coins" in state or state["scene"] == "LanguagePage" else None

        state = game.wait("the game scene after the reload", back_in_game, timeout=120)
        if state["scene"] == "LanguagePage":
            raise StepFailed("the reload opened the language page again: the chosen language was not kept")
        reloaded = {k: state.get(k) for k in ("coins", "gamePoints", "next", "language")}
        reloaded["levelsCompleted"] = (state.get("statistics") or {}).get("levelsCompleted")
        self.log(f"after the reload: {reloaded}")
        if reloaded != progress:
            raise StepFailed(f"the reload lost progress: before {progress}, after {reloaded}")

        if self.args.desktop:
            self.compare("main", main_shot)
            self.compare("level", level_shot)
        self.figures["dragFrames"] = self.summarise_drags()
        name, seconds = game.slowest_command
        self.figures["slowestCommand"] = {"cmd": name, "seconds": round(seconds, 2)}
        self.log(f"the slowest driver command: {name}, {seconds:.2f} s")
        if game.exceptions:
            raise StepFailed(f"the page threw: {game.exceptions[:5]}")

    def note_longest_frame(self, frames):
        """The slowest frame so far: the page stands still that long for the player."""
        slowest = frames.get("wall", {}).get("maxMs", 0)
        if slowest > self.figures.get("longestFrameMs", 0):
            self.figures["longestFrameMs"] = slowest

    def summarise_drags(self):
        game_medians = [d["game"]["wall"]["medianMs"] for d in self.drag_stats if "wall" in d["game"]]
        game_p99 = [d["game"]["wall"]["p99Ms"] for d in self.drag_stats if "wall" in d["game"]]
        intervals = []
        for d in self.drag_stats:
            times = d["browser"] or []
            intervals += [b - a for a, b in zip(times, times[1:])]
        summary = {"drags": len(self.drag_stats)}
        if game_medians:
            summary["gameFrameMedianMs"] = statistics.median(game_medians)
            summary["gameFrameP99MaxMs"] = max(game_p99)
        if intervals:
            intervals.sort()
            summary["browserFrameIntervalMedianMs"] = round(statistics.median(intervals), 2)
            summary["browserFrameIntervalP99Ms"] = round(intervals[min(len(intervals) - 1, int(len(intervals) * 0.99))], 2)
        self.log(f"frames mid-drag: {summary}")
        return summary


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--url", required=True, help="the served page")
    parser.add_argument("--desktop", help="the desktop executable, for the screenshots to compare with")
    parser.add_argument("--out", default="build-web/browser-test", help="folder of the artefacts")
    parser.add_argument("--load-timeout", type=float, default=180, help="seconds for the page to start the game")
    args = parser.parse_args()
    if not cdp.find_chromium():
        print("Skipping the browser test: no chromium on PATH")
        return 77
    run = Run(args)
    try:
        run.run()
        status = 0
    except (StepFailed, cdp.CdpError, cdp.ProtocolError, pictures.PictureError) as failure:
        run.log(f"FAILED: {failure}")
        run.figures["failure"] = str(failure)
        status = 1
    run.figures["seconds"] = round(time.monotonic() - run.started, 1)
    with open(os.path.join(args.out, "figures.json"), "w") as f:
        json.dump(run.figures, f, indent=2)
    run.log(f"figures in {args.out}/figures.json" + ("" if status else "; the browser test passed"))
    return status


if __name__ == "__main__":
    sys.exit(main())
