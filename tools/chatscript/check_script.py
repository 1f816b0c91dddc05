#!/usr/bin/env python3
"""Checks the built-in chat script for the facts the chat page relies on.

The chat page reads the script without any checks of its own: it trusts the
56-byte header, the "#0" at the end, lines that fit on the page and the
block layout that makes the scrolling come out as intended.  This tool reads
src/chat/chat_script.txt (or the file given as the first argument), verifies
its bytes, its codes, its block structure and the width of every text line in
the built-in font (measured from src/chat/font_sheet.bin and glyph_order.bin,
or the files given as the second and third arguments, with the marker gap that
src/chat/font.h, or the fourth argument, names), and then lays out pages with a
small model of the page reader to confirm where pages begin and what they show.

Exit status 0 when every check holds, 1 otherwise.  Standard library only.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CHAT_DIR = os.path.join(HERE, "..", "..", "src", "chat")

MARKER_INDEX_LIMIT = 1 << 15  # the program lists markers by 16-bit sheet index


def header_constant(header_path, name):
    """The value of "constexpr <type> <name> = <number>;" in a C++ header of
    the program, so that the checker goes by the program's own numbers."""
    pattern = re.compile(r"\s*constexpr\s+[\w:]+\s+%s\s*=\s*(\d+)\s*;" % re.escape(name))
    with open(header_path, encoding="latin-1") as f:
        for line in f:
            match = pattern.match(line)
            if match:
                return int(match.group(1))
    sys.exit("%s: no constexpr %s" % (header_path, name))


def read_glyph_widths(sheet_path, order_path, font_header_path):
    """Cell widths of the built-in font by character, measured from the font
    sheet's markers as the program measures them: consecutive markers less
    than FontRowStepGap apart fence one cell, and the cells take the
    characters of the glyph order in turn.  Characters not in the result have
    no glyph: they draw nothing and do not move the pen."""
    marker = header_constant(font_header_path, "GlyphMarker")
    row_step_gap = header_constant(font_header_path, "FontRowStepGap")
    with open(sheet_path, "rb") as f:
        sheet = f.read()
    with open(order_path, "rb") as f:
        order = f.read().rstrip(b"\0").decode("latin-1")
    markers = [i for i, b in enumerate(sheet) if b == marker and i < MARKER_INDEX_LIMIT]
    widths = {}
    slot = 0
    for left, right in zip(markers, markers[1:]):
        if right - left >= row_step_gap:
            continue
        if slot < len(order):
            widths.setdefault(order[slot], 0)
            widths[order[slot]] += right - left
        slot += 1
    return widths


GLYPH_WIDTHS = {}

# Characters without a glyph that may stand in the text (they vanish when
# drawn).  Anything else outside the font is refused.
VANISHING = set("%&*/<=W[]\xe5")

HEADER = (b"#5\r\n" + b"\r\n" * 4) * 4 + b"#5\r\n" + b"\r\n" * 2
RESTART_OFFSET = 56

MAX_LINE_WIDTH = 460          # pixels from the page's left edge to the canvas edge
LINE_BUFFER_BYTES = 1000      # the page's line buffer, NUL included

EXPECTED_CODES = {"5": 5, "1": 187, "2": 185, "3": 23, "0": 1}
EXPECTED_SPACED = {"1": 185, "3": 1}
EXPECTED_KINDS = {"message": 164, "message+reply": 15,
                  "notice after #2": 6, "notice alone": 1}
EXPECTED_BLOCKS = 186
TARGET_BYTES, TARGET_LINES = 13319, 930

# Page layout.
PAGE_DEFAULT_COLOUR = 0x235274
MESSAGE_COLOUR = 0x000000
REPLY_COLOUR = 0x3355CC
FIRST_Y, LINE_STEP, LAST_Y = 63, 20, 450


def line_width(text):
    return sum(GLYPH_WIDTHS.get(c, 0) for c in text)


