#!/usr/bin/env python3
"""How fast the playground page shows the example, beside native hmiview.

    playground_bench.py --site DIR --server serve-web.py --hmiview HMIVIEW
                        --example DIR [--runs N]

Prints, as medians of N runs (default 5):
  - in headless Chromium, from the start of the page's navigation: the
    program ready, its first frame on the canvas (the flash's first image)
    and the form (the last frame of the first load);
  - native hmiview off screen, from its start: its first zt_updateScreen
    (the same first image; seen through a small LD_PRELOAD shim built
    here) and the screen written after the load;
  - the page's redraw after an edit: from the last keystroke to the
    changed form on the canvas;
  - the size of every file the server delivers.
Both loads play the example's flash, four images of 150 ms each.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
import types

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(here), "tests"))
import playground_checks  # noqa: E402

SHIM = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>
/* ZT::zt_updateScreen(int, int, unsigned, unsigned) */
void _ZN2ZT15zt_updateScreenEiijj(int x, int y, unsigned w, unsigned h)
{
    static int seen;
    static void (*real)(int, int, unsigned, unsigned);
    if (!seen++) {
        struct timespec t;
        clock_gettime(CLOCK_REALTIME, &t);
        fprintf(stderr, "first-frame %ld.%09ld\n", (long)t.tv_sec, t.tv_nsec);
    }
    if (!real)
        real = (void (*)(int, int, unsigned, unsigned))dlsym(RTLD_NEXT, "_ZN2ZT15zt_updateScreenEiijj");
    real(x, y, w, h);
}
"""


def browser_run(options):
    with playground_checks.Playground(options) as playground:
        playground.report(1)
        times = playground.evaluate("""(() => {
            const frames = __ztTest.frames, before = frames.filter(f => f.reports === 0);
            return [window.ztPlayground.readyAt, frames[0].at, before[before.length - 1].at];
        })()""")
        playground.settled()
        playground.evaluate("window.__ztTyped = 0; document.addEventListener('input', () => { "
                            "window.__ztTyped = performance.now(); }, true); true")
        count = playground.evaluate("__ztTest.frames.length")
        playground.replace_in_editor("hmi/forms.xml", "ZT navigation demo", "Timed")
        playground.report(2)
        playground.settled()
        redraw = playground.evaluate("__ztTest.frames[%d].at - window.__ztTyped" % count)
        return times + [redraw]


def native_run(options, shim):
    work = tempfile.mkdtemp(prefix="zt-bench-")
    for part in ("hmi", "res"):
        subprocess.run(["cp", "-r", os.path.join(options.example, part), work], check=True)
    environment = dict(os.environ, LD_PRELOAD=shim)
    start = time.time()
    process = subprocess.Popen([options.hmiview, "hmi/main.xml", "--offscreen", "--screenshot", "screen.png"],
                               cwd=work, env=environment, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    written = None
    for line in process.stdout:
        if "screen written" in line:
            written = time.time()
    _, errors = process.communicate()
    subprocess.run(["rm", "-rf", work], check=True)
    first = [float(line.split()[1]) for line in errors.splitlines() if line.startswith("first-frame ")]
    if process.returncode != 0 or written is None or not first:
        raise SystemExit("native hmiview failed: %s" % errors)
    return [(first[0] - start) * 1000, (written - start) * 1000]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--hmiview", required=True)
    parser.add_argument("--example", required=True)
    parser.add_argument("--runs", type=int, default=5)
    arguments = parser.parse_args()
    options = types.SimpleNamespace(**{k: os.path.abspath(v) if isinstance(v, str) else v
                                       for k, v in vars(arguments).items()})
    with tempfile.TemporaryDirectory(prefix="zt-shim-") as scratch:
        source = os.path.join(scratch, "shim.c")
        with open(source, "w") as handle:
            handle.write(SHIM)
        shim = os.path.join(scratch, "shim.so")
        subprocess.run(["cc", "-shared", "-fPIC", "-O2", source, "-o", shim, "-ldl"], check=True)
        native = [native_run(options, shim) for _ in range(options.runs)]
    browser = [browser_run(options) for _ in range(options.runs)]

    def median(rows, column):
        return statistics.median(row[column] for row in rows)

    print("medians of %d runs, milliseconds from the start" % options.runs)
    print("%-44s %10s %10s" % ("", "browser", "native"))
    print("%-44s %10.0f %10s" % ("program ready (page: main() reached)", median(browser, 0), "-"))
    print("%-44s %10.0f %10.0f" % ("first frame (the flash's first image)", median(browser, 1), median(native, 0)))
    print("%-44s %10.0f %10.0f" % ("the form shown (after the 600 ms flash)", median(browser, 2), median(native, 1)))
    print("%-44s %10.0f %10s" % ("redraw after an edit (last keystroke)", median(browser, 3), "-"))
    print()
    total = 0
    for name in sorted(os.listdir(options.site)):
        size = os.path.getsize(os.path.join(options.site, name))
        total += size
        print("%-28s %10d bytes" % (name, size))
    print("%-28s %10d bytes" % ("delivered in all", total))


if __name__ == "__main__":
    main()
