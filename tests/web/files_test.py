"""The web build's file, HTTP and device services in headless chromium: the engine's own code
(engine/platform/Web*.cpp and what it shares with the desktop) built with em++ into a small check
program (files_check/FilesCheck.cpp), started by the game's page (web/index.html, loader.js,
files.js) on a small content tree of its own.

It checks that the content tree answers existence, sizes and listings without downloads, fetches a
file once on first read with its bytes intact and a language's list only when that language is
looked into; that preferences and saves written before a reload are there after it, and the stored
language's first files come before the game starts; that HTTP answers, timeouts, oversized answers,
redirects and unreachable addresses are reported as the desktop reports them; and that the
browser's online state and the refusal to open addresses without a tap reach the game.

Exits 77 (skipped) when em++ or chromium is missing.
"""

import functools
import http.server
import importlib.util
import json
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

# The engine files the check program is made of: the browser's services and what they use.
SOURCES = [
    "tests/web/files_check/FilesCheck.cpp",
    "engine/core/Log.cpp",
    "engine/core/Memory.cpp",
    *(f"engine/platform/{name}.cpp" for name in (
        "Files", "Paths", "WebPaths", "Preferences", "Json", "Device", "WebDevice", "HttpClient",
        "WebHttpClient", "MainThreadQueue")),
]
LINK_OPTIONS = [
    "-sPTHREAD_POOL_SIZE=2", "-sALLOW_MEMORY_GROWTH=1", "-sINITIAL_MEMORY=67108864", "-sFORCE_FILESYSTEM=1",
    "-lidbfs.js", "-sINVOKE_RUN=0", "-sEXIT_RUNTIME=0",
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','callMain','UTF8ToString','stringToUTF8','lengthBytesUTF8']",
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']",
]

# Every byte value, high ones first: a loader that took the bytes as text would change them.
BYTES = bytes(range(255, -1, -1))
CONTENT = {
    "UI/bytes.bin": BYTES,
    "texts/en.json": b'{"hello": "Hello"}',
    "Backgrounds/Main.png": b"\x89PNG main",
    "Backgrounds/Forest.png": b"\x89PNG forest",
    "languages/en/catalogue.json": b'{"language": "EN"}',
    "languages/en/words.txt": b"CAT\nACT\n",
    "languages/en/levels/0001.json": b'{"words": ["CAT"]}',
    "languages/tr/catalogue.json": b'{"language": "TR"}',
    "languages/tr/words.txt": "KEDİ\n".encode(),
    "languages/tr/levels/0001.json": b'{"words": ["KEDI"]}',
    "languages/tr/levels/0002.json": b"listed, then gone from the server",
    "languages/tr/meanings.gz": b"\x1f\x8b meanings",
    # A category's levels: enough small files to be fetched as one bundle.
    **{f"languages/en/levels/p02/{n:04}.json": b'{"level": %d}' % n * (n % 3 + 1) for n in range(1, 11)},
}


def load_server_module():
    spec = importlib.util.spec_from_file_location("serve_web", os.path.join(ROOT, "scripts", "serve-web.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def build_check(site):
    """Compiles the check program into the site as the game's code; answers an error or None."""
    include = os.path.join(site, "..", "include")
    os.makedirs(include, exist_ok=True)
    os.symlink("/usr/include/nlohmann", os.path.join(include, "nlohmann"))
    environment = dict(os.environ)
    # em++'s JavaScript optimizer needs Debian's acorn, which node finds only there.
    environment["NODE_PATH"] = ":".join(filter(None, [environment.get("NODE_PATH"), "/usr/share/nodejs"]))
    if shutil.which("ccache") and not environment.get("EM_COMPILER_WRAPPER"):
        environment["EM_COMPILER_WRAPPER"] = "ccache"
    command = ["em++", "-std=c++20", "-pthread", "-fexceptions", "-O1", "-Wall", "-Wextra", "-Werror",
               "-Wno-pthreads-mem-growth", f"-I{ROOT}", f"-I{include}",
               *(os.path.join(ROOT, s) for s in SOURCES), *LINK_OPTIONS, "-o", os.path.join(site, "lexilink.js")]
    built = subprocess.run(command, env=environment, capture_output=True, text=True, timeout=600)
    return None if built.returncode == 0 else built.stdout + built.stderr


def make_site(site):
    for name in os.listdir(os.path.join(ROOT, "web")):
        shutil.copy(os.path.join(ROOT, "web", name), site)
    for relative, data in CONTENT.items():
        path = os.path.join(site, "content", relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "content-manifest.py"), os.path.join(site, "content"),
                    os.path.join(site, "content-manifest")], check=True)
    # Listed in the manifest, no longer served: a read must fail cleanly.
    os.remove(os.path.join(site, "content", "languages", "tr", "levels", "0002.json"))


