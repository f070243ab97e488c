"""The web build's text, pictures and inflating in headless chromium, against the desktop's: the
engine's own code (engine/render/WebFontLibrary.cpp, WebPictureFile.cpp, engine/platform/
WebInflate.cpp and what they share with the desktop) built with em++ into a small check program
(media_check/MediaCheck.cpp), started by the game's page (web/index.html, loader.js, files.js,
fonts.js) with the site's fonts and a few content files; the same program built for the desktop
(SDL2_ttf, libdeflate) gives the answers the browser's must match.

It checks that captions in Turkish, Greek, Cyrillic, Lithuanian and Hungarian break into the same
lines with the same widths, heights and spacing as on the desktop, to the pixel, and draw the same glyphs (white,
coverage as alpha) within anti-aliasing; that the same characters are reported missing; that
pictures decode to the desktop's pixels and come back the same from a screenshot's PNG; that PNG
data and meanings files inflate to what Python's zlib makes of them, and fail when cut short.

    python3 tests/web/media_test.py [DESKTOP-BUILD-DIRECTORY ["EXTRA COMPILER FLAGS"]]

Exits 77 (skipped) when em++, chromium or the desktop build's engine library is missing.
"""

import base64
import functools
import gzip
import http.server
import importlib.util
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import cdp  # noqa: E402

BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build")
ENGINE_LIBRARY = os.path.join(BUILD, "engine", "liblexilink_engine.a")
# What the desktop build compiled its engine with beyond the defaults (the sanitizers), which
# a program linking it needs too.
EXTRA_FLAGS = sys.argv[2].split() if len(sys.argv) > 2 else []

SOURCES = [
    "tests/web/media_check/MediaCheck.cpp",
    "engine/core/Log.cpp",
    "engine/core/Memory.cpp",
    *(f"engine/platform/{name}.cpp" for name in ("Files", "Json", "Paths", "WebPaths", "OwnInflate", "OwnDeflate", "WebInflate")),
    *(f"engine/render/{name}.cpp" for name in (
        "Picture", "PngDecoder", "PngEncoder", "WebPictureFile", "FontLibrary", "FontFaceTables", "WebFontLibrary")),
]
LINK_OPTIONS = [
    "-sPTHREAD_POOL_SIZE=2", "-sALLOW_MEMORY_GROWTH=1", "-sINITIAL_MEMORY=67108864", "-sFORCE_FILESYSTEM=1",
    "-lidbfs.js", "-sINVOKE_RUN=0", "-sEXIT_RUNTIME=0",
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','callMain','UTF8ToString','stringToUTF8','lengthBytesUTF8']",
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']",
]
FONTS = ["noto/NotoSans-Regular.ttf", "noto/NotoSans-Bold.ttf", "dejavu/DejaVuSans.ttf", "dejavu/DejaVuSans-Bold.ttf"]
PICTURES = ["UI/back.png", "Backgrounds/Main.png"]
MEANINGS = "languages/el/meanings.gz"

# Anti-aliasing differs between FreeType, which puts every glyph on a whole pixel, and the
# browser's rasteriser, which does not: up to 0.08 of the alpha on the pixels of small bold text,
# a few hundredths of the ink, and the glyphs of a long line drift apart by a fraction of a pixel.
# A missing line or glyphs of another font differ far more, and a baseline or an alignment off by
# a pixel or more moves the ink's centre by that much.
MOST_MEAN_ALPHA_DIFFERENCE = 0.10
MOST_INK_DIFFERENCE = 0.08
MOST_CENTRE_SHIFT = (1.0, 0.5)  # across, down