class Checker:
    def __init__(self):
        self.failures = []
        self.count = 0

    def check(self, condition, message):
        self.count += 1
        if not condition:
            self.failures.append(message)
        return condition


# ---------------------------------------------------------------- bytes


def check_bytes(ck, data):
    ck.check(b"\0" not in data, "the file holds a NUL byte")
    ck.check(data.endswith(b"\r\n"), "the file does not end with CR LF")
    for i, b in enumerate(data):
        if b == 0x0A and (i == 0 or data[i - 1] != 0x0D):
            ck.check(False, "LF without CR at byte %d" % i)
        if b == 0x0D and (i + 1 >= len(data) or data[i + 1] != 0x0A):
            ck.check(False, "CR without LF at byte %d" % i)
    ck.check(data[:RESTART_OFFSET] == HEADER,
             "the first 56 bytes are not the five lead-in blocks")


def scan_codes(data):
    """Finds the codes as the page reader does: a '#' and the next three
    bytes form a code, wherever it stands.  Returns (offset, char, spaced)."""
    codes = []
    i = 0
    while i < len(data):
        if data[i] == ord("#"):
            char = chr(data[i + 1]) if i + 1 < len(data) else ""
            spaced = data[i + 2:i + 3] == b" "
            codes.append((i, char, spaced))
            i += 4
        else:
            i += 1
    return codes


def check_codes(ck, data, codes):
    counts = {}
    spaced = {}
    for offset, char, is_spaced in codes:
        counts[char] = counts.get(char, 0) + 1
        if is_spaced:
            spaced[char] = spaced.get(char, 0) + 1
        # Written as the code and CR LF, or with a space after the code
        # character, whose CR LF then ends an empty line.
        at_line_start = offset == 0 or data[offset - 1] == 0x0A
        tail = data[offset + 2:offset + 5] if is_spaced else data[offset + 2:offset + 4]
        ck.check(at_line_start and tail in (b"\r\n", b" \r\n"),
                 "code at byte %d is not a line of its own" % offset)
    for char, want in EXPECTED_CODES.items():
        ck.check(counts.get(char, 0) == want,
                 '"#%s" occurs %d times, expected %d'
                 % (char, counts.get(char, 0), want))
    ck.check(set(counts) <= set(EXPECTED_CODES),
             "unexpected codes: %s" % sorted(set(counts) - set(EXPECTED_CODES)))
    for char in EXPECTED_CODES:
        want = EXPECTED_SPACED.get(char, 0)
        ck.check(spaced.get(char, 0) == want,
                 '"#%s " (with the space) occurs %d times, expected %d'
                 % (char, spaced.get(char, 0), want))
    return counts, spaced


# ------------------------------------------------------------ structure


def is_code(line, char=None):
    return (line.startswith("#") and len(line) in (2, 3)
            and (len(line) == 2 or line[2] == " ")
            and (char is None or line[1] == char))


def take_passage(ck, lines, i, what, reply):
    """Reads one to four text lines starting at index i."""
    start = i
    while i < len(lines) and lines[i] != "" and not lines[i].startswith("#"):
        i += 1
    n = i - start
    ck.check(1 <= n <= 4, "%s at line %d has %d lines, expected 1 to 4"
             % (what, start + 1, n))
    for k in range(start, i):
        if reply:
            ck.check(lines[k].startswith(" "),
                     "line %d of a %s does not begin with a space" % (k + 1, what))
        else:
            ck.check(not lines[k].startswith(" "),
                     "message line %d begins with a space" % (k + 1))
    return i, n


