#!/usr/bin/env python3
"""Checks the installed files of the demo, in an install tree or in the .deb.

    check_layout.py tree PREFIX ASSETS     files under PREFIX (cmake --install --prefix PREFIX)
    check_layout.py deb FILE.deb ASSETS    the package's files under ./usr, as dpkg-deb -c lists them;
                                           its programs are in games/, as Debian's section games has them

ASSETS is the source's assets folder: every picture in ASSETS/data must be
installed, and nothing else may be. Programs are rwxr-xr-x, other files
rw-r--r--, folders rwxr-xr-x; in the package everything belongs to root.
"""
import os
import re
import stat
import struct
import subprocess
import sys

APP_ID = "io.github.modi_demo.ModiDemo"
ICON_SIZES = (48, 128, 256)
PROGRAM_NAMES = ("modi-demo", "modi-demo-capture")


def expected_files(assets, programs):
    files = set(programs) | {
        "share/modi-demo/modi.xm",
        "share/applications/modi-demo.desktop",
        f"share/metainfo/{APP_ID}.metainfo.xml",
        "share/man/man6/modi-demo.6.gz",
        "share/man/man1/modi-demo-capture.1.gz",
        "share/doc/modi-demo/copyright",
        "share/doc/modi-demo/changelog.gz",
    }
    files |= {f"share/icons/hicolor/{s}x{s}/apps/modi-demo.png" for s in ICON_SIZES}
    pictures = sorted(n for n in os.listdir(os.path.join(assets, "data")) if n.endswith(".jpg"))
    if len(pictures) != 135:
        sys.exit(f"expected the 135 pictures in {assets}/data, found {len(pictures)}")
    files |= {f"share/modi-demo/data/{n}" for n in pictures}
    return files


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def tree_entries(prefix):
    """(path relative to prefix, mode, owner, read-bytes) for every file and folder."""
    entries = []
    for root, dirs, files in os.walk(prefix):
        for name in dirs + files:
            full = os.path.join(root, name)
            st = os.lstat(full)
            entries.append((os.path.relpath(full, prefix), st.st_mode, None, lambda f=full: open(f, "rb").read()))
    return entries


def deb_entries(deb):
    listing = subprocess.run(["dpkg-deb", "-c", deb], check=True, capture_output=True, text=True).stdout
    entries = []
    for line in listing.splitlines():
        m = re.match(r"([dl-])([rwxsStT-]{9}) (\S+) +\d+ \S+ \S+ \./(\S*)", line)
        if not m:
            sys.exit(f"cannot read the listing line: {line}")
        kind, perms, owner, path = m.groups()
        path = path.rstrip("/")
        if path in ("", "usr"):
            continue
        if not path.startswith("usr/"):
            sys.exit(f"{path}: outside /usr")
        mode = {"d": stat.S_IFDIR, "l": stat.S_IFLNK, "-": stat.S_IFREG}[kind]
        for i, ch in enumerate(perms):
            if ch != "-":
                mode |= 1 << (8 - i)
        entries.append((path[len("usr/"):], mode, owner, None))
    return entries


def deb_file(deb, path):
    return subprocess.run(["sh", "-c", f'dpkg-deb --fsys-tarfile "$1" | tar -xOf - "./usr/{path}"', "-", deb],
                          check=True, capture_output=True).stdout


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("tree", "deb"):
        sys.exit(__doc__)
    kind, where, assets = sys.argv[1:]
    programs = {("bin/" if kind == "tree" else "games/") + name for name in PROGRAM_NAMES}
    entries = tree_entries(where) if kind == "tree" else deb_entries(where)
    problems = []
    files = {}
    for path, mode, owner, read in entries:
        if owner is not None and owner != "root/root":
            problems.append(f"{path}: owned by {owner}")
        perms = stat.S_IMODE(mode)
        if stat.S_ISDIR(mode):
            if perms != 0o755:
                problems.append(f"{path}/: mode {perms:o}, not 755")
            continue
        if not stat.S_ISREG(mode):
            problems.append(f"{path}: not a plain file")
            continue
        files[path] = read
        want = 0o755 if path in programs else 0o644
        if perms != want:
            problems.append(f"{path}: mode {perms:o}, not {want:o}")
    expected = expected_files(assets, programs)
    problems += [f"missing {p}" for p in sorted(expected - files.keys())]
    problems += [f"unexpected {p}" for p in sorted(files.keys() - expected)]
    for s in ICON_SIZES:
        path = f"share/icons/hicolor/{s}x{s}/apps/modi-demo.png"
        if path in files:
            data = files[path]() if files[path] else deb_file(where, path)
            if png_size(data) != (s, s):
                problems.append(f"{path}: not a {s} x {s} PNG ({png_size(data)})")
    for path in programs & files.keys():
        data = files[path]() if files[path] else deb_file(where, path)
        if data[:4] != b"\x7fELF":
            problems.append(f"{path}: not an ELF program")
    if problems:
        sys.exit("\n".join(problems))
    print(f"{len(files)} files in place, modes sound")


main()
