#!/usr/bin/env python3
"""Holds the code blocks of a Markdown document to the files they quote.

    codeblocks.py [--root DIR] [--every-block] [--expect FILE[#REGION]]... DOCUMENT

A block quotes a file when the line just before its opening fence is

    File `examples/tutorial/lamp.h`:
    File `examples/tutorial/main.cpp`, region `main`:

(paths from --root, by default the current directory). The whole file is
the block's text with a line break after each line; a region is the lines
between the file's line holding "tutorial:begin <name>" and the next line
holding "tutorial:end", without those two. Both are compared byte for byte.

--every-block: every code block of the document must quote a file (an
indented code block is refused: it cannot say which file it is).
--expect: the document must quote that file (or region) at least once.

Exit status 0 when every quoting block is the same as what it quotes, 1
when one is not (each such block named, with the file and the first line
that differs), 2 for a bad command line.
"""
import os
import re
import sys

MARKER = re.compile(r"^\s*File `([^`]+)`(?:, region `([^`]+)`)?:\s*$")
FENCE = re.compile(r"^( {0,3})(`{3,}|~{3,})(.*)$")
BEGIN = re.compile(r"tutorial:begin\s+(\S+)")
END = "tutorial:end"


def split_lines(data):
    """The lines of data, each with its own line break (the last may lack it)."""
    return data.splitlines(keepends=True)


def find_blocks(lines):
    """(opening line number, indentation, body lines, closed) of each fenced block."""
    blocks = []
    i = 0
    while i < len(lines):
        match = FENCE.match(lines[i].rstrip("\n"))
        if not match or (match.group(2)[0] == "`" and "`" in match.group(3)):
            i += 1
            continue
        indent, fence = len(match.group(1)), match.group(2)
        closing = re.compile(r"^ {0,3}" + re.escape(fence[0]) + "{" + str(len(fence)) + r",}\s*$")
        body = []
        j = i + 1
        while j < len(lines) and not closing.match(lines[j].rstrip("\n")):
            line = lines[j]
            # The fence's own indentation is not part of the text.
            strip = min(indent, len(line) - len(line.lstrip(" ")))
            body.append(line[strip:])
            j += 1
        blocks.append((i + 1, body, j < len(lines)))
        i = j + 1
    return blocks


def region_of(text, name):
    """The region's text, or (None, why) when the file holds no such region."""
    lines = split_lines(text)
    starts = [n for n, line in enumerate(lines)
              if (m := BEGIN.search(line)) is not None and m.group(1) == name]
    if not starts:
        return None, "has no line 'tutorial:begin %s'" % name
    if len(starts) > 1:
        return None, "has 'tutorial:begin %s' on %d lines" % (name, len(starts))
    body = []
    for line in lines[starts[0] + 1:]:
        if END in line:
            return "".join(body), None
        if BEGIN.search(line):
            return None, "has another region begin inside region '%s'" % name
        body.append(line)
    return None, "has no 'tutorial:end' after 'tutorial:begin %s'" % name


def first_difference(block, quoted):
    """Where the block's text and the quoted text part: (line number, block's line, file's line)."""
    a, b = split_lines(block), split_lines(quoted)
    for n in range(max(len(a), len(b))):
        left = a[n] if n < len(a) else "(nothing)"
        right = b[n] if n < len(b) else "(nothing)"
        if left != right:
            return n + 1, left, right
    return 0, "", ""


def check(document, root, every_block, expected):
    """The problems found, one text each."""
    problems = []
    try:
        with open(document, encoding="utf-8", newline="") as f:
            lines = split_lines(f.read())
    except OSError as e:
        return ["%s: cannot be read: %s" % (document, e.strerror)]
    blocks = find_blocks(lines)
    openings = {start for start, _, _ in blocks}
    quoted = set()
    checked = 0
    for number, (start, body, closed) in enumerate(blocks, 1):
        where = "%s:%d: block %d" % (document, start, number)
        if not closed:
            problems.append("%s has no closing fence" % where)
            continue
        marker = MARKER.match(lines[start - 2].rstrip("\n")) if start >= 2 else None
        if marker is None:
            if every_block:
                problems.append("%s quotes no file: write \"File `<path>`:\" or "
                                "\"File `<path>`, region `<name>`:\" on the line before it" % where)
            continue
        path, region = marker.group(1), marker.group(2)
        what = path if region is None else "%s, region %s" % (path, region)
        quoted.add(path if region is None else "%s#%s" % (path, region))
        try:
            with open(os.path.join(root, path), encoding="utf-8", newline="") as f:
                text = f.read()
        except (OSError, UnicodeDecodeError) as e:
            problems.append("%s (%s): the file cannot be read: %s" % (where, what, getattr(e, "strerror", e)))
            continue
        if region is not None:
            text, why = region_of(text, region)
            if text is None:
                problems.append("%s (%s): %s %s" % (where, what, path, why))
                continue
        block = "".join(body)
        checked += 1
        if block != text:
            line, left, right = first_difference(block, text)
            problems.append("%s differs from %s, first at its line %d:\n  block: %r\n  file:  %r"
                            % (where, what, line, left, right))
    # A marker line must stand right before a block.
    for n, line in enumerate(lines):
        if MARKER.match(line.rstrip("\n")) and (n + 2) not in openings:
            problems.append("%s:%d: names a file but no code block follows on the next line" % (document, n + 1))
    if every_block:
        problems.extend(indented_blocks(document, lines, blocks))
    for item in expected:
        if item not in quoted:
            problems.append("%s: no block quotes %s" % (document, item.replace("#", ", region ")))
    return problems if problems else checked


def indented_blocks(document, lines, blocks):
    inside = set()
    for start, body, _ in blocks:
        inside.update(range(start, start + len(body) + 2))
    found = []
    for n, line in enumerate(lines, 1):
        if n in inside or not line.strip():
            continue
        if (line.startswith("    ") or line.startswith("\t")) and (n == 1 or not lines[n - 2].strip()):
            found.append("%s:%d: an indented code block quotes no file: write it fenced, "
                         "after a \"File `<path>`:\" line" % (document, n))
    return found


def main(argv):
    root, every, expected, documents = ".", False, [], []
    args = list(argv)
    while args:
        arg = args.pop(0)
        if arg == "--root" and args:
            root = args.pop(0)
        elif arg == "--expect" and args:
            expected.append(args.pop(0))
        elif arg == "--every-block":
            every = True
        elif arg.startswith("-"):
            documents = []
            break
        else:
            documents.append(arg)
    if len(documents) != 1:
        sys.stderr.write("usage: codeblocks.py [--root DIR] [--every-block] [--expect FILE[#REGION]]... DOCUMENT\n")
        return 2
    result = check(documents[0], root, every, expected)
    if isinstance(result, list):
        for problem in result:
            print("codeblocks: " + problem)
        print("codeblocks: %s: %d problem%s" % (documents[0], len(result), "" if len(result) == 1 else "s"))
        return 1
    print("codeblocks: %s: %d block%s, each the same as what it quotes" %
          (documents[0], result, "" if result == 1 else "s"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
