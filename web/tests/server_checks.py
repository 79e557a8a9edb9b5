#!/usr/bin/env python3
"""Checks of the development server, scripts/serve-web.py, one per run.

    server_checks.py <check> --server serve-web.py

Each run starts the server on a root of its own: a folder with a page, a
file beside the folder that must never be served, and links inside the
folder that lead to it.
"""

import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklist import CHECKS, Failed, check, expect, run  # noqa: E402

SECRET = "not for the network\n"


class Served:
    """The server over a root of its own, and what lies around it."""

    def __init__(self, server):
        self.top = tempfile.mkdtemp(prefix="zt-serve-")
        self.root = os.path.join(self.top, "site")
        os.makedirs(os.path.join(self.root, "sub"))
        with open(os.path.join(self.root, "index.html"), "w") as handle:
            handle.write("<!doctype html><title>page</title>\n")
        with open(os.path.join(self.root, "sub", "program.wasm"), "wb") as handle:
            handle.write(b"\0asm\1\0\0\0")
        with open(os.path.join(self.top, "secret.txt"), "w") as handle:
            handle.write(SECRET)
        os.symlink(os.path.join(self.top, "secret.txt"), os.path.join(self.root, "link-out.txt"))
        os.symlink(self.top, os.path.join(self.root, "linkdir"))
        self.process = subprocess.Popen([sys.executable, server, "--root", self.root],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline().split()
        expect(len(line) == 2 and line[0] == "serving", "the server did not start: %r" % line)
        self.port = int(line[1].rstrip("/").rsplit(":", 1)[1])

    def request(self, target, method="GET", body=b""):
        """The raw request, as sent: the status, the headers and the body."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=10) as connection:
            head = "%s %s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nConnection: close\r\nContent-Length: %d\r\n\r\n" % (
                method, target, self.port, len(body))
            connection.sendall(head.encode("latin-1") + body)
            answer = b""
            while True:
                chunk = connection.recv(65536)
                if not chunk:
                    break
                answer += chunk
        head, _, content = answer.partition(b"\r\n\r\n")
        lines = head.decode("latin-1").split("\r\n")
        status = int(lines[0].split()[1])
        headers = {}
        for line in lines[1:]:
            name, _, value = line.partition(":")
            headers[name.strip().lower()] = value.strip()
        return status, headers, content

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        shutil.rmtree(self.top, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


def listening_addresses(pid):
    """The local addresses (hex, as the kernel lists them) of every TCP
    socket the process listens on, IPv4 and IPv6."""
    inodes = set()
    for fd in os.listdir("/proc/%d/fd" % pid):
        try:
            target = os.readlink("/proc/%d/fd/%s" % (pid, fd))
        except OSError:
            continue
        if target.startswith("socket:["):
            inodes.add(target[len("socket:["):-1])
    found = []
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        if not os.path.exists(table):
            continue
        with open(table) as handle:
            next(handle)
            for line in handle:
                fields = line.split()
                if fields[3] == "0A" and fields[9] in inodes:
                    found.append(fields[1])
    return found


@check
def loopback_only(options):
    """It listens on 127.0.0.1 and nowhere else, and offers no way to
    choose another address."""
    with Served(options.server) as served:
        addresses = listening_addresses(served.process.pid)
        expect(addresses == ["0100007F:%04X" % served.port], "listening on %s, not 127.0.0.1 alone" % addresses)
        status, _, content = served.request("/")
        expect(status == 200 and b"<title>page</title>" in content, "127.0.0.1 does not serve the page")
    usage = subprocess.run([sys.executable, options.server, "--help"], stdout=subprocess.PIPE, text=True).stdout
    expect("--host" not in usage and "--bind" not in usage, "the server offers another address: %s" % usage)


@check
def isolation_headers(options):
    """Every answer carries the headers that make the page cross-origin
    isolated, and WebAssembly goes out as such."""
    with Served(options.server) as served:
        for target, kind in (("/", "text/html; charset=utf-8"), ("/index.html", "text/html; charset=utf-8"),
                             ("/sub/program.wasm", "application/wasm"), ("/missing.js", None)):
            status, headers, _ = served.request(target)
            expect(headers.get("cross-origin-opener-policy") == "same-origin", "%s: no COOP: %s" % (target, headers))
            expect(headers.get("cross-origin-embedder-policy") == "require-corp", "%s: no COEP: %s" % (target, headers))
            expect(headers.get("cross-origin-resource-policy") == "same-origin", "%s: no CORP: %s" % (target, headers))
            if kind:
                expect(status == 200 and headers.get("content-type") == kind, "%s: %d %s" % (target, status, headers))
            else:
                expect(status == 404, "%s: %d" % (target, status))


# Ways out of the root, each to be refused.
ESCAPES = [
    "/../secret.txt",
    "/sub/../../secret.txt",
    "/%2e%2e/secret.txt",
    "/%2E%2E/secret.txt",
    "/..%2fsecret.txt",
    "/sub%2f..%2f..%2fsecret.txt",
    "/.%2e/secret.txt",
    "/..%5csecret.txt",
    "/..\\secret.txt",
    "//secret.txt",
    "/link-out.txt",
    "/linkdir/secret.txt",
    "/%00/../secret.txt",
    "/index.html%00.txt",
    "/%c0%ae%c0%ae/secret.txt",
    "http://127.0.0.1/../secret.txt",
    "../secret.txt",
    "/" + os.path.join("..", "..", "..", "..", "..", "..", "..", "..", "etc", "passwd"),
]


@check
def no_way_out(options):
    """Nothing outside the root is served: not by '..' in any spelling, nor
    through a link that leads out of it."""
    with Served(options.server) as served:
        for target in ESCAPES:
            status, _, content = served.request(target)
            expect(SECRET.encode() not in content and b"root:" not in content, "%s served what lies outside" % target)
            expect(status in (400, 404), "%s: status %d" % (target, status))
        status, _, content = served.request("/sub/program.wasm")
        expect(status == 200 and content == b"\0asm\1\0\0\0", "a file below the root is not served")


@check
def reads_only(options):
    """Only GET and HEAD: nothing is written, moved or removed."""
    with Served(options.server) as served:
        for method in ("POST", "PUT", "DELETE", "PATCH"):
            status, _, _ = served.request("/upload.txt", method, b"data")
            expect(status >= 400, "%s answered %d" % (method, status))
            status, _, _ = served.request("/index.html", method, b"data")
            expect(status >= 400, "%s answered %d" % (method, status))
        expect(sorted(os.listdir(served.root)) == ["index.html", "link-out.txt", "linkdir", "sub"],
               "the root changed: %s" % os.listdir(served.root))
        status, headers, content = served.request("/index.html", "HEAD")
        expect(status == 200 and content == b"" and int(headers["content-length"]) > 0, "HEAD: %d" % status)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("check", choices=sorted(CHECKS))
    parser.add_argument("--server", required=True)
    options = parser.parse_args()
    options.server = os.path.abspath(options.server)
    return run(options.check, options, (OSError,))


if __name__ == "__main__":
    sys.exit(main())