def load_server_module():
    spec = importlib.util.spec_from_file_location("serve_web", os.path.join(ROOT, "scripts", "serve-web.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def compiler_environment():
    environment = dict(os.environ)
    # em++'s JavaScript optimizer needs Debian's acorn, which node finds only there.
    environment["NODE_PATH"] = ":".join(filter(None, [environment.get("NODE_PATH"), "/usr/share/nodejs"]))
    if shutil.which("ccache") and not environment.get("EM_COMPILER_WRAPPER"):
        environment["EM_COMPILER_WRAPPER"] = "ccache"
    return environment


def build_web_check(site):
    include = os.path.join(site, "..", "include")
    os.makedirs(include, exist_ok=True)
    os.symlink("/usr/include/nlohmann", os.path.join(include, "nlohmann"))
    command = ["em++", "-std=c++20", "-pthread", "-fexceptions", "-O1", "-Wall", "-Wextra", "-Werror",
               "-Wno-pthreads-mem-growth", f"-I{ROOT}", f"-I{include}",
               *(os.path.join(ROOT, s) for s in SOURCES), *LINK_OPTIONS, "-o", os.path.join(site, "lexilink.js")]
    built = subprocess.run(command, env=compiler_environment(), capture_output=True, text=True, timeout=900)
    if built.returncode != 0:
        raise RuntimeError("the web check program does not build:\n" + built.stdout + built.stderr)


def desktop_answers(work):
    """The desktop's answers, from the same program linked with the desktop build's engine."""
    program = os.path.join(work, "media_check")
    libraries = subprocess.run(["pkg-config", "--libs", "sdl2", "SDL2_ttf", "SDL2_image", "SDL2_mixer", "icu-uc",
                                "icu-i18n", "libcurl", "libdeflate"], capture_output=True, text=True, check=True).stdout.split()
    command = [os.environ.get("CXX", "c++"), "-std=c++20", "-O1", *EXTRA_FLAGS, f"-I{ROOT}", os.path.join(ROOT, SOURCES[0]),
               ENGINE_LIBRARY, *libraries, "-pthread", "-o", program]
    built = subprocess.run(command, capture_output=True, text=True, timeout=600)
    if built.returncode != 0:
        raise RuntimeError("the desktop check program does not build:\n" + built.stdout + built.stderr)
    content = os.path.join(ROOT, "content")
    ran = subprocess.run([program, content, *PICTURES], capture_output=True, text=True, timeout=120,
                         env=dict(os.environ, LEXILINK_CONTENT_DIR=content))
    if ran.returncode != 0:
        raise RuntimeError("the desktop check program failed:\n" + ran.stderr)
    return json.loads(ran.stdout)


def make_site(site):
    for name in os.listdir(os.path.join(ROOT, "web")):
        shutil.copy(os.path.join(ROOT, "web", name), site)
    os.makedirs(os.path.join(site, "fonts"))
    for font in FONTS:
        shutil.copy(os.path.join("/usr/share/fonts/truetype", font), os.path.join(site, "fonts"))
    for relative in [*PICTURES, MEANINGS]:
        path = os.path.join(site, "content", relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shutil.copy(os.path.join(ROOT, "content", relative), path)
    subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "content-manifest.py"), os.path.join(site, "content"),
                    os.path.join(site, "content-manifest")], check=True, capture_output=True)


def python_inflated(relative):
    """What Python's zlib makes of a content file: a PNG's joined picture data, or a gzip file."""
    with open(os.path.join(ROOT, "content", relative), "rb") as f:
        data = f.read()
    if relative.endswith(".gz"):
        return gzip.decompress(data)
    stream, at = b"", 8
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            stream += data[at + 8:at + 8 + length]
        at += 12 + length
    return zlib.decompress(stream)


