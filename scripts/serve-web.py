#!/usr/bin/env python3
"""Serves the playground page (the browser build's web/site/) on 127.0.0.1.

    python3 scripts/serve-web.py [--port N] [--root DIR]

The page's program runs on WebAssembly threads, which a browser gives only
to a page that is cross-origin isolated: every response carries
Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy:
require-corp (and Cross-Origin-Resource-Policy: same-origin). Only files
below the root are served, never through a link that leads out of it, and
only to GET and HEAD. It listens on the loopback address alone: it is for
development and tests, not for a network.

It prints "serving http://127.0.0.1:<port>/" once it listens (port 0, the
default, takes any free one), and one line per request on standard error.
"""

import argparse
import http.server
import os
import posixpath
import sys
import urllib.parse

HOST = "127.0.0.1"

CONTENT_TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".xml": "text/xml; charset=utf-8",
}

ISOLATION_HEADERS = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cross-Origin-Resource-Policy": "same-origin",
}


def resolve(root, raw_path):
    """The file below root that a request path names, or None.

    root is a real path (no links). The path is taken apart after
    percent-decoding; any '..', backslash, NUL or empty name refuses it,
    and the file found must still lie below root once links are followed.
    """
    path = urllib.parse.urlsplit(raw_path).path
    try:
        path = urllib.parse.unquote(path, errors="strict")
    except UnicodeDecodeError:
        return None
    if not path.startswith("/") or "\\" in path or "\0" in path:
        return None
    if path.endswith("/"):
        path += "index.html"
    parts = path.split("/")[1:]
    if any(part in ("", ".", "..") for part in parts):
        return None
    candidate = os.path.realpath(os.path.join(root, *parts))
    if os.path.commonpath([root, candidate]) != root or not os.path.isfile(candidate):
        return None
    return candidate


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def version_string(self):
        return "zt-serve-web"

    def do_GET(self):
        self.respond(send_body=True)

    def do_HEAD(self):
        self.respond(send_body=False)

    def respond(self, send_body):
        file = resolve(self.server.root, self.path)
        if file is None:
            self.refuse(404, "not found")
            return
        with open(file, "rb") as handle:
            body = handle.read()
        self.send_response(200)
        self.send_header("Content-Type", CONTENT_TYPES.get(posixpath.splitext(file)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        for name, value in ISOLATION_HEADERS.items():
            self.send_header(name, value)
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def refuse(self, status, text):
        body = (text + "\n").encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        for name, value in ISOLATION_HEADERS.items():
            self.send_header(name, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def send_error(self, code, message=None, explain=None):
        # Every other method, and requests that do not parse.
        self.close_connection = True
        self.refuse(code, message or "refused")

    def log_message(self, format, *args):
        sys.stderr.write("serve-web: %s %s\n" % (self.address_string(), format % args))


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, root, port):
        self.root = os.path.realpath(root)
        # Reuse is for a fixed port taken again while old connections
        # linger; a port of the system's choosing is one no other socket has.
        self.allow_reuse_address = port != 0
        super().__init__((HOST, port), Handler)


def default_root():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(os.path.dirname(here), "build", "wasm", "web", "site")


def main(argv=None):
    parser = argparse.ArgumentParser(description="Serves the playground page on 127.0.0.1.")
    parser.add_argument("--port", type=int, default=0, help="the port (default: any free one)")
    parser.add_argument("--root", default=default_root(), help="the site folder (default: build/wasm/web/site)")
    options = parser.parse_args(argv)
    if not os.path.isfile(os.path.join(options.root, "index.html")):
        parser.error("no index.html in %s: build the page first (README, WebAssembly)" % options.root)
    server = Server(options.root, options.port)
    print("serving http://%s:%d/" % server.server_address[:2], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
