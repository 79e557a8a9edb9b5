#!/usr/bin/env python3
"""The playground page's checks, one per run, in headless Chromium.

    playground_checks.py <check> --site DIR --server serve-web.py
                         --hmiview HMIVIEW --example DIR --images DIR

Each run serves the built site on 127.0.0.1 (scripts/serve-web.py), opens
the page in a fresh browser, and checks one behaviour; it ends with status
0 when the check held, 1 with the reason when it did not. --example is the
native build's examples/hmi (its hmi/, compact/ and res/), whose hmiview
draws the screens the page's canvas is held against; --images holds the
example's images as files.
"""

import argparse
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
from checklist import CHECKS, Failed, check, expect, run  # noqa: E402

# Run before the page's own scripts: every frame the program puts on the
# canvas is recorded (a digest, the page's report count then, how many
# ticks of a 5 ms timer of the page's thread had run, the first frames'
# pixels), with helpers that decode an image and compare pixels.
RECORDER = r"""
(() => {
  const test = { frames: [], ticks: 0 };
  window.__ztTest = test;
  setInterval(() => { test.ticks++; }, 5);
  const digest = data => {
    let h = 0x811c9dc5;
    for (let i = 0; i < data.length; i += 4)
      for (let k = 0; k < 3; ++k)
        h = Math.imul(h ^ data[i + k], 0x01000193);
    return h >>> 0;
  };
  test.digest = digest;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    put.call(this, image, ...rest);
    if (this.canvas.id !== 'canvas')
      return;
    test.frames.push({
      at: performance.now(), ticks: test.ticks, digest: digest(image.data),
      reports: window.ztPlayground ? window.ztPlayground.reports.length : 0,
      pixels: test.frames.length < 48 ? new Uint8ClampedArray(image.data) : null,
    });
  };
  test.canvas = () => {
    const c = document.getElementById('canvas');
    return c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  };
  test.decode = async url => {
    const blob = await (await fetch(url)).blob();
    const image = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const off = new OffscreenCanvas(image.width, image.height);
    const context = off.getContext('2d');
    context.drawImage(image, 0, 0);
    return { width: image.width, height: image.height, data: context.getImageData(0, 0, image.width, image.height).data };
  };
  // Pixels that differ (any of red, green, blue), the largest difference,
  // and the box around them; width is a's.
  test.compare = (a, b, width) => {
    let differing = 0, largest = 0, left = 1e9, top = 1e9, right = -1, bottom = -1;
    for (let i = 0; i < a.length; i += 4) {
      let d = 0;
      for (let k = 0; k < 3; ++k)
        d = Math.max(d, Math.abs(a[i + k] - b[i + k]));
      if (d) {
        const x = (i / 4) % width, y = Math.floor(i / 4 / width);
        ++differing; largest = Math.max(largest, d);
        left = Math.min(left, x); top = Math.min(top, y); right = Math.max(right, x); bottom = Math.max(bottom, y);
      }
    }
    return { differing, largest, box: differing ? [left, top, right + 1, bottom + 1] : null };
  };
  test.pixel = (x, y) => {
    const c = document.getElementById('canvas');
    return Array.from(c.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3));
  };
})();
"""