@unittest.skipUnless(shutil.which("em++") and cdp.find_chromium(), "em++ or chromium is not installed")
class WebFilesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        site = os.path.join(cls.work.name, "site")
        os.makedirs(site)
        make_site(site)
        error = build_check(site)
        if error:
            raise RuntimeError("the check program does not build:\n" + error)

        serve_web = load_server_module()
        requests = cls.requests = []

        class Handler(serve_web.SiteHandler):
            def do_GET(self):
                requests.append(self.path)
                if self.path == "/check/ok":
                    return self.answer(200, b'{"ok": true}')
                if self.path == "/check/slow":
                    time.sleep(2)
                    return self.answer(200, b"late")
                if self.path == "/check/big":
                    return self.answer(200, b"x" * (8 * 1024 * 1024 + 1))
                if self.path == "/check/redirect":
                    self.send_response(302)
                    self.send_header("Location", "/check/ok")
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return None
                return super().do_GET()

            def answer(self, status, body):
                self.send_response(status)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        class Server(http.server.ThreadingHTTPServer):
            def handle_error(self, request, client_address):
                # The page aborts the slow and the oversized answers on purpose.
                if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
                    super().handle_error(request, client_address)

        cls.server = Server(("127.0.0.1", 0), functools.partial(Handler, directory=site))
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.base = f"http://127.0.0.1:{cls.server.server_address[1]}/"
        cls.browser = cdp.Chromium(log_path=os.path.join(cls.work.name, "chromium.log"))
        cls.session = cls.browser.page_session()
        cls.console = []
        cls.session.listeners.append(cls.keep_console)
        cls.session.call("Runtime.enable")
        cls.session.call("Page.enable")
        cls.open_page()

    @classmethod
    def keep_console(cls, method, params):
        if method == "Runtime.consoleAPICalled":
            cls.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", [])))
        elif method == "Runtime.exceptionThrown":
            cls.console.append("thrown: " + str(params.get("exceptionDetails", {}).get("exception", {}).get("description")))

    @classmethod
    def tearDownClass(cls):
        if os.environ.get("LEXILINK_SHOW_CONSOLE"):
            print("\n".join(cls.console))
        cls.session.close()
        cls.browser.close()
        cls.server.shutdown()
        cls.server.server_close()
        cls.work.cleanup()

    @classmethod
    def open_page(cls, reload=False):
        cls.session.drop_events()
        if reload:
            cls.session.call("Page.reload")
        else:
            cls.session.call("Page.navigate", {"url": cls.base + "index.html"})
        cls.session.wait_event("Page.loadEventFired")
        deadline = time.monotonic() + 60
        while not cls.session.evaluate("typeof Module === 'object' && typeof Module.filesCheck === 'function'"):
            error = cls.session.evaluate("document.getElementById('error').textContent")
            if error or time.monotonic() > deadline:
                raise RuntimeError("the check program did not start: " + (error or "no answer within 60 s"))
            time.sleep(0.1)

    def check(self, command, argument=""):
        return self.session.evaluate(f"Module.filesCheck({json.dumps(command)}, {json.dumps(argument)})")

    def fetched(self, path):
        return sum(1 for p in self.requests if p.split("?")[0] == path)

    def test_a_content_file_is_listed_with_its_size_and_fetched_once_on_first_read(self):
        self.assertEqual(self.check("paths"), {"data": "/data", "content": "/content"})
        # A fresh profile, nothing stored: no language's list came before the start, and a look
        # into one fetches its list alone.
        self.assertEqual(self.fetched("/content-manifest/languages/en.json"), 0)
        level = "languages/en/levels/0001.json"
        self.assertEqual(self.check("describe", level), {"exists": True, "directory": False, "size": len(CONTENT[level])})
        self.assertEqual(self.fetched("/content/" + level), 0)
        self.assertEqual(self.fetched("/content-manifest/languages/en.json"), 1)
        self.assertEqual(self.fetched("/content-manifest/languages/tr.json"), 0)
        read = self.check("read", level)
        self.assertEqual((read["read"], read["size"]), (True, len(CONTENT[level])))
        self.check("read", level)
        self.assertEqual(self.fetched("/content/" + level), 1)
        # The bytes arrive as they are, the high ones too (fetched before the start or on demand).
        binary = self.check("read", "UI/bytes.bin")
        self.assertEqual((binary["size"], binary["head"]), (256, list(BYTES[:8])))
        self.assertEqual(sorted(self.check("list", "languages")["names"]), ["en", "tr"])
        self.assertEqual(sorted(self.check("list", "languages/en")["names"]), ["catalogue.json", "levels", "words.txt"])

    def test_a_folder_of_many_small_files_comes_in_one_request(self):
        folder = "languages/en/levels/p02"
        self.assertEqual(len(self.check("list", folder)["names"]), 10)
        for n in (7, 1, 10):
            path = f"{folder}/{n:04}.json"
            read = self.check("read", path)
            self.assertEqual((read["read"], read["size"]), (True, len(CONTENT[path])), path)
            self.assertEqual(read["head"], list(CONTENT[path][:8]))
        self.assertEqual(self.fetched("/content-manifest/bundles/en/levels/p02.bundle"), 1)
        self.assertFalse([p for p in self.requests if p.startswith("/content/" + folder)])

    def test_missing_and_unservable_files_fail_cleanly(self):
        self.assertEqual(self.check("describe", "UI/none.png"), {"exists": False, "directory": False, "size": -1})
        self.assertFalse(self.check("read", "UI/none.png")["read"])
        gone = "languages/tr/levels/0002.json"
        self.assertTrue(self.check("describe", gone)["exists"])
        self.assertFalse(self.check("read", gone)["read"])
        # Not kept as failed: the next read asks the server again.
        self.assertFalse(self.check("read", gone)["read"])
        self.assertEqual(self.fetched("/content/" + gone), 2)
        self.assertEqual(self.check("read", "languages/tr/levels/0001.json")["size"], len(CONTENT["languages/tr/levels/0001.json"]))

    def test_preferences_and_saves_survive_a_reload_and_the_stored_language_comes_first(self):
        token = "kept-%d" % time.time_ns()
        written = self.check("set", token)
        self.assertEqual(written, {"saved": True, "saveWritten": True})
        self.session.evaluate("Module.lexilinkFiles.whenPersisted()")
        before = list(self.requests)
        type(self).open_page(reload=True)
        after = self.requests[len(before):]
        got = self.check("get", token)
        self.assertEqual(got, {"value": token, "saveEnd": token, "saveSize": 200000 + len(token)})
        # The check stored Language=TR: its list and first files came before the program started.
        self.assertIn("/content-manifest/languages/tr.json", after)
        self.assertIn("/content/languages/tr/words.txt", after)
        self.assertNotIn("/content-manifest/languages/en.json", after)
        # Its larger files follow in the background while the game runs.
        deadline = time.monotonic() + 10
        while "/content/languages/tr/meanings.gz" not in self.requests[len(before):] and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertIn("/content/languages/tr/meanings.gz", self.requests[len(before):])

    def test_http_answers_and_failures_are_reported_as_on_the_desktop(self):
        cases = {
            "ok": (self.base + "check/ok", 5000, {"error": "none", "status": 200, "size": 12, "body": '{"ok": true}'}),
            "missing": (self.base + "check/none", 5000, {"error": "none", "status": 404}),
            "slow": (self.base + "check/slow", 300, {"error": "timeout", "status": 0, "size": 0}),
            "big": (self.base + "check/big", 10000, {"error": "answer too large", "status": 0, "size": 0}),
            "redirect": (self.base + "check/redirect", 5000, {"error": "transfer failed", "status": 0}),
            "unreachable": ("http://127.0.0.1:9/", 5000, {"error": "could not connect", "status": 0}),
        }
        for name, (url, timeout, _) in cases.items():
            self.check("get-url", f"{name} {url} {timeout}")
        deadline = time.monotonic() + 20
        answers = {}
        while time.monotonic() < deadline and len(answers) < len(cases):
            answers = self.check("answers")
            time.sleep(0.1)
        for name, (_, _, expected) in cases.items():
            with self.subTest(name=name):
                self.assertIn(name, answers)
                self.assertEqual({k: answers[name][k] for k in expected}, expected)
        self.check("cancel-http", self.base + "check/slow")
        time.sleep(2.5)
        self.assertNotIn("cancelled", self.check("answers"))

    def test_the_browser_online_state_and_untapped_addresses(self):
        self.assertTrue(self.check("online")["online"])
        self.session.call("Network.enable")
        try:
            self.session.call("Network.emulateNetworkConditions",
                              {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
            time.sleep(0.3)
            self.assertFalse(self.check("online")["online"])
        finally:
            self.session.call("Network.emulateNetworkConditions",
                              {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        time.sleep(0.3)
        self.assertTrue(self.check("online")["online"])
        # No tap led to it: the page opens nothing.
        self.assertFalse(self.check("open", "https://example.org/")["opened"])


if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=2).result
    if not result.wasSuccessful():
        sys.exit(1)
    if result.skipped:
        print("Skipped the web files check: em++ or chromium is not installed")
        sys.exit(77)
