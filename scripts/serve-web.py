#!/usr/bin/env python3
"""Serves the web build's site on 127.0.0.1 the way the game needs it served.

  scripts/serve-web.py SITE_DIR [PORT]      (scripts/web.sh --serve [PORT] runs it; PORT 8080 by default,
                                            0 for any free port; the first line printed names the address)

The page is cross-origin isolated (the game's worker threads share memory, which browsers allow
only then), .wasm files go out as application/wasm (streaming compilation needs it), the game's
own code and the list of the content tree are revalidated on every load so a new build is picked
up at once, and the content is cached for a day, revalidated by date afterwards.
"""
import functools
import http.server
import sys

CODE_SUFFIXES = (".html", ".js", ".wasm")
# The list of the content tree must match the content it lists: asked again on every load.
REVALIDATED_FOLDERS = ("/content-manifest/",)


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".json": "application/json",
        ".ogg": "audio/ogg",
        ".wav": "audio/wav",
        ".png": "image/png",
        ".ttf": "font/ttf",
        ".otf": "font/otf",
    }

    status = 200

    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        path = self.path.split("?", 1)[0]
        if self.status >= 400:
            # A file missing now may be there after the next build: never remembered as missing.
            self.send_header("Cache-Control", "no-store")
        elif path.endswith("/") or path.endswith(CODE_SUFFIXES) or path.startswith(REVALIDATED_FOLDERS):
            self.send_header("Cache-Control", "no-cache")
        else:
            self.send_header("Cache-Control", "public, max-age=86400")
        super().end_headers()

    def log_message(self, format, *args):
        sys.stderr.write("serve-web: " + (format % args) + "\n")


def main():
    if len(sys.argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    site = sys.argv[1]
    try:
        port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    except ValueError:
        sys.stderr.write("serve-web: the port must be a number, not %r\n" % sys.argv[2])
        return 2
    if not 0 <= port < 65536:
        sys.stderr.write("serve-web: the port must be between 0 and 65535\n")
        return 2
    handler = functools.partial(SiteHandler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print("serving %s on http://127.0.0.1:%d/" % (site, server.server_address[1]), flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