class Playground:
    """The served site, a browser and the page open in it."""

    def __init__(self, options, query=""):
        self.options = options
        self.log = tempfile.TemporaryFile(mode="w+")
        self.server = subprocess.Popen([sys.executable, options.server, "--root", options.site],
                                       stdout=subprocess.PIPE, stderr=self.log, text=True)
        line = self.server.stdout.readline().split()
        if len(line) != 2 or line[0] != "serving":
            self.close()
            raise Failed("the server did not start: %r" % line)
        self.origin = line[1].rstrip("/")
        self.browser = devtools.Browser()
        self.page = devtools.Page(self.browser, [RECORDER])
        self.page.send("Emulation.setDeviceMetricsOverride",
                       {"width": 1700, "height": 1000, "deviceScaleFactor": 1, "mobile": False})
        self.page.navigate(self.origin + "/" + query)

    def close(self):
        if getattr(self, "browser", None):
            self.browser.close()
        if self.server.poll() is None:
            self.server.terminate()
            self.server.wait(timeout=10)
        self.log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def evaluate(self, expression, timeout=20):
        return self.page.evaluate(expression, timeout)

    def reports(self):
        return self.evaluate("window.ztPlayground ? window.ztPlayground.reports.length : 0")

    def report(self, count, timeout=60):
        """The count-th report of a load (from 1), once it came."""
        self.page.wait_for("window.ztPlayground && window.ztPlayground.reports.length >= %d" % count,
                           timeout=timeout, what="load report %d" % count)
        return self.evaluate("window.ztPlayground.reports[%d]" % (count - 1))

    def canvas_digest(self):
        return self.evaluate("__ztTest.digest(__ztTest.canvas())")

    def settled(self):
        """Waits until a little while has passed without a new frame."""
        self.page.wait_for("__ztTest.frames.length > 0 && "
                           "performance.now() - __ztTest.frames[__ztTest.frames.length - 1].at > 300",
                           what="the canvas to settle")

    def compare_with_image(self, path):
        """The canvas against an image file, decoded by the browser."""
        url = json.dumps(devtools.data_url_of(path))
        return self.evaluate("(async () => { const image = await __ztTest.decode(%s); "
                             "const canvas = document.getElementById('canvas'); "
                             "return { size: [image.width, image.height, canvas.width, canvas.height], "
                             "...__ztTest.compare(image.data, __ztTest.canvas(), image.width) }; })()" % url)

    def canvas_point(self, x, y):
        """Where a point of the screen is in the viewport."""
        box = self.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect(); "
                            "return [r.left, r.top]; })()")
        return box[0] + x, box[1] + y

    def click_screen(self, x, y):
        self.page.click(*self.canvas_point(x, y))

    def editor(self, file):
        return "document.querySelector('#texts textarea[data-file=%s]')" % json.dumps(file)

    def replace_in_editor(self, file, old, new):
        """Types new over old in the file's editor, as a person would: the
        tab clicked, the text selected, the new text typed."""
        tab = self.evaluate("(() => { const t = Array.from(document.querySelectorAll('#tabs button'))"
                            ".find(b => b.dataset.file === %s); if (!t) return null; "
                            "const r = t.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()"
                            % json.dumps(file))
        expect(tab is not None, "no tab for %s" % file)
        self.page.click(*tab)
        found = self.evaluate("(() => { const e = %s; const at = e.value.indexOf(%s); if (at < 0) return false; "
                              "e.focus(); e.setSelectionRange(at, at + %d); return true; })()"
                              % (self.editor(file), json.dumps(old), len(old)))
        expect(found, "%s does not hold %r" % (file, old))
        self.page.insert_text(new)


def native_screenshot(options, arguments):
    """hmiview's off-screen screen of the example, drawn in a copy of it."""
    work = tempfile.mkdtemp(prefix="zt-native-")
    try:
        for part in ("hmi", "compact", "res"):
            shutil.copytree(os.path.join(options.example, part), os.path.join(work, part))
        out = os.path.join(work, "screen.png")
        run = subprocess.run([options.hmiview] + arguments + ["--offscreen", "--screenshot", out], cwd=work,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60)
        expect(run.returncode == 0 and os.path.isfile(out), "native hmiview failed: %s" % run.stdout)
        kept = tempfile.NamedTemporaryFile(prefix="zt-native-", suffix=".png", delete=False)
        kept.close()
        shutil.copyfile(out, kept.name)
        return kept.name
    finally:
        shutil.rmtree(work, ignore_errors=True)


# Every pixel within this of native hmiview's, per colour channel: native
# SDL blends text and images into the screen with its MMX routine, the
# WebAssembly build with its C one, and the two round differently.
BLEND_ROUNDING = 2
# ... and at most this share of the screen differing at all.
MOST_DIFFERING = 0.01


def hold_against_native(playground, options, arguments):
    native = native_screenshot(options, arguments)
    try:
        result = playground.compare_with_image(native)
    finally:
        os.unlink(native)
    width, height, canvas_width, canvas_height = result["size"]
    expect((width, height) == (canvas_width, canvas_height),
           "the canvas is %dx%d, the native screen %dx%d" % (canvas_width, canvas_height, width, height))
    print("pixels differing from native hmiview: %d of %d (%.3f%%), largest difference %d, within %s"
          % (result["differing"], width * height, 100.0 * result["differing"] / (width * height),
             result["largest"], result["box"]))
    expect(result["largest"] <= BLEND_ROUNDING,
           "a pixel differs from native by %d (at most %d)" % (result["largest"], BLEND_ROUNDING))
    expect(result["differing"] <= MOST_DIFFERING * width * height,
           "%d pixels differ from native (at most %d)" % (result["differing"], MOST_DIFFERING * width * height))


