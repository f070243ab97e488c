"""The browser test's own tools: WebSocket framing, PNG reading and the DevTools client driving a
headless chromium on a small page as a phone. Exits 77 (skipped) when no chromium is installed,
after the cases that need none have passed."""

import http.server
import os
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cdp  # noqa: E402
import pictures  # noqa: E402


class FramingTest(unittest.TestCase):
    def test_frames_of_every_length_class_survive_being_fed_in_pieces(self):
        # 125, 126 and 65536 are where the length field changes size.
        for length in (0, 1, 125, 126, 127, 65535, 65536, 200000):
            for mask in (None, b"\x01\x80\xfe\x7f"):
                with self.subTest(length=length, masked=mask is not None):
                    payload = bytes((i * 7) & 0xFF for i in range(length))
                    frame = cdp.encode_frame(cdp.OPCODE_TEXT, payload, mask)
                    if mask and length > 4:
                        self.assertNotEqual(frame[-length:], payload)
                    reader = cdp.FrameReader()
                    got = None
                    # Uneven pieces split the header and the mask key too.
                    for start in range(0, len(frame), 3 if length < 300 else 4096):
                        self.assertIsNone(got)
                        reader.feed(frame[start : start + (3 if length < 300 else 4096)])
                        got = reader.next_frame()
                    self.assertEqual(got, (True, cdp.OPCODE_TEXT, payload))
                    self.assertIsNone(reader.next_frame())

    def test_two_frames_in_one_read_come_out_one_by_one(self):
        reader = cdp.FrameReader()
        reader.feed(cdp.encode_frame(cdp.OPCODE_TEXT, b"ab", fin=False) + cdp.encode_frame(cdp.OPCODE_CONTINUATION, b"cd"))
        self.assertEqual(reader.next_frame(), (False, cdp.OPCODE_TEXT, b"ab"))
        self.assertEqual(reader.next_frame(), (True, cdp.OPCODE_CONTINUATION, b"cd"))

    def test_a_frame_with_reserved_bits_is_refused(self):
        reader = cdp.FrameReader()
        reader.feed(bytes([0xC1, 0x01, 0x61]))  # RSV1: compression nobody asked for
        with self.assertRaises(cdp.ProtocolError):
            reader.next_frame()


class PictureTest(unittest.TestCase):
    def test_written_pictures_read_back_and_compare(self):
        a = pictures.Picture(3, 2, bytes(range(18)))
        self.assertEqual(pictures.read_png(pictures.write_png(a)).rgb, a.rgb)
        same, _ = pictures.compare(a, a)
        self.assertEqual(same, {"meanDifference": 0.0, "differentPixels": 0.0})
        inverse = pictures.Picture(3, 2, bytes(255 - v for v in a.rgb))
        apart, diff = pictures.compare(a, inverse)
        self.assertGreater(apart["meanDifference"], 0.85)
        self.assertEqual(apart["differentPixels"], 1.0)
        self.assertEqual(diff.rgb[:3], b"\xff\xff\xff")

    def test_broken_files_are_refused_with_a_reason(self):
        good = pictures.write_png(pictures.Picture(2, 2, bytes(12)))
        for name, data in [
            ("not a PNG", b"GIF89a" + good),
            ("cut short", good[:40]),
            ("no header", good[:8] + good[33:]),
        ]:
            with self.subTest(name):
                with self.assertRaises(pictures.PictureError):
                    pictures.read_png(data)
        with self.assertRaises(pictures.PictureError):
            pictures.compare(pictures.Picture(2, 2, bytes(12)), pictures.Picture(1, 4, bytes(12)))


