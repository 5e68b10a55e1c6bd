#!/usr/bin/env python3
"""Resident memory of a process by mapping, from a copy of its
/proc/<pid>/smaps (memory_soak --smaps=DIR writes them) or a live pid:
resident (RSS) and proportional share (Pss) in MB per group, and the
largest files.

Groups: anonymous memory (heap, stacks, malloc's arenas, the pages a
library wrote in its own private mappings count with the library); the X
server's shared-memory image of the window; ours (the runner, engine, app
and plug-ins in the bundle); the audio stack (libmpv and every library it
brings that neither GTK nor libcurl does, by ldd); librsvg; GTK and GDK; fonts and
fontconfig's caches; GLib and the drawing libraries; TLS; the C and C++
libraries; every other file.

  bench/smaps_table.py FILE.smaps [--bundle=DIR] [--top=15]
  bench/smaps_table.py --pid=PID
"""
import argparse
import os
import re
import subprocess

LIBDIR = "/usr/lib/x86_64-linux-gnu"


def needed(library):
    """The files of the libraries `library` loads, itself included (ldd)."""
    path = os.path.join(LIBDIR, library)
    try:
        out = subprocess.run(["ldd", path], capture_output=True, text=True).stdout
    except OSError:
        return set()
    files = {os.path.realpath(path)}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[1] == "=>":
            files.add(os.path.realpath(parts[2]))
    return files


def mappings(text):
    """(path, rss kB, pss kB) for every mapping."""
    rows = []
    path, rss, pss = None, 0, 0
    for line in text.splitlines():
        if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
            if path is not None:
                rows.append((path, rss, pss))
            parts = line.split(None, 5)
            path, rss, pss = (parts[5] if len(parts) > 5 else ""), 0, 0
        elif line.startswith("Rss:"):
            rss = int(line.split()[1])
        elif line.startswith("Pss:"):
            pss = int(line.split()[1])
    if path is not None:
        rows.append((path, rss, pss))
    return rows


def group_of(path, bundle, audio):
    name = os.path.basename(path)
    if path == "" or path.startswith("[") and path not in ("[vdso]", "[vvar]", "[vsyscall]"):
        return "anonymous: heap, stacks, arenas"
    if path.startswith("/SYSV"):
        return "the window's X shared-memory image"
    if (bundle and path.startswith(bundle)) or "/bundle/" in path or "/quibs-bundle-" in path:
        return "ours: runner, engine, app.so, plug-ins"
    if name.startswith(("libstdc++", "libc.so", "libm.so", "ld-linux", "libgcc_s")):
        return "libstdc++, libc, libm, the loader"
    if name.startswith("librsvg"):
        return "librsvg"
    if re.match(r"lib(gtk|gdk)-3", name):
        return "GTK and GDK"
    if path in audio:
        return "the audio stack and what it alone brings"
    if path.startswith(("/usr/share/fonts", "/var/cache/fontconfig")) or name.endswith((".ttf", ".otf", ".ttc")):
        return "fonts and fontconfig's caches"
    if name.startswith(("libglib", "libgobject", "libgio", "libgmodule", "libcairo", "libpango", "libharfbuzz",
                        "libfreetype", "libfontconfig", "libpixman", "libX", "libxcb", "libatk", "libatspi")):
        return "GLib, cairo, Pango, HarfBuzz, FreeType, fontconfig, pixman, X11, ATK"
    if name.startswith(("libcrypto", "libssl", "libgnutls", "libcurl")):
        return "libcurl, libcrypto, libssl, GnuTLS"
    return "other system files"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("file", nargs="?")
    parser.add_argument("--pid", type=int)
    parser.add_argument("--bundle", default="")
    parser.add_argument("--top", type=int, default=15)
    args = parser.parse_args()
    if args.pid:
        with open(f"/proc/{args.pid}/smaps") as f:
            text = f.read()
    elif args.file:
        with open(args.file) as f:
            text = f.read()
    else:
        parser.error("a file or --pid")
    audio = needed("libmpv.so.2") - needed("libgtk-3.so.0") - needed("libcurl.so.4")
    groups, files = {}, {}
    total_rss = total_pss = 0
    for path, rss, pss in mappings(text):
        g = group_of(path, args.bundle, audio)
        r, p = groups.get(g, (0, 0))
        groups[g] = (r + rss, p + pss)
        if path and not path.startswith("["):
            r, p = files.get(path, (0, 0))
            files[path] = (r + rss, p + pss)
        total_rss += rss
        total_pss += pss
    print("| | RSS (MB) | Pss (MB) |\n|---|---|---|")
    for g, (r, p) in sorted(groups.items(), key=lambda kv: -kv[1][0]):
        print(f"| {g} | {r / 1024:.1f} | {p / 1024:.1f} |")
    print(f"| total | {total_rss / 1024:.1f} | {total_pss / 1024:.1f} |")
    print(f"\nthe {args.top} largest files, RSS (Pss) MB:")
    for path, (r, p) in sorted(files.items(), key=lambda kv: -kv[1][0])[:args.top]:
        print(f"  {r / 1024:5.1f} ({p / 1024:4.1f})  {path}")


if __name__ == "__main__":
    main()