@check
def first_screen(options):
    """The example's first screen on the canvas is native hmiview's."""
    with Playground(options) as playground:
        report = playground.report(1)
        expect(report["event"] == "open" and report["findings"] == [],
               "the example did not load cleanly: %s" % report)
        playground.settled()
        hold_against_native(playground, options, ["hmi/main.xml"])
        # The whole page as it stands, for the README's picture of it.
        shot = playground.page.send("Page.captureScreenshot", {"format": "png"})
        with open("playground.png", "wb") as out:
            out.write(base64.b64decode(shot["data"]))
        print("the page: %s" % os.path.abspath("playground.png"))


@check
def compact_flash(options):
    """The compact example plays its flash, frame by frame from the pack,
    then shows its forms, as native hmiview draws them."""
    with Playground(options, "?description=example-compact") as playground:
        report = playground.report(1)
        expect(report["files"][:1] == ["compact/main.txt"], "not the compact example: %s" % report)
        playground.settled()
        urls = [devtools.data_url_of(os.path.join(options.images, "flash", "%d.png" % n)) for n in range(4)]
        # Which flash image each frame before the last one is (-1: none).
        matches = playground.evaluate("""(async (urls) => {
            const images = [];
            for (const url of urls) images.push((await __ztTest.decode(url)).data);
            return __ztTest.frames.map(f => f.pixels ? images.findIndex(i => __ztTest.compare(i, f.pixels, 800).differing === 0) : -2);
        })(%s)""" % json.dumps(urls))
        final = playground.canvas_digest()
        digests = playground.evaluate("__ztTest.frames.map(f => f.digest)")
        print("frames: %s (flash image of each, -1 none)" % matches)
        expect(final not in digests[:1], "the forms were on the canvas before the flash")
        first_form = digests.index(final) if final in digests else len(digests)
        flash = [m for m in matches[:first_form] if m >= 0]
        expect(len(set(flash)) >= 2, "fewer than two distinct flash images before the forms: %s" % matches)
        expect(flash == sorted(flash), "the flash images came out of order: %s" % matches)
        hold_against_native(playground, options, ["compact/main.txt", "--compact"])


@check
def page_live_during_flash(options):
    """While the flash pauses between images, the page's own thread runs:
    the program waits on a thread of its own."""
    with Playground(options) as playground:
        playground.report(1)
        frames = playground.evaluate("__ztTest.frames.filter(f => f.reports === 0).map(f => f.ticks)")
        print("page timer ticks at each frame before the load's end: %s" % frames)
        expect(len(frames) >= 3, "fewer than three flash frames: %s" % frames)
        expect(all(b > a for a, b in zip(frames, frames[1:])),
               "the page's thread stood still between flash images: %s" % frames)


# The title label of the example's main form: x, y, width, height.
TITLE_BOX = (20, 10, 560, 44)


@check
def edit_title(options):
    """A title changed in the editor changes the canvas, there and only
    there, without the flash played again."""
    with Playground(options) as playground:
        playground.report(1)
        playground.settled()
        playground.evaluate("window.__ztBefore = __ztTest.canvas(), true")
        frames_before = playground.evaluate("__ztTest.frames.length")
        playground.replace_in_editor("hmi/forms.xml", "ZT navigation demo", "Edited in the browser")
        report = playground.report(2)
        expect(report["event"] == "refresh", "no reload after the edit: %s" % report)
        playground.settled()
        change = playground.evaluate("__ztTest.compare(window.__ztBefore, __ztTest.canvas(), 800)")
        print("changed after the edit: %s" % change)
        expect(change["differing"] > 0, "the canvas did not change")
        left, top, right, bottom = change["box"]
        x, y, w, h = TITLE_BOX
        expect(left >= x and top >= y and right <= x + w and bottom <= y + h,
               "pixels outside the title changed: %s" % change["box"])
        urls = [devtools.data_url_of(os.path.join(options.images, "flash", "%d.png" % n)) for n in range(4)]
        replayed = playground.evaluate("""(async (urls, from) => {
            const images = [];
            for (const url of urls) images.push((await __ztTest.decode(url)).data);
            return __ztTest.frames.slice(from).filter(f => f.pixels && images.some(i => __ztTest.compare(i, f.pixels, 800).differing === 0)).length;
        })(%s, %d)""" % (json.dumps(urls), frames_before))
        expect(replayed == 0, "the flash was played again: %d frames" % replayed)


