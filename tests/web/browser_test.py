#!/usr/bin/python3
"""Plays the web page by touch in a real browser: level 1 won, and level 2 there after a reload.

    browser_test.py [--page build/web] [--out build/web-test] [--scale 1]

Serves the page on 127.0.0.1, starts Debian's chromium headless (WebGL 2 on SwiftShader) and drives it through
its DevTools protocol: opens the page on a phone's screen (390 x 844 CSS pixels), waits for level 1, drags the
truck's hook onto the car with touch events (the page's sound, silent until then, must start), holds until the
level is won and the win card shows, reloads the page and checks that the game comes back on level 2, and that
it saves when the page goes out of sight. The game's own records tell the test what happened: the publisher-
analytics lines the game appends in its data folder (which lives in the browser's IndexedDB) and the screen
itself: a level's start is reported once ever, and a restart as a failure of the level the game is on. At the
end the page must have thrown nothing, found every file it asked for, and have the icons its manifest names,
in their sizes. Screenshots (web_*.png) and the page's log go to --out. The browser reaches no host but
127.0.0.1.

The play runs at device scale --scale (1: SwiftShader draws every pixel on the CPU, so a phone's 3 is slow);
the reload is always at the phone's scale, and the canvas must then have the device's own pixels.
`--scale 3` makes the pictures in docs/screenshots/.
"""
import argparse
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

import websocket  # Debian's python3-websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import serve_web  # noqa: E402

# A phone's screen in CSS pixels, and its device pixels to each of them.
SCREEN_WIDTH, SCREEN_HEIGHT = 390, 844
PHONE_SCALE = 3

# Level 1 on that screen: the hook at the top of the truck's arm and the car ahead on the road, as fractions
# of the screen (read off the page's first frame of level 1).
HOOK = (0.50, 0.373)
CAR = (0.50, 0.19)
HOLD = (0.50, 0.80)
# The interface's buttons on that screen: CONTINUE on the win card, and restart in the top left corner.
CONTINUE = (0.50, 0.634)
RESTART = (0.11, 0.06)

# Where the game keeps its files in the page (the browser's persistent storage is mounted there).
DATA_FOLDER = "/save"
ANALYTICS = DATA_FOLDER + "/analytics.jsonl"

LOAD_TIMEOUT = 120.0  # seconds for the page to load and build a level
WIN_TIMEOUT = 120.0  # seconds of holding for the cars to be reeled in