def check_structure(ck, text):
    """Walks the lines after the header block by block."""
    lines = text.split("\r\n")
    ck.check(lines[-1] == "", "text after the last CR LF")
    lines = lines[:-1]
    header_lines = HEADER.decode("latin-1").split("\r\n")[:-1]
    i = len(header_lines)
    kinds = {k: 0 for k in EXPECTED_KINDS}
    blocks = []
    text_lines = []

    # The header's last block carries the channel's first notice.
    first_notice = None
    if ck.check(i < len(lines) and lines[i] == "#3",
                'the first notice does not open with "#3" right after the header'):
        i, n = take_passage(ck, lines, i + 1, "first notice", True)
        first_notice = lines[i - n:i]
        ck.check(n >= 2, "the first notice has fewer than two lines")
        text_lines += [(k, lines[k]) for k in range(i - n, i)]
        ck.check(i < len(lines) and lines[i] == "",
                 "the first notice does not end with an empty line")
        i += 1

    unspaced_boundaries = []
    while i < len(lines):
        line = lines[i]
        if line == "#1" and i + 1 < len(lines) and lines[i + 1] == "#0":
            ck.check(i + 2 == len(lines), "lines after the closing \"#0\"")
            i += 2
            break
        if not ck.check(is_code(line, "1"),
                        "line %d: expected a block's \"#1\", found %r"
                        % (i + 1, line)):
            return None
        if line == "#1":
            unspaced_boundaries.append(len(blocks))
        i += 1
        kind = None
        if i < len(lines) and lines[i] == "#2":
            i += 1
            if i < len(lines) and is_code(lines[i], "3"):
                ck.check(lines[i] == "#3", "spaced \"#3\" opens a notice at line %d"
                         % (i + 1))
                i, n = take_passage(ck, lines, i + 1, "notice", True)
                kind = "notice after #2"
            else:
                i, n = take_passage(ck, lines, i, "message", False)
                kind = "message"
                if i < len(lines) and is_code(lines[i], "3"):
                    i, n = take_passage(ck, lines, i + 1, "reply", True)
                    kind = "message+reply"
        elif i < len(lines) and lines[i] == "#3":
            i, n = take_passage(ck, lines, i + 1, "notice", True)
            kind = "notice alone"
        else:
            ck.check(False, "line %d: a block without \"#2\" or \"#3\"" % (i + 1))
            return None
        ck.check(i < len(lines) and lines[i] == "",
                 "block ending at line %d has no closing empty line" % (i + 1))
        i += 1
        kinds[kind] += 1
        blocks.append(kind)
    else:
        ck.check(False, 'the script does not end with "#1" and "#0"')

    for k, line in enumerate(lines):
        if line and not line.startswith("#") and k >= len(header_lines):
            text_lines.append((k, line))

    ck.check(len(blocks) == EXPECTED_BLOCKS,
             "%d message blocks, expected %d" % (len(blocks), EXPECTED_BLOCKS))
    for kind, want in EXPECTED_KINDS.items():
        ck.check(kinds[kind] == want, "%d blocks of kind %s, expected %d"
                 % (kinds[kind], kind, want))
    ck.check(len(unspaced_boundaries) == 1
             and 0 < unspaced_boundaries[0] < len(blocks) - 1,
             "expected exactly one block in the middle opened by \"#1\" "
             "without the space, found %s" % unspaced_boundaries)
    return {"lines": lines, "kinds": kinds, "blocks": blocks,
            "first_notice": first_notice,
            "unspaced": unspaced_boundaries,
            "text_lines": sorted(set(text_lines))}


def check_text(ck, text_lines):
    widest = (0, "")
    longest = 0
    vanishing = {}
    for k, line in text_lines:
        w = line_width(line)
        if w > widest[0]:
            widest = (w, line)
        longest = max(longest, len(line) + 2)
        ck.check(w <= MAX_LINE_WIDTH, "line %d is %d pixels wide: %r"
                 % (k + 1, w, line))
        ck.check(len(line) + 1 < LINE_BUFFER_BYTES, "line %d is too long" % (k + 1))
        ck.check("#" not in line, "line %d holds a '#'" % (k + 1))
        for c in line:
            if c in GLYPH_WIDTHS:
                continue
            if c in VANISHING:
                vanishing[c] = vanishing.get(c, 0) + 1
            else:
                ck.check(False, "line %d holds %r, which has no glyph"
                         % (k + 1, c))
    return widest, longest, vanishing