@check
def finding_shown(options):
    """A mistake shows its finding with its file, line and column; a click
    on it puts the cursor there."""
    with Playground(options) as playground:
        playground.report(1)
        text = playground.evaluate(playground.editor("hmi/forms.xml") + ".value")
        mistake = '<property class="int" name="width">800</property>'
        at = text.index(mistake)
        line = text.count("\n", 0, at) + 1
        column = at - (text.rfind("\n", 0, at) + 1) + 1
        playground.replace_in_editor("hmi/forms.xml", 'name="width">800', 'name="widht">800')
        report = playground.report(2)
        wanted = "hmi/forms.xml:%d:%d: error: CPanel has no property 'widht' (did you mean 'width'?)" % (line, column)
        shown = playground.evaluate("Array.from(document.querySelectorAll('#findings li')).map(l => l.textContent)")
        print("findings shown: %s" % shown)
        expect(wanted in shown, "no finding %r among %s" % (wanted, shown))
        # Elsewhere first, so that the click is what puts the cursor there.
        playground.evaluate(playground.editor("hmi/forms.xml") + ".setSelectionRange(0, 0)")
        playground.evaluate("document.getElementById('canvas').focus()")
        point = playground.evaluate("(() => { const l = Array.from(document.querySelectorAll('#findings li'))"
                                    ".find(l => l.textContent === %s); const r = l.getBoundingClientRect(); "
                                    "return [r.left + 10, r.top + r.height / 2]; })()" % json.dumps(wanted))
        playground.page.click(*point)
        cursor = playground.evaluate("(() => { const e = document.activeElement; "
                                     "return [e.dataset.file, e.selectionStart, e.selectionEnd]; })()")
        expect(cursor == ["hmi/forms.xml", at, at], "the cursor is at %s, not at %d of hmi/forms.xml" % (cursor, at))


# Places on the example's screen: the "Next page" button; a point of the
# tab control's page area left of the map view, and of the route list's
# first and second rows.
NEXT_PAGE = (690, 32)
PAGE_AREA = (24, 300)
MAP_PAGE = [0x2a, 0x47, 0x5e]
ROUTE_PAGE = [0x3b, 0x58, 0x70]


@check
def next_page(options):
    """A click on "Next page" on the canvas switches the tab control's page."""
    with Playground(options) as playground:
        playground.report(1)
        playground.settled()
        expect(playground.evaluate("__ztTest.pixel(%d, %d)" % PAGE_AREA) == MAP_PAGE, "the map page is not shown first")
        playground.click_screen(*NEXT_PAGE)
        playground.page.wait_for("JSON.stringify(__ztTest.pixel(%d, %d)) === JSON.stringify(%s)" % (PAGE_AREA + (json.dumps(ROUTE_PAGE),)),
                                 timeout=10, what="the route page")


ROUTE_ROW = [(300, 132), (300, 156)]


@check
def keys_reach_widgets(options):
    """Keys on the canvas go to the widget with the focus: the down arrow
    moves the route list's current row."""
    with Playground(options) as playground:
        playground.report(1)
        playground.settled()
        playground.click_screen(*NEXT_PAGE)
        playground.page.wait_for("JSON.stringify(__ztTest.pixel(%d, %d)) === JSON.stringify(%s)" % (PAGE_AREA + (json.dumps(ROUTE_PAGE),)),
                                 timeout=10, what="the route page")
        playground.click_screen(*ROUTE_ROW[0])
        playground.settled()
        first, second = [playground.evaluate("__ztTest.pixel(%d, %d)" % row) for row in ROUTE_ROW]
        expect(first != second, "clicking the first row marked nothing: %s %s" % (first, second))
        playground.page.key("ArrowDown", "ArrowDown", 40)
        playground.page.wait_for("JSON.stringify(__ztTest.pixel(%d, %d)) === JSON.stringify(%s)" % (ROUTE_ROW[1] + (json.dumps(first),)),
                                 timeout=10, what="the second row to be current")
        expect(playground.evaluate("__ztTest.pixel(%d, %d)" % ROUTE_ROW[0]) == second, "the first row stayed current")