class DevTools:
    """One page of the browser, reached through the DevTools protocol over its WebSocket."""

    def __init__(self, browser_url):
        self.socket = websocket.create_connection(browser_url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.session = None
        self.log = []
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]

    def call(self, method, **params):
        """Sends one command and returns its result; events that arrive meanwhile go to the page log."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if self.session:
            message["sessionId"] = self.session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            self.note_event(reply)

    def note_event(self, event):
        method = event.get("method")
        params = event.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params.get("args", []))
            self.log.append("console.%s: %s" % (params.get("type"), text))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.log.append("exception: %s" % details.get("exception", {}).get("description", details.get("text")))
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            self.log.append("browser %s: %s %s" % (entry.get("level"), entry.get("text"), entry.get("url", "")))

    def evaluate(self, expression):
        """The value of `expression` in the page (of the promise it gives, if it gives one); None if it threw."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            return None
        return result["result"].get("value")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        png = base64.b64decode(data)
        with open(path, "wb") as file:
            file.write(png)
        return png

    def touch(self, kind, x=None, y=None):
        points = [] if x is None else [{"x": x, "y": y, "id": 0, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def close(self):
        self.socket.close()


def start_browser(profile):
    """Debian's chromium, headless, with the DevTools protocol on a free local port; (process, browser URL)."""
    chromium = shutil.which("chromium")
    if chromium is None:
        raise RuntimeError("chromium is not installed (scripts/setup --web installs it)")
    flags = [
        "--headless=new", "--remote-debugging-port=0", "--remote-debugging-address=127.0.0.1",
        "--user-data-dir=" + profile, "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        "--ignore-gpu-blocklist", "--no-first-run", "--no-default-browser-check", "--disable-extensions",
        "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-pings",
        "--disable-domain-reliability", "--disable-client-side-phishing-detection", "--disable-default-apps",
        "--disable-features=Translate,OptimizationHints,MediaRouter", "--mute-audio",
        # Every host name but the test's own address fails to resolve: the browser reaches nothing else.
        "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
        "--window-size=%d,%d" % (SCREEN_WIDTH, SCREEN_HEIGHT),
    ]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # chromium's sandbox refuses to run as root
    process = subprocess.Popen([chromium, *flags, "about:blank"], stdout=subprocess.DEVNULL,
                               stderr=open(os.path.join(profile, "chromium.log"), "wb"))
    port_file = os.path.join(profile, "DevToolsActivePort")
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if os.path.exists(port_file):
            lines = open(port_file).read().split()
            if len(lines) == 2:
                return process, "ws://127.0.0.1:%s%s" % (lines[0], lines[1])
        if process.poll() is not None:
            break
        time.sleep(0.1)
    process.kill()
    raise RuntimeError("chromium did not start its DevTools protocol (see %s/chromium.log)" % profile)


def png_pixels(png):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG, as chromium writes them."""
    position, chunks, header = 8, [], None
    while position < len(png):
        length, kind = struct.unpack(">I4s", png[position:position + 8])
        body = png[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        position += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour not in (2, 6):
        raise RuntimeError("unexpected PNG format")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def is_green(pixel):
    r, g, b = pixel
    return g > 150 and g > r + 60 and g > b + 40


def shows_win_card(png):
    """Whether the screen shows the win card: the middle mostly white, a green button in its lower half."""
    width, height, rows = png_pixels(png)
    middle = [rows[y][x] for y in range(int(height * 0.25), int(height * 0.70))
              for x in range(int(width * 0.1), int(width * 0.9))]
    white = sum(1 for pixel in middle if min(pixel) > 235) / len(middle)
    button = sum(1 for y in range(int(height * 0.5), int(height * 0.75)) if is_green(rows[y][int(width * 0.3)]))
    return white > 0.4 and button > 0


def analytics(page):
    """The publisher-analytics events the game wrote in its data folder, as (event, level) pairs."""
    text = page.evaluate("(() => { try { return Module.FS.readFile('%s', {encoding: 'utf8'}); }"
                         " catch (e) { return ''; } })()" % ANALYTICS) or ""
    return [(line["event"], line["level"]) for line in map(json.loads, text.splitlines())]


def wait_for(what, test, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if test():
            return True
        time.sleep(0.25)
    raise AssertionError("timed out waiting for " + what)


def open_page(page, url, scale):
    page.call("Emulation.setDeviceMetricsOverride", width=SCREEN_WIDTH, height=SCREEN_HEIGHT,
              deviceScaleFactor=scale, mobile=True)
    page.call("Page.navigate", url=url)


def drag(page, start, end, steps=24):
    """A finger pressed at `start`, moved to `end` over about a second, and kept down."""
    (x0, y0), (x1, y1) = start, end
    page.touch("touchStart", x0, y0)
    for step in range(1, steps + 1):
        t = step / steps
        page.touch("touchMove", x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
        time.sleep(1.0 / steps)


def tap(page, point):
    page.touch("touchStart", *point)
    time.sleep(0.1)
    page.touch("touchEnd")


def loading_finished(page):
    """Whether the loading bar went to its end and the loading screen has gone."""
    return page.evaluate("document.getElementById('fill').style.width === '100%' &&"
                         " document.getElementById('loading').classList.contains('done')")


# Each icon the manifest names, loaded as the page's own image: what is wrong with it, or nothing.
ICON_FAULTS = """(async () => {
  const manifest = await (await fetch('manifest.webmanifest')).json();
  const faults = [];
  for (const icon of manifest.icons) {
    const image = new Image();
    image.src = icon.src;
    try { await image.decode(); } catch (error) { faults.push(icon.src + ' does not load'); continue; }
    const size = image.naturalWidth + 'x' + image.naturalHeight;
    if (icon.sizes !== 'any' && icon.sizes !== size) faults.push(icon.src + ' is ' + size + ', not ' + icon.sizes);
  }
  return manifest.icons.length ? faults : ['the manifest names no icon'];
})()"""


def check_page(page):
    """The page threw nothing, found every file it asked for, and its manifest's icons are there."""
    faults = [line for line in page.log if line.startswith("exception:") or "Failed to load resource" in line]
    icon_faults = page.evaluate(ICON_FAULTS)
    faults += ["the manifest does not load"] if icon_faults is None else icon_faults
    if faults:
        raise AssertionError("the page is faulty: " + "; ".join(faults))


def save_time(page):
    """When the game last wrote its save file (the newest file in its data folder but the log and the analytics)."""
    return page.evaluate("Math.max(...Module.FS.readdir('%s').filter(name => !/^[.]|[.](log|jsonl)$/.test(name))"
                         ".map(name => Module.FS.stat('%s/' + name).mtime.getTime()))" % (DATA_FOLDER, DATA_FOLDER))


def audio_state(page):
    """The state of the page's sound ("suspended" until a touch lets the browser play it, then "running")."""
    return page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")


def canvas_pixels(page):
    """The canvas's drawing size and the size it should have: its CSS box in device pixels."""
    return page.evaluate("(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
                         " return [c.width, c.height, Math.round(r.width * devicePixelRatio),"
                         " Math.round(r.height * devicePixelRatio)]; })()")


def play(page, url, out, scale):
    """The checks, in order; raises AssertionError at the first that fails."""
    at = lambda point: (point[0] * SCREEN_WIDTH, point[1] * SCREEN_HEIGHT)  # noqa: E731
    shot = lambda name: page.screenshot(os.path.join(out, "web_%s.png" % name))  # noqa: E731
    open_page(page, url, scale)
    wait_for("level 1 to start", lambda: ("levelStarted", 1) in analytics(page), LOAD_TIMEOUT)
    if not loading_finished(page):
        raise AssertionError("level 1 started but the loading screen did not go")
    time.sleep(2.0)  # the level's first frames: the camera settles, the interface shows
    shot("level1_start")

    if audio_state(page) != "suspended":
        raise AssertionError("the page's sound is %s before any touch" % audio_state(page))
    drag(page, at(HOOK), at(CAR))
    page.touch("touchEnd")
    wait_for("the page's sound to start at the first touch", lambda: audio_state(page) == "running", 10)
    time.sleep(0.5)
    shot("level1_hooked")
    page.touch("touchStart", *at(HOLD))  # hold anywhere: the rope reels in
    wait_for("level 1 to be won", lambda: ("levelCompleted", 1) in analytics(page), WIN_TIMEOUT)
    page.touch("touchEnd")
    time.sleep(2.0)  # the win card slides in
    if not shows_win_card(shot("level1_won")):
        raise AssertionError("level 1 was won but no win card is on the screen (see web_level1_won.png)")
    tap(page, at(CONTINUE))
    wait_for("level 2 to start", lambda: ("levelStarted", 2) in analytics(page), LOAD_TIMEOUT)

    # The page is loaded again, at the phone's own pixel scale. The game reports a level's start once ever,
    # but every restart as a failure of the level it is on: restarting must report level 2.
    open_page(page, url, PHONE_SCALE)
    wait_for("the page to load again", lambda: loading_finished(page), LOAD_TIMEOUT)

    def device_pixels():  # the game sizes the canvas as it opens its window, once the save is read back
        width, height, wanted_width, wanted_height = canvas_pixels(page)
        return (width, height) == (wanted_width, wanted_height) == (SCREEN_WIDTH * PHONE_SCALE,
                                                                    SCREEN_HEIGHT * PHONE_SCALE)

    try:
        wait_for("the canvas to take the device's pixels", device_pixels, LOAD_TIMEOUT)
    except AssertionError:
        raise AssertionError("the canvas draws %d x %d pixels on a screen of %d x %d device pixels"
                             % tuple(canvas_pixels(page)))
    seen = len(analytics(page))

    def restarted():
        tap(page, at(RESTART))
        time.sleep(2.5)  # the restart fades the screen out and in
        return any(event == "levelFailed" for event, _ in analytics(page)[seen:])

    wait_for("a restart after the reload", restarted, LOAD_TIMEOUT)
    failed = [level for event, level in analytics(page)[seen:] if event == "levelFailed"]
    if failed[0] != 2:
        raise AssertionError("after the reload the game was on level %d, not level 2" % failed[0])
    time.sleep(5.0)  # the fade of the last restart clears (SwiftShader draws slowly at three pixels a point)
    shot("level2_after_reload")

    # Out of sight the page gets no frames and may be ended there: going out of sight saves the game.
    saved = save_time(page)
    page.call("Target.createTarget", url="about:blank", newWindow=False, background=False)
    wait_for("the page to go out of sight", lambda: page.evaluate("document.visibilityState") == "hidden", 10)
    wait_for("the game to save as the page went out of sight", lambda: save_time(page) > saved, 10)


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", default=os.path.join(root, "build", "web"))
    parser.add_argument("--out", default=os.path.join(root, "build", "web-test"))
    parser.add_argument("--scale", type=float, default=1, help="device pixels to a CSS pixel while playing")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.page, "index.html")):
        print("browser test: no page in %s (build it with scripts/web)" % args.page)
        print("0 passed, 1 failed")
        return 1
    os.makedirs(args.out, exist_ok=True)

    server = serve_web.make_server(args.page, "127.0.0.1", 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="towline-browser-")
    browser, browser_url = start_browser(profile)
    page = None
    failure = None
    try:
        page = DevTools(browser_url)
        for domain in ("Page", "Runtime", "Log"):
            page.call(domain + ".enable")
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        play(page, url, args.out, args.scale)
        check_page(page)
    except (AssertionError, RuntimeError, websocket.WebSocketException, OSError) as error:
        failure = error
    finally:
        if page is not None:
            with open(os.path.join(args.out, "page.log"), "w") as file:
                file.write("\n".join(page.log) + "\n")
            page.close()
        browser.terminate()
        browser.wait(timeout=30)
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    if failure is not None:
        print("browser test: FAILED: %s (screenshots and page.log in %s)" % (failure, args.out))
        print("0 passed, 1 failed")
        return 1
    print("browser test: level 1 won by touch, level 2 after the reload (screenshots in %s)" % args.out)
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
