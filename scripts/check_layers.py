#!/usr/bin/env python3
"""Fails when a source file includes across a forbidden layer boundary.

Layers (dependencies point down only):
  engine   <- toolkit <- app
  engine   <- plugins/<name>, host/<os>, testing/service
toolkit and app carry no OS code, so they may not include OS or C-library
headers either: those belong behind engine interfaces.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)

# Quoted include prefixes each layer may not use.
FORBIDDEN_PROJECT = {
    "engine": ("toolkit/", "app/", "api/", "core/", "screens/", "widgets/", "plugins/", "host/"),
    "toolkit": ("app/", "api/", "core/", "screens/", "widgets/", "plugins/", "host/"),
    "app": ("plugins/", "host/"),
    "plugins": ("toolkit/", "app/", "api/", "core/", "screens/", "widgets/", "host/"),
    "host": ("toolkit/", "app/", "api/", "core/", "screens/", "widgets/"),
    "testing": ("toolkit/", "app/", "api/", "core/", "screens/", "widgets/", "host/"),
}

# System headers that only the engine (and plug-ins, hosts) may include.
OS_HEADERS = re.compile(
    r"^(unistd\.h|fcntl\.h|dlfcn\.h|pthread\.h|dirent\.h|signal\.h|poll\.h|"
    r"sys/|netinet/|arpa/|windows\.h|winsock|shlobj|gtk/|gdk/|glib|gio/|"
    r"cairo|pango|librsvg|curl/|mpv/|libsecret/|openssl/|X11/|libav|png\.h|jpeglib\.h)"
)

# Engine headers that are public: engine/include/engine/... reached as "engine/...".
def layer_of(rel: pathlib.PurePath) -> str | None:
    top = rel.parts[0]
    if top in ("engine", "toolkit", "app", "plugins", "host", "testing"):
        return top
    return None


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".hpp", ".cpp", ".cc"):
            continue
        rel = path.relative_to(root)
        if rel.parts[0] in ("build", ".git"):
            continue
        layer = layer_of(rel)
        if layer is None:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for kind, target in INCLUDE.findall(text):
            if kind == '"' and target.startswith(FORBIDDEN_PROJECT[layer]):
                problems.append(f"{rel}: {layer} may not include \"{target}\"")
            if kind == '"' and layer != "engine" and target.startswith("engine/"):
                public = root / "engine" / "include" / target
                if not public.exists():
                    problems.append(f"{rel}: \"{target}\" is not a public engine header")
            if kind == "<" and layer in ("toolkit", "app") and OS_HEADERS.match(target):
                problems.append(f"{rel}: {layer} may not include OS header <{target}>")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