def ink_centre(alpha, width):
    total = max(1, sum(alpha))
    x = sum((i % width) * v for i, v in enumerate(alpha)) / total
    y = sum((i // width) * v for i, v in enumerate(alpha)) / total
    return x, y


def alpha_difference(browser, desktop):
    """The mean difference of alpha, the relative difference of the ink, and how far apart the
    ink's centres are across and down, in pixels."""
    a, b = base64.b64decode(browser["alpha"]), base64.b64decode(desktop["alpha"])
    mean = sum(abs(x - y) for x, y in zip(a, b)) / (255.0 * max(1, len(a)))
    ink_a, ink_b = sum(a), sum(b)
    (xa, ya), (xb, yb) = ink_centre(a, browser["width"]), ink_centre(b, desktop["width"])
    return mean, abs(ink_a - ink_b) / max(1, ink_b), (abs(xa - xb), abs(ya - yb))


@unittest.skipUnless(shutil.which("em++") and cdp.find_chromium() and os.path.exists(ENGINE_LIBRARY),
                     "em++, chromium or the desktop build's engine library is missing")
class WebMediaTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        site = os.path.join(cls.work.name, "site")
        os.makedirs(site)
        make_site(site)
        built = {}
        desktop = threading.Thread(target=lambda: built.update(answers=desktop_answers(cls.work.name)))
        desktop.start()
        try:
            build_web_check(site)
        finally:
            desktop.join()
        cls.desktop = built["answers"]

        serve_web = load_server_module()

        class Handler(serve_web.SiteHandler):
            def log_message(self, *args):
                pass

        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=site))
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.browser = cdp.Chromium(log_path=os.path.join(cls.work.name, "chromium.log"))
        cls.session = cls.browser.page_session()
        cls.session.call("Page.enable")
        cls.session.call("Page.navigate", {"url": f"http://127.0.0.1:{cls.server.server_address[1]}/index.html"})
        cls.session.wait_event("Page.loadEventFired")
        deadline = time.monotonic() + 60
        while not cls.session.evaluate("typeof Module === 'object' && typeof Module.mediaCheck === 'function'"):
            error = cls.session.evaluate("document.getElementById('error').textContent")
            if error or time.monotonic() > deadline:
                raise RuntimeError("the check program did not start: " + (error or "no answer within 60 s"))
            time.sleep(0.1)
        cls.texts = cls.check("texts")

    @classmethod
    def tearDownClass(cls):
        cls.session.close()
        cls.browser.close()
        cls.server.shutdown()
        cls.server.server_close()
        cls.work.cleanup()

    @classmethod
    def check(cls, command, argument=""):
        return cls.session.evaluate(f"Module.mediaCheck({json.dumps(command)}, {json.dumps(argument)})")

    def test_captions_break_and_measure_as_on_the_desktop(self):
        desktop = self.desktop["texts"]
        for name, expected in desktop.items():
            if name == "missing":
                continue
            with self.subTest(caption=name):
                got = self.texts[name]
                self.assertTrue(got["fontFound"])
                self.assertEqual(got["lines"], expected["lines"])
                self.assertEqual((got["height"], got["lineAdvance"]), (expected["height"], expected["lineAdvance"]))
                self.assertEqual(got["lineWidths"], expected["lineWidths"])
                self.assertEqual(got["width"], expected["width"])

    def test_captions_draw_the_desktops_glyphs_white_on_transparent(self):
        for name, expected in self.desktop["texts"].items():
            if name == "missing":
                continue
            with self.subTest(caption=name):
                got = self.texts[name]["picture"]
                self.assertTrue(got["white"])
                self.assertEqual((got["width"], got["height"]), (expected["picture"]["width"], expected["picture"]["height"]))
                mean, ink, shift = alpha_difference(got, expected["picture"])
                self.assertLess(mean, MOST_MEAN_ALPHA_DIFFERENCE)
                self.assertLess(ink, MOST_INK_DIFFERENCE)
                self.assertLess(shift[0], MOST_CENTRE_SHIFT[0])
                self.assertLess(shift[1], MOST_CENTRE_SHIFT[1])

    def test_the_same_characters_are_missing_from_the_font(self):
        self.assertEqual(self.texts["missing"], self.desktop["texts"]["missing"])
        self.assertTrue(self.texts["missing"], "the check's text holds characters Noto Sans lacks")

    def test_pictures_decode_to_the_desktops_pixels_and_survive_a_screenshot(self):
        for relative in PICTURES:
            with self.subTest(picture=relative):
                self.assertEqual(self.check("picture", relative), self.desktop["pictures"][relative])
                self.assertTrue(self.desktop["pictures"][relative]["savedBack"])

    def test_png_data_and_meanings_inflate_as_zlib_does_and_cut_short_fail(self):
        for relative in [*PICTURES, MEANINGS]:
            with self.subTest(file=relative):
                expected = python_inflated(relative)
                self.assertEqual(self.check("inflate", relative),
                                 {"ok": True, "size": len(expected), "crc": zlib.crc32(expected), "halfFails": True})


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result
    if not result.wasSuccessful():
        sys.exit(1)
    if result.skipped:
        print("Skipped the web media check: em++, chromium or the desktop build's engine library is missing")
        sys.exit(77)
