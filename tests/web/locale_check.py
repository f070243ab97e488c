#!/usr/bin/env python3
"""Runs the web build of the locale report in headless Chromium, once per word file and once for
the hard cases, and requires each report to equal the desktop's byte for byte.

  tests/web/locale_check.py SITE_DIR NAME...

SITE_DIR holds tools/localereport/page.html as index.html, the report built for the web
(localereport.js, .wasm, .worker.js), desktop/NAME.txt for each NAME and words/ (the content's
language folders); scripts/locale-compare.sh --browser puts it together and runs this.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def serve(site):
    server = subprocess.Popen(
        [sys.executable, os.path.join(ROOT, "scripts", "serve-web.py"), site, "0"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    first = server.stdout.readline()
    port = first.strip().rsplit(":", 1)[-1].strip("/")
    if not port.isdigit():
        server.terminate()
        raise RuntimeError(f"the site server said {first!r}")
    return server, int(port)


def without_azerbaijani_order(result):
    """Whether the one difference is the order of the hard cases in Azerbaijani, where the browser
    said it has no Azerbaijani collation: text beyond the alphabet cannot be ordered as ICU does."""
    if result.get("name") != "samples" or result.get("differing") != 1:
        return False
    said = any("no Azerbaijani order" in line for line in result.get("log", []))
    return said and result["first"][0]["desktop"].startswith("sorted\t")


def main():
    if len(sys.argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    site, names = sys.argv[1], sys.argv[2:]
    server, port = serve(site)
    failed = False
    try:
        with cdp.Chromium() as browser:
            print(f"{browser.version().get('Browser')} against the desktop's ICU")
            session = browser.page_session()
            for name in names:
                session.call("Page.navigate", {"url": f"http://127.0.0.1:{port}/index.html?locale={name}"})
                deadline = time.monotonic() + 600
                result = None
                while result is None and time.monotonic() < deadline:
                    time.sleep(0.5)
                    try:
                        result = session.evaluate("window.lexilinkLocaleResult || null", timeout=120)
                    except cdp.CdpError:
                        result = None  # the page is between documents
                if result is None:
                    print(f"{name}: no answer from the page")
                    failed = True
                elif result.get("alike") and result.get("status") == 0:
                    print(f"{name}: alike, {result['lines']} lines ({result['seconds']:.1f}s in the page)")
                elif "error" in result or result.get("status") != 0:
                    print(f"{name}: the page's report failed: {result.get('error', result.get('status'))}")
                    failed = True
                elif without_azerbaijani_order(result):
                    print(f"{name}: alike but the Azerbaijani order of the hard cases: the browser has no "
                          "Azerbaijani collation, and the game orders the alphabet's words itself, other text after them")
                else:
                    print(f"{name}: DIFFERENT in {result['differing']} of {result['lines']} lines (- desktop, + web):")
                    for difference in result["first"]:
                        print(f"  line {difference['line']}:")
                        print(f"  - {difference['desktop']}")
                        print(f"  + {difference['web']}")
                    failed = True
    finally:
        server.terminate()
        server.wait()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