# ------------------------------------------------------------ page model


def find_message_start(data, page):
    """Reads from the first byte and counts boundary codes."""
    if page <= 0:
        return 0
    count = 0
    pos = 0
    while True:
        if data[pos] == ord("#"):
            code = data[pos + 1]
            pos += 4
            if code in (ord("1"), ord("5")):
                count += 1
            elif code == ord("0"):
                pos = RESTART_OFFSET
            if count == page:
                return pos
        else:
            pos += 1


def lay_out_page(data, page):
    """Returns the page as a tuple of (y, text, colour) lines and the rows of
    the rules' middle lines, in drawing order."""
    colour = PAGE_DEFAULT_COLOUR
    pos = find_message_start(data, page)
    y = FIRST_Y
    line = bytearray()
    shown = []
    rules = []
    while y <= LAST_Y:
        b = data[pos]
        pos += 1
        if b == ord("#"):
            code = data[pos]
            pos += 3
            if code == ord("0"):
                pos = RESTART_OFFSET
            elif code == ord("1"):
                rules.append(y - 3)
            elif code == ord("2"):
                colour = MESSAGE_COLOUR
            elif code == ord("3"):
                colour = REPLY_COLOUR
        elif b == 0x0A:
            shown.append((y, line.decode("latin-1").replace("\r", ""), colour))
            line = bytearray()
            y += LINE_STEP
        else:
            line.append(b)
    return tuple(shown), tuple(rules)


def leading_empty_lines(page):
    n = 0
    for _, text, _ in page[0]:
        if text:
            break
        n += 1
    return n


def check_pages(ck, data, structure):
    results = []
    cycle = EXPECTED_CODES["1"]
    last_page = 5 + cycle
    pages = {n: lay_out_page(data, n) for n in range(0, last_page + 2 * cycle + 1)}
    notice = structure["first_notice"] if structure else None

    ck.check(pages[0] == pages[1], "pages 0 and 1 differ")
    p1 = pages[1][0]
    ck.check(len(p1) == 20 and all(t == "" for _, t, _ in p1[:18]),
             "page 1 does not begin with 18 empty lines")
    if notice:
        ck.check([(y, t) for y, t, _ in p1[18:]] ==
                 [(423, notice[0]), (443, notice[1])],
                 "page 1 does not end with the first notice's first two lines")
        ck.check(all(c == REPLY_COLOUR for _, _, c in p1[18:]),
                 "the first notice is not drawn in the reply colour")
    results.append("pages 0 and 1 alike: 18 empty lines, then the first "
                   "notice at y = 423 and 443")

    for page, want in zip(range(2, 6), (14, 10, 6, 2)):
        got = leading_empty_lines(pages[page])
        ck.check(got == want, "page %d shows %d empty lines before the first "
                 "notice, expected %d" % (page, got, want))
        if notice:
            ck.check(pages[page][0][got][1] == notice[0],
                     "page %d: the first notice does not follow its empty lines"
                     % page)
    results.append("pages 2-5 show %s empty lines before the first notice"
                   % ", ".join(str(leading_empty_lines(pages[p])) for p in range(2, 6)))

    end_offset = data.index(b"#0\r\n")
    ck.check(find_message_start(data, last_page) == end_offset,
             "page %d does not begin at the \"#0\"" % last_page)
    if notice:
        ck.check([t for _, t, _ in pages[last_page][0][:len(notice)]] == notice,
                 "page %d does not show the first notice from its top line"
                 % last_page)
    results.append('page %d begins at the "#0" (byte %d) and shows the first '
                   "notice from the top line" % (last_page, end_offset))

    ck.check(pages[last_page + 1] == pages[6],
             "page %d differs from page 6" % (last_page + 1))
    mismatches = [n for n in range(6, last_page + cycle + 1)
                  if pages[n] != pages[n + cycle]]
    ck.check(not mismatches, "page N + %d differs from page N for N in %s"
             % (cycle, mismatches[:10]))
    results.append("page %d equals page 6; page N + %d equals page N for "
                   "N = 6 to %d" % (last_page + 1, cycle, last_page + cycle))

    # Pages that begin after a block's "#1": an empty line first, then the
    # message; after the one "#1" written without the space, the message
    # stands on the top line.
    top_line_pages = []
    for n in range(6, last_page):
        first = pages[n][0][0]
        if first[1] != "":
            top_line_pages.append(n)
        ck.check(len(pages[n][0]) == 20, "page %d does not show 20 lines" % n)
    if structure:
        want = [6 + b for b in structure["unspaced"]]
        ck.check(top_line_pages == want,
                 "pages with a message on the top line: %s, expected %s"
                 % (top_line_pages, want))
        results.append("pages 6-%d begin with the empty line of their \"#1 \", "
                       "except page %s (after the \"#1\" without the space)"
                       % (last_page - 1, ", ".join(map(str, top_line_pages))))
    return results


