#!/usr/bin/env python3
"""Fails when a toolkit area includes an area of a higher tier.

Usage: check_toolkit_layers.py [source-root]   (prints one line per problem, exits 1 if any)

The toolkit's areas (toolkit/<area>/ and toolkit/include/toolkit/<area>/) in
tiers, from the bottom (docs/toolkit.md, "Layering"):

    4  glass                                  the glass view kit
    3  controls, navigation, scroll           widgets
    2  text_input                             editable text
    1  focus, l10n                            focus, localization scope
    0  core, animation, paint, layout,        foundation, animation and painting,
       input, theme                           rendering

An include reaches its own tier or a lower one. Inside a tier the areas still
include each other (tiers 0 and 3 each hold one loop today); docs/toolkit.md
lists the includes that break the intended order inside them. The toolkit's
testing area (ViewTester) and its tests stand above all. A new area must be
given a tier here.
"""
from __future__ import annotations

import re
import sys
from pathlib import Path

TIERS = {
    "core": 0, "animation": 0, "paint": 0, "layout": 0, "input": 0, "theme": 0, "semantics": 0,
    "focus": 1, "l10n": 1,
    "text_input": 2,
    "controls": 3, "navigation": 3, "scroll": 3,
    "glass": 4,
}
ABOVE_ALL = {"testing", "tests"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"toolkit/(\w+)/', re.M)


def area_of(path: Path, toolkit: Path) -> str | None:
    """The area a toolkit file belongs to, or None for one outside every area."""
    parts = path.relative_to(toolkit).parts
    if parts[:2] == ("include", "toolkit"):
        parts = parts[2:]
    return parts[0] if len(parts) > 1 else None


def problems(root: Path) -> list[str]:
    toolkit = root / "toolkit"
    found = []
    for path in sorted(toolkit.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        area = area_of(path, toolkit)
        if area is None or area in ABOVE_ALL:
            continue
        rel = path.relative_to(root).as_posix()
        if area not in TIERS:
            found.append(f"{rel}: the area `{area}` has no tier (scripts/check_toolkit_layers.py)")
            continue
        text = path.read_text(encoding="utf-8")
        for m in INCLUDE.finditer(text):
            target = m.group(1)
            line = text.count("\n", 0, m.start()) + 1
            if target in ABOVE_ALL:
                found.append(f"{rel}:{line}: `{area}` includes the toolkit's {target}")
            elif target in TIERS and TIERS[target] > TIERS[area]:
                found.append(f"{rel}:{line}: `{area}` (tier {TIERS[area]}) includes `{target}` (tier {TIERS[target]})")
    return found


def main(argv: list[str]) -> int:
    root = Path(argv[0]).resolve() if argv else Path(__file__).resolve().parent.parent
    found = problems(root)
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