@check
def own_origin_only(options):
    """The page asks nothing of any address but the server's, its threads
    neither; it is cross-origin isolated, and an edit fetches nothing."""
    with Playground(options) as playground:
        playground.report(1)
        playground.replace_in_editor("hmi/forms.xml", "ZT navigation demo", "Offline")
        playground.report(2)
        time.sleep(0.5)
        requests = list(playground.page.requests)
        print("requests: %s" % requests)
        foreign = [url for url in requests if not url.startswith(playground.origin + "/")]
        expect(not foreign, "requests to other addresses: %s" % foreign)
        for wanted in ("/", "/zt_playground.js", "/zt_playground.wasm", "/zt_playground.data",
                       "/zt_playground.worker.js", "/playground.js"):
            expect(playground.origin + wanted in requests, "%s was not requested (recording broken?)" % wanted)
        expect(playground.evaluate("crossOriginIsolated") is True, "the page is not cross-origin isolated")
        for response in playground.page.responses:
            headers = {k.lower(): v for k, v in response["headers"].items()}
            if response["url"].endswith("/favicon.ico"):
                continue
            expect(headers.get("cross-origin-embedder-policy") == "require-corp" and
                   headers.get("cross-origin-opener-policy") == "same-origin",
                   "%s came without the isolation headers" % response["url"])


@check
def save_downloads(options):
    """Save downloads the file in the editor as edited."""
    downloads = tempfile.mkdtemp(prefix="zt-downloads-")
    try:
        with Playground(options) as playground:
            playground.report(1)
            playground.browser.send("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": downloads, "eventsEnabled": True})
            playground.replace_in_editor("hmi/forms.xml", "ZT navigation demo", "Saved title")
            edited = playground.evaluate(playground.editor("hmi/forms.xml") + ".value")
            point = playground.evaluate("(() => { const r = document.getElementById('save').getBoundingClientRect(); "
                                        "return [r.left + r.width / 2, r.top + r.height / 2]; })()")
            playground.page.click(*point)
            saved = os.path.join(downloads, "forms.xml")
            deadline = time.monotonic() + 20
            while not (os.path.isfile(saved) and open(saved, encoding="utf-8").read() == edited):
                expect(time.monotonic() < deadline, "no forms.xml downloaded as edited: %s" % os.listdir(downloads))
                time.sleep(0.1)
    finally:
        shutil.rmtree(downloads, ignore_errors=True)


@check
def open_folder(options):
    """A description folder opened from disk is loaded from its own files."""
    folder = tempfile.mkdtemp(prefix="zt-folder-")
    try:
        mine = os.path.join(folder, "mine")
        for part in ("hmi", "res"):
            shutil.copytree(os.path.join(options.example, part), os.path.join(mine, part))
        forms = os.path.join(mine, "hmi", "forms.xml")
        with open(forms, encoding="utf-8") as handle:
            text = handle.read()
        with open(forms, "w", encoding="utf-8") as handle:
            handle.write(text.replace("ZT navigation demo", "My own folder"))
        with Playground(options) as playground:
            playground.report(1)
            playground.settled()
            playground.evaluate("window.__ztBefore = __ztTest.canvas(), true")
            document = playground.page.send("DOM.getDocument")["root"]["nodeId"]
            node = playground.page.send("DOM.querySelector", {"nodeId": document, "selector": "#folder-input"})["nodeId"]
            playground.page.send("DOM.setFileInputFiles", {"nodeId": node, "files": [mine]})
            report = playground.report(2)
            expect(report["event"] == "open" and report["files"][:1] == ["hmi/main.xml"] and not report["findings"],
                   "the folder did not load cleanly: %s" % report)
            shown = playground.evaluate(playground.editor("hmi/forms.xml") + ".value")
            expect("My own folder" in shown, "the editor does not hold the folder's forms.xml")
            playground.settled()
            change = playground.evaluate("__ztTest.compare(window.__ztBefore, __ztTest.canvas(), 800)")
            x, y, w, h = TITLE_BOX
            expect(change["differing"] > 0 and change["box"][0] >= x and change["box"][2] <= x + w,
                   "the folder's title is not what changed on the canvas: %s" % change)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("check", choices=sorted(CHECKS))
    parser.add_argument("--site", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--hmiview", required=True)
    parser.add_argument("--example", required=True)
    parser.add_argument("--images", required=True)
    options = parser.parse_args()
    for name in ("site", "server", "hmiview", "example", "images"):
        setattr(options, name, os.path.abspath(getattr(options, name)))
    return run(options.check, options, (devtools.DevToolsError,))


if __name__ == "__main__":
    sys.exit(main())
