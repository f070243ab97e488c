"""A small Chrome DevTools protocol client: a WebSocket over a plain socket, the browser's /json
endpoints and a headless Chromium started with a profile of its own.

Python's standard library only, so the browser test runs wherever Debian's chromium and python3 are.
"""

import base64
import collections
import hashlib
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.parse
import urllib.request

_WEBSOCKET_GUID = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"

OPCODE_CONTINUATION = 0x0
OPCODE_TEXT = 0x1
OPCODE_BINARY = 0x2
OPCODE_CLOSE = 0x8
OPCODE_PING = 0x9
OPCODE_PONG = 0xA


class ProtocolError(Exception):
    """The other side broke the WebSocket or DevTools protocol, or closed the connection."""


class CdpError(Exception):
    """A DevTools method answered an error, or a script thrown in the page."""


def encode_frame(opcode, payload, mask_key=None, fin=True):
    """One WebSocket frame. A client must mask what it sends; a server sends unmasked."""
    header = bytearray([(0x80 if fin else 0) | opcode])
    mask_bit = 0x80 if mask_key is not None else 0
    length = len(payload)
    if length < 126:
        header.append(mask_bit | length)
    elif length < 1 << 16:
        header.append(mask_bit | 126)
        header += struct.pack("!H", length)
    else:
        header.append(mask_bit | 127)
        header += struct.pack("!Q", length)
    if mask_key is None:
        return bytes(header) + payload
    return bytes(header) + mask_key + _apply_mask(payload, mask_key)


