#!/usr/bin/env python3
"""The renderer check: frames drawn by the browser's WebGL renderer in headless Chromium,
compared pixel by pixel with the desktop's drawing of the same draw lists.

    tests/web/render/check.py [--desktop-build build] [--web-build build-web] [--sizes 540x960,1080x1920] [--no-build]

Builds the `render_sample` target of both builds (the web build configured by scripts/web.sh),
has the desktop write the frames (the sample frame, and the game's main screen after the first
start and its first level, on the shipped content) at each size, serves them with the page on
127.0.0.1 with the headers threads need, opens it in Chromium on SwiftShader, receives each frame
the page reads back, and runs the desktop's comparison on it. The drawings are kept as PNGs beside
the web build's sample. Fails when a frame differs plainly or the page fails.
"""
import argparse
import http.server
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading

ROOT = pathlib.Path(__file__).resolve().parents[3]


class Results:
    def __init__(self):
        self.frames = {}
        self.timings = {}
        self.context = None
        self.error = None
        self.done = threading.Event()


def make_handler(site, results):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=str(site), **kwargs)

        def end_headers(self):
            # Threads need a cross-origin isolated page.
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cache-Control", "no-store")
            super().end_headers()

        def guess_type(self, path):
            return "application/wasm" if str(path).endswith(".wasm") else super().guess_type(path)

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            if self.path.startswith("/frame/"):
                results.frames[self.path[len("/frame/"):]] = body
            elif self.path.startswith("/timing/"):
                results.timings[self.path[len("/timing/"):]] = json.loads(body)
            elif self.path == "/context":
                results.context = json.loads(body)
            elif self.path == "/error":
                results.error = body.decode("utf-8", "replace")
                results.done.set()
            elif self.path == "/done":
                results.done.set()
            self.send_response(204)
            self.end_headers()

        def log_message(self, *args):
            pass

    return Handler


def build(build_dir):
    # em++'s JavaScript optimizer needs Debian's acorn, which node finds only there.
    env = dict(os.environ, NODE_PATH=":".join(filter(None, [os.environ.get("NODE_PATH"), "/usr/share/nodejs"])))
    subprocess.run(["cmake", "--build", str(build_dir), "--target", "render_sample", "-j", os.environ.get("LEXILINK_JOBS", "3")],
                   check=True, env=env)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--desktop-build", default=str(ROOT / "build"))
    parser.add_argument("--web-build", default=str(ROOT / "build-web"))
    parser.add_argument("--sizes", default="540x960,1080x1920")
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("--no-build", action="store_true", help="use the render_sample targets as they are built")
    args = parser.parse_args()
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        print("render check: no chromium on this machine; skipped")
        return 0
    desktop_build, web_build = pathlib.Path(args.desktop_build), pathlib.Path(args.web_build)
    if not args.no_build:
        build(desktop_build)
        build(web_build)
    site = web_build / "tests" / "web" / "render"
    desktop_sample = desktop_build / "tests" / "web" / "render" / "render_sample"

    names = []
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, LEXILINK_DATA_DIR=data, LEXILINK_CONTENT_DIR=str(ROOT / "content"), SDL_AUDIODRIVER="dummy",
                   LEXILINK_NO_ADS="1")
        for size in args.sizes.split(","):
            subprocess.run([str(desktop_sample), "--sample", size, str(site / f"sample_{size}.frame")], check=True)
            shutil.rmtree(data)
            os.mkdir(data)
            subprocess.run([str(desktop_sample), "--game", size, str(site)], check=True, env=env, stderr=subprocess.DEVNULL)
            names += [f"sample_{size}.frame", f"main_{size}.frame", f"level_{size}.frame"]

    results = Results()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(site, results))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html?frames={','.join(names)}"
    with tempfile.TemporaryDirectory() as profile:
        browser = subprocess.Popen([chromium, "--headless=new", "--no-sandbox", "--disable-gpu-sandbox",
                                    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                                    f"--user-data-dir={profile}", "--window-size=540,960", url],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            if not results.done.wait(args.timeout):
                print(f"render check: the page sent no answer in {args.timeout:.0f} s")
                return 1
        finally:
            browser.terminate()
            try:
                browser.wait(10)
            except subprocess.TimeoutExpired:
                browser.kill()
            server.shutdown()
    if results.error:
        print("render check: the page failed: " + results.error)
        return 1

    failed = False
    checked = [(name, name) for name in names]
    if results.context is None:
        print("render check: this browser cannot lose a WebGL context on purpose; the restored context is not checked")
    elif results.context["drewWhileLost"]:
        print("render check: a frame was read back while the context was lost")
        failed = True
    else:
        checked.append((names[0] + "-restored", names[0]))
    for received, frame_file in checked:
        frame = results.frames.get(received)
        stem = received.replace(".frame", "")
        if frame is None:
            print(f"render check: no frame {stem} from the page")
            failed = True
            continue
        browser_frame = site / f"{stem}_browser.rgba"
        browser_frame.write_bytes(frame)
        timing = results.timings.get(received)
        print(f"{stem}" + (f" ({timing['commands']} commands, {timing['msPerFrame']:.3f} ms of the main thread a frame):"
                          if timing else ":"), flush=True)
        compared = subprocess.run([str(desktop_sample), "--compare", str(site / frame_file), str(browser_frame), str(site / stem)])
        failed = failed or compared.returncode != 0
    print("render check: " + ("FAILED" if failed else "passed") + f" (frames in {site})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
