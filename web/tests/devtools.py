"""Headless Chromium driven over its DevTools protocol, for the page's tests.

The browser is Debian's chromium, started with --remote-debugging-pipe: it
reads commands on its descriptor 3 and writes answers and events on 4, each
message one JSON object ended by a NUL byte. Sessions are flat: a command
for a page or a worker names its sessionId.
"""

import base64
import fcntl
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time


class DevToolsError(Exception):
    pass


def chromium_command():
    """The browser to run: $ZT_CHROMIUM, or chromium on PATH."""
    found = os.environ.get("ZT_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not found:
        raise DevToolsError("no chromium on PATH (Debian: apt-get install chromium), nor ZT_CHROMIUM")
    return found


class Browser:
    """One headless browser with a fresh profile, gone when closed."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="zt-chromium-")
        self._next_id = 0
        self._lock = threading.Lock()
        self._answers = {}
        self._waiting = {}
        self._listeners = []
        self.events = queue.Queue()
        args = [chromium_command(), "--headless", "--disable-gpu", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + self.profile, "--remote-debugging-pipe", "about:blank"]
        # Chromium's sandbox will not start as root; users' browsers keep it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")
        to_browser_read, to_browser_write = os.pipe()
        from_browser_read, from_browser_write = os.pipe()
        # Out of the way of 3 and 4, which the child gets them as.
        child_in = fcntl.fcntl(to_browser_read, fcntl.F_DUPFD_CLOEXEC, 10)
        child_out = fcntl.fcntl(from_browser_write, fcntl.F_DUPFD_CLOEXEC, 10)
        os.close(to_browser_read)
        os.close(from_browser_write)

        def descriptors():
            os.dup2(child_in, 3)
            os.dup2(child_out, 4)

        self.log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
                                        preexec_fn=descriptors, close_fds=False)
        os.close(child_in)
        os.close(child_out)
        self._write = os.fdopen(to_browser_write, "wb", buffering=0)
        self._read = os.fdopen(from_browser_read, "rb", buffering=0)
        self._reader = threading.Thread(target=self._read_messages, daemon=True)
        self._reader.start()

    def _read_messages(self):
        pending = b""
        while True:
            chunk = self._read.read(65536)
            if not chunk:
                break
            pending += chunk
            while b"\0" in pending:
                raw, pending = pending.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    with self._lock:
                        self._answers[message["id"]] = message
                        done = self._waiting.pop(message["id"], None)
                    if done:
                        done.set()
                else:
                    for listener in list(self._listeners):
                        listener(message)
                    self.events.put(message)

    def on_event(self, listener):
        """listener(message) for every event, on the reading thread."""
        self._listeners.append(listener)

    def send(self, method, params=None, session=None, timeout=20):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
            done = self._waiting[ident] = threading.Event()
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self._write.write(json.dumps(message).encode() + b"\0")
        if not done.wait(timeout):
            raise DevToolsError("%s: no answer in %s s" % (method, timeout))
        with self._lock:
            answer = self._answers.pop(ident)
        if "error" in answer:
            raise DevToolsError("%s: %s" % (method, answer["error"]))
        return answer.get("result", {})

    def close(self):
        try:
            if self.process.poll() is None:
                self.send("Browser.close", timeout=5)
                self.process.wait(timeout=10)
        except (DevToolsError, OSError, subprocess.TimeoutExpired):
            pass
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for stream in (self._write, self._read, self.log):
            try:
                stream.close()
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


class Page:
    """A tab of the browser, with every request it and its workers make
    recorded (requests), and a script run before the page's own."""

    def __init__(self, browser, before_scripts=()):
        self.browser = browser
        self.requests = []
        self.responses = []
        self.console = []
        self.sessions = set()
        target = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.sessions.add(self.session)
        browser.on_event(self._event)
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("Network.enable")
        for script in before_scripts:
            self.send("Page.addScriptToEvaluateOnNewDocument", {"source": script})
        # Workers (the program's threads) are held until their requests are
        # recorded too.
        self.send("Target.setAutoAttach", {"autoAttach": True, "waitForDebuggerOnStart": True, "flatten": True})

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Target.attachedToTarget" and message.get("sessionId") in self.sessions:
            child = params["sessionId"]
            self.sessions.add(child)
            threading.Thread(target=self._start_worker, args=(child,), daemon=True).start()
        elif message.get("sessionId") not in self.sessions:
            return
        elif method == "Network.requestWillBeSent":
            self.requests.append(params["request"]["url"])
        elif method == "Network.responseReceived":
            self.responses.append(params["response"])
        elif method == "Runtime.consoleAPICalled":
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
        elif method == "Runtime.exceptionThrown":
            self.console.append("exception: " + json.dumps(params["exceptionDetails"])[:2000])

    def _start_worker(self, session):
        try:
            self.browser.send("Network.enable", session=session)
            self.browser.send("Runtime.enable", session=session)
        except DevToolsError:
            pass
        try:
            self.browser.send("Runtime.runIfWaitingForDebugger", session=session)
        except DevToolsError:
            pass

    def send(self, method, params=None, timeout=20):
        return self.browser.send(method, params, session=self.session, timeout=timeout)

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def evaluate(self, expression, timeout=20):
        """The value of a JavaScript expression (promises awaited)."""
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True, "timeout": timeout * 1000},
                           timeout=timeout + 5)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise DevToolsError("evaluate: %s" % text)
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, what=None):
        """Waits until the expression is true; gives its last value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise DevToolsError("waited %s s for %s; console:\n  %s" %
                                    (timeout, what or expression, "\n  ".join(self.console[-20:])))
            time.sleep(0.05)

    def click(self, x, y):
        """A real click at a point of the viewport: a move, a press and a release."""
        for kind, buttons in (("mouseMoved", 0), ("mousePressed", 1), ("mouseReleased", 0)):
            params = {"type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" else "none",
                      "buttons": buttons}
            if kind != "mouseMoved":
                params["clickCount"] = 1
            self.send("Input.dispatchMouseEvent", params)

    def key(self, key, code, key_code, text=None):
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": key_code}
        if text:
            down["text"] = text
        self.send("Input.dispatchKeyEvent", down)
        self.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                             "windowsVirtualKeyCode": key_code})

    def insert_text(self, text):
        self.send("Input.insertText", {"text": text})


def data_url_of(path, mime="image/png"):
    with open(path, "rb") as handle:
        return "data:%s;base64,%s" % (mime, base64.b64encode(handle.read()).decode())
