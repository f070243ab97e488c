#!/usr/bin/env python3
"""The web site's server: the headers the game's page cannot start without, and its caching."""
import os
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "serve-web.py")


class ServeWebTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.TemporaryDirectory()
        files = {"index.html": b"<!DOCTYPE html>", "lexilink.wasm": b"\0asm\1\0\0\0", "lexilink.js": b"//",
                 "content/UI/coin.png": b"\x89PNG",
                 "content-manifest/manifest.json": b"{}", "fonts/NotoSans-Bold.ttf": b"\0\1\0\0"}
        for name, data in files.items():
            path = os.path.join(cls.site.name, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        cls.server = subprocess.Popen([sys.executable, SERVER, cls.site.name, "0"], stdout=subprocess.PIPE,
                                      stderr=subprocess.DEVNULL, text=True)
        first = cls.server.stdout.readline()
        if "http://127.0.0.1:" not in first:
            cls.server.kill()
            raise RuntimeError("the server did not say where it listens: %r" % first)
        cls.base = first.split()[-1]

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(timeout=10)
        cls.site.cleanup()

    def fetch(self, path):
        try:
            with urllib.request.urlopen(self.base + path, timeout=10) as answer:
                return answer.status, answer.headers, answer.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers, b""

    def test_every_answer_is_cross_origin_isolated(self):
        for path in ["", "index.html", "lexilink.wasm", "content/UI/coin.png", "missing.js"]:
            with self.subTest(path=path):
                _, headers, _ = self.fetch(path)
                self.assertEqual(headers["Cross-Origin-Opener-Policy"], "same-origin")
                self.assertEqual(headers["Cross-Origin-Embedder-Policy"], "require-corp")

    def test_types_and_caching(self):
        cases = [("index.html", "text/html", "no-cache"), ("lexilink.wasm", "application/wasm", "no-cache"),
                 ("lexilink.js", "text/javascript", "no-cache"), ("content/UI/coin.png", "image/png", "max-age=86400"),
                 ("content-manifest/manifest.json", "application/json", "no-cache"),
                 ("fonts/NotoSans-Bold.ttf", "font/ttf", "max-age=86400")]
        for path, mime, cache in cases:
            with self.subTest(path=path):
                status, headers, body = self.fetch(path)
                self.assertEqual(status, 200)
                self.assertTrue(headers["Content-Type"].startswith(mime), headers["Content-Type"])
                self.assertIn(cache, headers["Cache-Control"])
                self.assertGreater(len(body), 0)

    def test_a_missing_file_is_not_found(self):
        status, headers, _ = self.fetch("content/none.png")
        self.assertEqual(status, 404)
        self.assertEqual(headers["Cache-Control"], "no-store")

    def test_a_port_that_is_no_number_is_refused(self):
        result = subprocess.run([sys.executable, SERVER, self.site.name, "eighty"], capture_output=True, text=True,
                                timeout=10)
        self.assertEqual(result.returncode, 2)
        self.assertIn("must be a number", result.stderr)


if __name__ == "__main__":
    unittest.main()