def _apply_mask(data, mask_key):
    # XOR through big integers: a byte-by-byte loop takes seconds over a screenshot's megabytes.
    if not data:
        return b""
    repeated = (mask_key * (len(data) // 4 + 1))[: len(data)]
    return (int.from_bytes(data, "big") ^ int.from_bytes(repeated, "big")).to_bytes(len(data), "big")


class FrameReader:
    """Cuts a byte stream into WebSocket frames as bytes arrive, in any pieces."""

    def __init__(self):
        self._buffer = bytearray()

    def feed(self, data):
        self._buffer += data

    def next_frame(self):
        """(fin, opcode, payload) of the next whole frame, or None until more bytes arrive."""
        buffer = self._buffer
        if len(buffer) < 2:
            return None
        fin = bool(buffer[0] & 0x80)
        if buffer[0] & 0x70:
            raise ProtocolError("frame with reserved bits set (no extension was negotiated)")
        opcode = buffer[0] & 0x0F
        masked = bool(buffer[1] & 0x80)
        length = buffer[1] & 0x7F
        offset = 2
        if length == 126:
            if len(buffer) < 4:
                return None
            length = struct.unpack_from("!H", buffer, 2)[0]
            offset = 4
        elif length == 127:
            if len(buffer) < 10:
                return None
            length = struct.unpack_from("!Q", buffer, 2)[0]
            offset = 10
        mask_key = None
        if masked:
            if len(buffer) < offset + 4:
                return None
            mask_key = bytes(buffer[offset : offset + 4])
            offset += 4
        if len(buffer) < offset + length:
            return None
        payload = bytes(buffer[offset : offset + length])
        del buffer[: offset + length]
        if mask_key is not None:
            payload = _apply_mask(payload, mask_key)
        return fin, opcode, payload


class WebSocket:
    """A client WebSocket (RFC 6455) for ws:// addresses: text messages, pings answered."""

    def __init__(self, url, timeout=10.0):
        parts = urllib.parse.urlsplit(url)
        if parts.scheme != "ws":
            raise ProtocolError(f"only ws:// addresses are supported, not {url}")
        host, port = parts.hostname, parts.port or 80
        path = parts.path or "/"
        if parts.query:
            path += "?" + parts.query
        self._sock = socket.create_connection((host, port), timeout=timeout)
        self._reader = FrameReader()
        key = base64.b64encode(os.urandom(16))
        request = (
            f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
            f"Connection: Upgrade\r\nSec-WebSocket-Key: {key.decode()}\r\nSec-WebSocket-Version: 13\r\n\r\n"
        )
        self._sock.sendall(request.encode())
        response = bytearray()
        while b"\r\n\r\n" not in response:
            chunk = self._sock.recv(4096)
            if not chunk:
                raise ProtocolError("the connection closed during the WebSocket handshake")
            response += chunk
            if len(response) > 65536:
                raise ProtocolError("no end to the WebSocket handshake's headers")
        head, rest = bytes(response).split(b"\r\n\r\n", 1)
        lines = head.decode("latin-1").split("\r\n")
        if not lines[0].startswith("HTTP/1.1 101"):
            raise ProtocolError(f"the WebSocket handshake was refused: {lines[0]}")
        headers = {}
        for line in lines[1:]:
            name, _, value = line.partition(":")
            headers[name.strip().lower()] = value.strip()
        expected = base64.b64encode(hashlib.sha1(key + _WEBSOCKET_GUID).digest()).decode()
        if headers.get("sec-websocket-accept") != expected:
            raise ProtocolError("the WebSocket handshake answered the wrong Sec-WebSocket-Accept")
        self._reader.feed(rest)
        self.closed = False

    def send_text(self, text):
        self._send(OPCODE_TEXT, text.encode("utf-8"))

    def _send(self, opcode, payload):
        self._sock.sendall(encode_frame(opcode, payload, os.urandom(4)))

    def receive(self, timeout):
        """The next text message; None when none arrived within timeout seconds."""
        deadline = time.monotonic() + timeout
        parts = []
        message_opcode = None
        while True:
            frame = self._reader.next_frame()
            if frame is None:
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    if parts:
                        raise ProtocolError("a fragmented message did not finish in time")
                    return None
                self._sock.settimeout(remaining)
                try:
                    chunk = self._sock.recv(1 << 20)
                except socket.timeout:
                    continue
                if not chunk:
                    self.closed = True
                    raise ProtocolError("the browser closed the DevTools connection")
                self._reader.feed(chunk)
                continue
            fin, opcode, payload = frame
            if opcode == OPCODE_PING:
                self._send(OPCODE_PONG, payload)
            elif opcode == OPCODE_PONG:
                pass
            elif opcode == OPCODE_CLOSE:
                self.closed = True
                raise ProtocolError("the browser closed the DevTools connection")
            elif opcode in (OPCODE_TEXT, OPCODE_BINARY) and message_opcode is None:
                message_opcode = opcode
                parts.append(payload)
            elif opcode == OPCODE_CONTINUATION and message_opcode is not None:
                parts.append(payload)
            else:
                raise ProtocolError(f"unexpected WebSocket frame (opcode {opcode})")
            if message_opcode is not None and fin and opcode not in (OPCODE_PING, OPCODE_PONG):
                return b"".join(parts).decode("utf-8")

    def close(self):
        if not self.closed:
            try:
                self._send(OPCODE_CLOSE, struct.pack("!H", 1000))
            except OSError:
                pass
            self.closed = True
        self._sock.close()


class Session:
    """DevTools methods over one WebSocket; events that arrive meanwhile are kept in order."""

    def __init__(self, websocket_url, timeout=10.0):
        self._ws = WebSocket(websocket_url, timeout)
        self._next_id = 0
        self._events = collections.deque()
        self.listeners = []

    def call(self, method, params=None, timeout=60.0):
        self._next_id += 1
        request_id = self._next_id
        self._ws.send_text(json.dumps({"id": request_id, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        while True:
            message = self._read(deadline - time.monotonic())
            if message is None:
                raise CdpError(f"{method} did not answer within {timeout:g} s")
            if message.get("id") == request_id:
                if "error" in message:
                    error = message["error"]
                    raise CdpError(f"{method}: {error.get('message')} {error.get('data', '')}".rstrip())
                return message.get("result", {})

    def _read(self, timeout):
        text = self._ws.receive(max(timeout, 0))
        if text is None:
            return None
        message = json.loads(text)
        if "method" in message and "id" not in message:
            for listener in self.listeners:
                listener(message["method"], message.get("params", {}))
            self._events.append(message)
        return message

    def pump(self, seconds=0.0):
        """Reads the events that arrive within seconds (at least those already waiting)."""
        deadline = time.monotonic() + seconds
        while self._read(max(deadline - time.monotonic(), 0)) is not None:
            pass

    def wait_event(self, method, timeout=30.0, predicate=None):
        """The params of the first event of that method (kept or arriving) that satisfies predicate."""
        deadline = time.monotonic() + timeout
        while True:
            for event in list(self._events):
                if event["method"] == method and (predicate is None or predicate(event.get("params", {}))):
                    self._events.remove(event)
                    return event.get("params", {})
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise CdpError(f"no {method} event within {timeout:g} s")
            self._read(remaining)

    def drop_events(self):
        self._events.clear()

    def evaluate(self, expression, timeout=60.0):
        """The value of a page expression (promises awaited), as JSON turns it into Python."""
        result = self.call(
            "Runtime.evaluate",
            {"expression": expression, "awaitPromise": True, "returnByValue": True},
            timeout,
        )
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            thrown = details.get("exception", {}).get("description") or details.get("text")
            raise CdpError(f"the page threw: {thrown}")
        return result.get("result", {}).get("value")

    def close(self):
        self._ws.close()


def http_json(port, path, method="GET", timeout=10.0):
    request = urllib.request.Request(f"http://127.0.0.1:{port}{path}", method=method)
    with urllib.request.urlopen(request, timeout=timeout) as response:
        return json.loads(response.read().decode("utf-8"))


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Chromium:
    """Debian's chromium, headless, with WebGL on SwiftShader and a temporary profile that goes
    with it. Use as a context manager; its log is written to log_path."""

    def __init__(self, binary=None, log_path=None, extra_args=(), start_timeout=30.0):
        self.binary = binary or find_chromium()
        if not self.binary:
            raise FileNotFoundError("no chromium on PATH")
        self.profile = tempfile.mkdtemp(prefix="lexilink-chromium-")
        self._log = open(log_path, "wb") if log_path else subprocess.DEVNULL
        args = [
            self.binary,
            "--headless=new",
            "--no-sandbox",
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--remote-debugging-port=0",
            f"--user-data-dir={self.profile}",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            # Frames and timers at full rate although nobody looks at the headless window.
            "--disable-renderer-backgrounding",
            "--disable-background-timer-throttling",
            "--disable-backgrounding-occluded-windows",
            *extra_args,
            "about:blank",
        ]
        self.process = subprocess.Popen(args, stdout=self._log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        try:
            self.port = self._wait_for_port(start_timeout)
        except BaseException:
            self.close()
            raise

    def _wait_for_port(self, timeout):
        # Port 0 lets chromium pick a free port; it writes the one it took into the profile.
        marker = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"chromium exited with status {self.process.returncode} while starting")
            try:
                with open(marker) as f:
                    first = f.readline().strip()
                if first.isdigit():
                    return int(first)
            except FileNotFoundError:
                pass
            time.sleep(0.05)
        raise RuntimeError(f"chromium opened no DevTools port within {timeout:g} s")

    def version(self):
        return http_json(self.port, "/json/version")

    def page_session(self, timeout=10.0):
        """A session on the first page target (the about:blank chromium opened)."""
        deadline = time.monotonic() + timeout
        while True:
            pages = [t for t in http_json(self.port, "/json/list") if t.get("type") == "page"]
            if pages:
                return Session(pages[0]["webSocketDebuggerUrl"])
            if time.monotonic() > deadline:
                raise RuntimeError("chromium shows no page target")
            time.sleep(0.1)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self._log is not subprocess.DEVNULL:
            self._log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Phone:
    """A page seen as a phone: its viewport, device pixel ratio and touch screen, and taps and
    drags given in the page's canvas pixels, turned into touch events at CSS pixels."""

    def __init__(self, session, width=360, height=640, scale=1.5):
        self.session = session
        self.width, self.height, self.scale = width, height, scale
        session.call(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True},
        )
        session.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def touch(self, kind, x=None, y=None):
        points = [] if kind in ("touchEnd", "touchCancel") else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.session.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, x, y, hold=0.05):
        self.touch("touchStart", x, y)
        time.sleep(hold)
        self.touch("touchEnd")

    def drag(self, points, step_seconds=0.02, steps_between=4, before_release=None):
        """Presses on the first point, moves through the others a few steps at a time, one step a
        frame as a finger moves, and lifts. before_release runs while the finger is still down."""
        x, y = points[0]
        self.touch("touchStart", x, y)
        for nx, ny in points[1:]:
            for step in range(1, steps_between + 1):
                t = step / steps_between
                time.sleep(step_seconds)
                self.touch("touchMove", x + (nx - x) * t, y + (ny - y) * t)
            x, y = nx, ny
        time.sleep(step_seconds)
        if before_release:
            before_release()
        self.touch("touchEnd")

    def screenshot(self):
        """The page as PNG bytes, at device pixels."""
        data = self.session.call("Page.captureScreenshot", {"format": "png"})["data"]
        return base64.b64decode(data)