# ------------------------------------------------------------------ main


def main(argv):
    path = argv[1] if len(argv) > 1 else os.path.join(CHAT_DIR, "chat_script.txt")
    sheet = argv[2] if len(argv) > 2 else os.path.join(CHAT_DIR, "font_sheet.bin")
    order = argv[3] if len(argv) > 3 else os.path.join(CHAT_DIR, "glyph_order.bin")
    font_header = argv[4] if len(argv) > 4 else os.path.join(CHAT_DIR, "font.h")
    GLYPH_WIDTHS.update(read_glyph_widths(sheet, order, font_header))
    with open(path, "rb") as f:
        data = f.read()
    ck = Checker()
    text = data.decode("latin-1")

    check_bytes(ck, data)
    codes = scan_codes(data)
    counts, spaced = check_codes(ck, data, codes)
    structure = check_structure(ck, text)
    widest, longest, vanishing = ((0, ""), 0, {})
    if structure:
        widest, longest, vanishing = check_text(ck, structure["text_lines"])
    ck.check(abs(len(data) - TARGET_BYTES) <= TARGET_BYTES // 50,
             "%d bytes, expected about %d" % (len(data), TARGET_BYTES))
    n_lines = data.count(b"\n")
    ck.check(abs(n_lines - TARGET_LINES) <= TARGET_LINES // 50,
             "%d lines, expected about %d" % (n_lines, TARGET_LINES))
    page_results = []
    if b"#0" in data and data[:RESTART_OFFSET] == HEADER:
        page_results = check_pages(ck, data, structure)

    print("chat script: %s" % os.path.normpath(path))
    print("  %d bytes, %d lines, all ending in CR LF; no NUL" % (len(data), n_lines))
    print("  header: %d bytes, first notice at byte %d"
          % (RESTART_OFFSET, RESTART_OFFSET))
    print("  codes: " + ", ".join(
        '"#%s" %d%s' % (c, counts.get(c, 0),
                        " (%d with the space)" % spaced[c] if c in spaced else "")
        for c in "51230"))
    if structure:
        print("  %d message blocks: %s" % (len(structure["blocks"]), ", ".join(
            "%d %s" % (structure["kinds"][k], k) for k in EXPECTED_KINDS)))
        print("  first notice in the header's last block: %d lines"
              % len(structure["first_notice"] or []))
        print("  %d text lines; widest %d px (%r); longest %d bytes with CR LF"
              % (len(structure["text_lines"]), widest[0], widest[1], longest))
        print("  characters without a glyph: %s" % (", ".join(
            "%r x%d" % (c, n) for c, n in sorted(vanishing.items())) or "none"))
    for line in page_results:
        print("  " + line)
    print("%d checks, %d failed" % (ck.count, len(ck.failures)))
    for failure in ck.failures[:50]:
        print("FAIL: " + failure)
    return 1 if ck.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