# A page that paints its canvas in four known colours at device pixels and records the touches.
_PAGE = """<!doctype html><html><head>
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{display:block;width:100vw;height:100vh}</style>
</head><body><canvas id="canvas"></canvas><script>
const canvas = document.getElementById('canvas');
canvas.width = Math.round(innerWidth * devicePixelRatio);
canvas.height = Math.round(innerHeight * devicePixelRatio);
const g = canvas.getContext('2d');
const w = canvas.width, h = canvas.height;
g.fillStyle = 'rgb(200,30,40)'; g.fillRect(0, 0, w / 2, h / 2);
g.fillStyle = 'rgb(20,180,60)'; g.fillRect(w / 2, 0, w / 2, h / 2);
g.fillStyle = 'rgb(30,60,210)'; g.fillRect(0, h / 2, w / 2, h / 2);
const ramp = g.createLinearGradient(w / 2, 0, w, 0);
ramp.addColorStop(0, 'rgb(0,0,0)'); ramp.addColorStop(1, 'rgb(255,255,255)');
g.fillStyle = ramp; g.fillRect(w / 2, h / 2, w / 2, h / 2);
window.touches = [];
for (const type of ['touchstart', 'touchmove', 'touchend'])
  addEventListener(type, e => {
    const t = e.changedTouches[0];
    touches.push([type, Math.round(t.clientX), Math.round(t.clientY)]);
  }, {passive: false});
localStorage.visits = String(Number(localStorage.visits || 0) + 1);
</script></body></html>"""


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@unittest.skipUnless(cdp.find_chromium(), "no chromium installed")
class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.TemporaryDirectory()
        with open(os.path.join(cls.site.name, "index.html"), "w") as f:
            f.write(_PAGE)
        handler = lambda *a, **k: _QuietHandler(*a, directory=cls.site.name, **k)  # noqa: E731
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.url = f"http://127.0.0.1:{cls.server.server_address[1]}/index.html"
        cls.browser = cdp.Chromium()
        cls.session = cls.browser.page_session()
        cls.session.call("Page.enable")
        cls.phone = cdp.Phone(cls.session, 360, 640, 1.5)
        cls.session.call("Page.navigate", {"url": cls.url})
        cls.session.wait_event("Page.loadEventFired")

    @classmethod
    def tearDownClass(cls):
        cls.session.close()
        cls.browser.close()
        cls.server.shutdown()
        cls.server.server_close()
        cls.site.cleanup()

    def setUp(self):
        self.session.evaluate("touches.length = 0")

    def test_the_page_sees_a_phone(self):
        seen = self.session.evaluate(
            "({w: innerWidth, h: innerHeight, ratio: devicePixelRatio, touch: navigator.maxTouchPoints,"
            " coarse: matchMedia('(pointer: coarse)').matches, canvas: [canvas.width, canvas.height]})"
        )
        self.assertEqual(seen, {"w": 360, "h": 640, "ratio": 1.5, "touch": 5, "coarse": True, "canvas": [540, 960]})

    def test_a_tap_and_a_drag_arrive_as_touches_where_they_were_given(self):
        self.phone.tap(100, 200)
        self.phone.drag([(10, 20), (50, 20), (50, 100)], step_seconds=0.01, steps_between=2)
        # Input.dispatchTouchEvent answers once the event is queued; the page may see it a frame later.
        touches = []
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline and [t[0] for t in touches].count("touchend") < 2:
            time.sleep(0.05)
            touches = self.session.evaluate("touches")
        self.assertEqual(touches[:2], [["touchstart", 100, 200], ["touchend", 100, 200]])
        drag = touches[2:]
        self.assertEqual(drag[0], ["touchstart", 10, 20])
        self.assertEqual(drag[-1], ["touchend", 50, 100])
        moves = [t[1:] for t in drag if t[0] == "touchmove"]
        # Chromium may merge moves that land in one frame, never reorder or invent them.
        self.assertTrue(set(map(tuple, moves)) <= {(30, 20), (50, 20), (50, 60), (50, 100)}, moves)
        self.assertEqual(moves[-1], [50, 100])

    def test_the_screenshot_is_the_canvas_at_device_pixels(self):
        shot = pictures.read_png(self.phone.screenshot())
        self.assertEqual((shot.width, shot.height), (540, 960))

        def pixel(x, y):
            i = (y * shot.width + x) * 3
            return tuple(shot.rgb[i : i + 3])

        self.assertEqual(pixel(135, 240), (200, 30, 40))
        self.assertEqual(pixel(405, 240), (20, 180, 60))
        self.assertEqual(pixel(135, 720), (30, 60, 210))
        # The ramp's rows are alike and brighten to the right: every row filter decoded right.
        left, middle, right = pixel(275, 700), pixel(405, 700), pixel(535, 700)
        self.assertLess(left[0], middle[0])
        self.assertLess(middle[0], right[0])
        self.assertEqual(pixel(405, 500), pixel(405, 950))

    def test_answers_of_every_size_and_thrown_errors(self):
        self.assertEqual(self.session.evaluate("'x'.repeat(300000).length"), 300000)
        self.assertEqual(len(self.session.evaluate("'é'.repeat(100000)")), 100000)
        self.assertEqual(self.session.evaluate("new Promise(r => setTimeout(() => r(42), 50))"), 42)
        with self.assertRaisesRegex(cdp.CdpError, "the page threw: Error: broken"):
            self.session.evaluate("(() => { throw new Error('broken'); })()")
        with self.assertRaises(cdp.CdpError):
            self.session.call("No.suchMethod")

    def test_a_reload_keeps_the_profile_storage_and_the_phone(self):
        before = int(self.session.evaluate("localStorage.visits"))
        self.session.drop_events()
        self.session.call("Page.reload")
        self.session.wait_event("Page.loadEventFired")
        self.assertEqual(int(self.session.evaluate("localStorage.visits")), before + 1)
        self.assertEqual(self.session.evaluate("[innerWidth, devicePixelRatio]"), [360, 1.5])


if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=2).result
    if not result.wasSuccessful():
        sys.exit(1)
    if result.skipped:
        print("Skipped the browser cases: no chromium on PATH")
        sys.exit(77)
