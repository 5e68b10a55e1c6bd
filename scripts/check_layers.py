#!/usr/bin/env python3
"""Fails when a source file or a CMake link crosses a forbidden layer boundary.

Usage: check_layers.py [source-root]   (prints one line per problem, exits 1 if any)

Components and layers (dependencies point down only):

    bench                          benchmarks: may use everything below
    app        host/<os>           the application; the runner of each OS
    toolkit    plugins/<name>      the view toolkit; each plug-in on its own
    engine     testing/<name>      the platform layer; test infrastructure

    app     -> toolkit, engine      host/<os>      -> plugins/*, engine
    toolkit -> engine               plugins/<name> -> plugins/common, engine
    engine  -> (nothing of ours)    testing/<name> -> engine, testing/support

plugins/common is no plug-in: it is the code the plug-ins share, built into
each of them, and is bound as a plug-in is.

Every file of a component has a part:
  public   what other components may include: engine/include/, toolkit/include/,
           all of app/ and of plugins/<name>/ (their folder is their include
           directory: app for its tests and bench, a plug-in for the host);
  private  the rest of engine/, toolkit/, host/<os>/ and bench/;
  support  test support, for test code only: toolkit/include/toolkit/testing/ and
           toolkit/testing/ (ViewTester), host/<os>/testing/ (the runner
           process), and all of testing/<name>/ (the stand-in service, the plug-in
           tests' fixtures);
  tests    <component>/tests/.

Includes. Every #include, quoted or angle-bracket, is resolved against the real
files the way the compiler would find it: a quoted include first in the
including file's folder, then in the include directories its target really
uses (ROOTS below, read off the CMakeLists files). A name that those miss is
also looked up in every component's include directories and in the source
root, so that an include only a changed build would find is still judged by
the file it names. An include that reaches a project file must reach:
  - its own component: any part, but tests/ only from tests, support only from
    tests and support;
  - a lower component: its public part, and its support part from tests and
    support; the tests of any component may also use testing/<name>/;
  - from bench: any part of engine, toolkit and app (bench uses them the way
    their own tests do, helpers under tests/ included), and the public and
    support parts of the other components below it.
A project file outside every component (scripts/ …) may not be included.

Inside the app. The app's own code (not its tests) is laid out by feature,
and its folders are layers of their own, from the top:

    main.cpp                       the entry: includes root/
    root/                          start-up, router, shell: may include all below
    <feature>/ (feed/, player/ …)  one folder per feature
    kit/                           theme, controls, shared views
    services/                      session, REST client, settings, audio …
    generated/                     the catalogues and their lookup

Every other folder directly under app/ is a feature. An include inside the
app must reach:
  - its own folder (the same feature, or root/, kit/, services/, generated/);
  - a folder lower in the list;
  - another feature only through that feature's one public header,
    app/<feature>/<feature>.h.
So kit/ and services/ never include a feature nor root/, services/ never
includes kit/, generated/ includes only itself, and nothing includes root/
but main.cpp (and tests and bench, which may use the whole app).

The features' uses of each other form no loop. A feature uses another when
one of its files includes the other's public header; the layers' order rules
out a loop anywhere else. Every strongly connected set of features is one
problem, which names one loop through it edge by edge: the including file,
its line and the header it reaches. (An include that breaks a rule above is
reported for that and is not counted as a use.)

An include that reaches no project file is a system header. engine, plugins,
host, testing and bench may include any; toolkit and app carry no OS code and
may include only the C++ standard library (SYSTEM_ALLOWED), plus in their tests
and test support TEST_SYSTEM_ALLOWED (GoogleTest, and cpp-httplib, which the
toolkit's image tests link for a loopback server).

Links. Every target_link_libraries() call in the CMakeLists files, and every
call of a CMake helper function that links its LIBS (or other keyword)
arguments, is an edge from the component whose CMakeLists defines the linking
target to the component whose CMakeLists defines the linked one. Edges follow
the table above; test programs (targets named *_tests, and those made by a
helper that registers tests) may also link testing/<name>. Targets not defined
in the tree (system packages, imported targets) are not checked.

Only the component folders are read: top-level build*/, .git, scripts/, docs/
and any other folder not named above are not checked.
"""
from __future__ import annotations

import os
import re
import sys
from dataclasses import dataclass
from pathlib import Path, PurePosixPath

SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp", ".inl"}

# Components with one folder per member ("plugins/secure_storage").
NESTED_KINDS = {"plugins", "host", "testing"}
KINDS = {"engine", "toolkit", "app", "bench"} | NESTED_KINDS

# Components each kind may use, as patterns over component names.
USES = {
    "engine": (),
    "toolkit": ("engine",),
    "app": ("toolkit", "engine"),
    "plugins": ("plugins/common", "engine"),
    "host": ("plugins/*", "engine"),
    "testing": ("engine", "testing/support"),
    "bench": ("app", "toolkit", "engine", "host/*", "plugins/*", "testing/*"),
}
# What tests (and test support) of any component may use besides.
TEST_USES = ("testing/*",)
# Components whose every part bench may include, as their tests do.
BENCH_INSIDE = {"engine", "toolkit", "app"}

# Include directories per (kind, part), "*" for any other part; "{c}" is the
# component's folder and "plugins/*" every plug-in's folder. From the
# target_include_directories and links of each CMakeLists (quibs_add_test_dirs
# adds the tests folder itself).
ROOTS = {
    ("engine", "*"): ["engine/include", "engine"],
    ("engine", "tests"): ["engine/tests", "engine/include"],
    ("toolkit", "*"): ["toolkit/include", "engine/include"],
    ("toolkit", "tests"): ["toolkit/tests", "toolkit/include", "engine/include"],
    ("app", "*"): ["app", "toolkit/include", "engine/include"],
    ("app", "tests"): ["app/tests", "app", "toolkit/include", "engine/include", "testing/service",
                       "testing/plugin_support"],
    ("plugins", "*"): ["{c}", "plugins/common", "engine/include"],
    ("plugins", "tests"): ["{c}/tests", "{c}", "plugins/common", "testing/plugin_support", "engine/include"],
    ("host", "*"): ["{c}", "plugins/*", "engine/include"],
    ("host", "support"): ["{c}/testing"],
    ("host", "tests"): ["{c}/tests", "{c}", "{c}/testing", "plugins/*", "engine/include"],
    ("testing", "*"): ["{c}"],
    ("testing", "tests"): ["{c}/tests", "{c}"],
    ("bench", "*"): ["bench", "engine/include", "toolkit/include", "host/*/testing"],
}

CXX_HEADERS = """
    algorithm any array atomic barrier bit bitset charconv chrono codecvt compare
    complex concepts condition_variable coroutine deque exception execution
    filesystem format forward_list fstream functional future initializer_list
    iomanip ios iosfwd iostream istream iterator latch limits list locale map
    memory memory_resource mutex new numbers numeric optional ostream queue random
    ranges ratio regex scoped_allocator semaphore set shared_mutex source_location
    span sstream stack stdexcept stop_token streambuf string string_view syncstream
    system_error thread tuple type_traits typeindex typeinfo unordered_map
    unordered_set utility valarray variant vector version
""".split()
# The C library as the C++ standard includes it: <cstdio> and <stdio.h>.
C_HEADERS = """
    assert ctype errno fenv float inttypes limits locale math setjmp signal stdarg
    stddef stdint stdio stdlib string time uchar wchar wctype
""".split()
SYSTEM_ALLOWED = frozenset(CXX_HEADERS + ["c" + h for h in C_HEADERS] + [h + ".h" for h in C_HEADERS])
TEST_SYSTEM_ALLOWED = (re.compile(r"^(gtest|gmock)/"), re.compile(r"^httplib\.h$"))
CLEAN_KINDS = {"toolkit", "app"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# The app's layers from the top (see the docstring): main.cpp, then the
# folders; a folder directly under app/ not named in APP_FOLDERS is a feature.
APP_LAYERS = {"main": 5, "root": 4, "feature": 3, "kit": 2, "services": 1, "generated": 0}
APP_FOLDERS = {"root", "kit", "services", "generated"}


@dataclass(frozen=True)
class Area:
    """Where a file sits: its component ("host/linux") and part."""

    component: str
    part: str  # public, private, support or tests

    @property
    def kind(self) -> str:
        return self.component.split("/")[0]

    @property
    def test_code(self) -> bool:
        return self.part in ("tests", "support")


def area_of(rel: PurePosixPath) -> Area | None:
    parts = rel.parts
    if not parts or parts[0] not in KINDS:
        return None
    kind = parts[0]
    if kind in NESTED_KINDS:
        if len(parts) < 3:  # a file directly in plugins/ or host/
            return None
        component, inner = "/".join(parts[:2]), parts[2:]
    else:
        component, inner = kind, parts[1:]
    return Area(component, _part_of(kind, "/".join(inner[:-1]) + "/"))


def _part_of(kind: str, folder: str) -> str:
    if folder.startswith("tests/"):
        return "tests"
    if kind == "testing" or folder.startswith("testing/") or folder.startswith("include/toolkit/testing/"):
        return "support"
    if kind in ("app", "plugins") or folder.startswith("include/"):
        return "public"
    return "private"


def _matches(component: str, patterns) -> bool:
    return any(p == component or (p.endswith("/*") and component.startswith(p[:-1])) for p in patterns)


def may_reach(src: Area, dst: Area) -> bool:
    """Whether code in src may include a file in dst."""
    if src.component == dst.component:
        if dst.part == "tests":
            return src.part == "tests"
        return dst.part != "support" or src.test_code
    if src.kind == "bench" and dst.kind in BENCH_INSIDE:
        return True
    uses = USES[src.kind] + (TEST_USES if src.test_code or src.kind == "bench" else ())
    if not _matches(dst.component, uses):
        return False
    if dst.part == "public":
        return True
    return dst.part == "support" and (src.test_code or src.kind == "bench")


@dataclass(frozen=True)
class AppUnit:
    """Where a file of the app's own code sits: its layer and, for a feature,
    the feature's folder."""

    layer: str  # a key of APP_LAYERS
    feature: str = ""

    def __str__(self) -> str:
        return f"app/{self.feature}" if self.layer == "feature" else \
            "app/main.cpp" if self.layer == "main" else f"app/{self.layer}"


def app_unit_of(rel: PurePosixPath) -> AppUnit | None:
    """The layer of a file of the app outside its tests, or None."""
    parts = rel.parts
    if len(parts) < 2 or parts[0] != "app" or parts[1] == "tests":
        return None
    if len(parts) == 2:  # directly in app/: only the entry lives there
        return AppUnit("main")
    top = parts[1]
    return AppUnit(top) if top in APP_FOLDERS else AppUnit("feature", top)


def app_may_reach(src: AppUnit, dst: AppUnit, target: PurePosixPath) -> bool:
    """Whether app code in src may include the app file target (in dst)."""
    if src == dst:
        return True
    if APP_LAYERS[dst.layer] < APP_LAYERS[src.layer]:
        return True
    # Sideways: a feature reaches another only through its public header.
    return src.layer == dst.layer == "feature" and \
        target == PurePosixPath("app", dst.feature, dst.feature + ".h")


def may_link(src: str, dst: str, test_program: bool) -> bool:
    """Whether a target of component src may link one of component dst."""
    if src == dst:
        return True
    uses = USES[src.split("/")[0]] + (TEST_USES if test_program else ())
    return _matches(dst, uses)


def system_header_allowed(src: Area, name: str) -> bool:
    if src.kind not in CLEAN_KINDS or name in SYSTEM_ALLOWED:
        return True
    return src.test_code and any(p.match(name) for p in TEST_SYSTEM_ALLOWED)


# --- the tree -----------------------------------------------------------------

def walk(root: Path, top: str):
    """Files under root/top (a component folder, so build*/ is never reached)."""
    for folder, dirs, files in os.walk(root / top):
        dirs[:] = sorted(d for d in dirs if d != ".git")
        for name in sorted(files):
            yield Path(folder) / name


def expand_roots(root: Path, area: Area) -> list[Path]:
    templates = ROOTS.get((area.kind, area.part)) or ROOTS[(area.kind, "*")]
    found = []
    for t in templates:
        t = t.replace("{c}", area.component)
        if "*" in t:
            found += sorted(p for p in root.glob(t) if p.is_dir())
        else:
            found.append(root / t)
    return found


def all_roots(root: Path) -> list[Path]:
    """Every component's include directories, then the source root itself."""
    seen: dict[Path, None] = {}
    for kind in sorted(KINDS):
        names = [p.relative_to(root).as_posix() for p in sorted((root / kind).glob("*")) if p.is_dir()] \
            if kind in NESTED_KINDS else [kind]
        for component in names:
            for part in ("public", "private", "support", "tests"):
                for r in expand_roots(root, Area(component, part)):
                    seen.setdefault(r)
    seen.setdefault(root)
    return list(seen)


def resolve(root: Path, bases: list[Path], name: str) -> PurePosixPath | None:
    """The first bases/name that is a file inside root, relative to root."""
    for base in bases:
        candidate = Path(os.path.normpath(base / name))
        if candidate.is_file():
            try:
                return PurePosixPath(candidate.relative_to(root).as_posix())
            except ValueError:  # outside the tree: not ours
                continue
    return None


# --- includes -----------------------------------------------------------------

@dataclass(frozen=True)
class Use:
    """One include by which a feature uses another."""

    where: str  # "app/profile/profile_body.cpp:38"
    shown: str  # the include as written: "\"stations/stations.h\""
    target: PurePosixPath


# (user, used) feature folders -> the first include that makes the use.
FeatureUses = dict[tuple[str, str], Use]


def check_includes(root: Path, rel: PurePosixPath, src: Area, global_roots: list[Path],
                   uses: FeatureUses) -> list[str]:
    problems = []
    path = root / rel
    own_roots = expand_roots(root, src)
    text = path.read_text(encoding="utf-8", errors="replace")
    for line_no, line in enumerate(text.splitlines(), 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        quoted, name = m.group(1) == '"', m.group(2).strip()
        shown = f'"{name}"' if quoted else f"<{name}>"
        where = f"{rel}:{line_no}"
        bases = ([path.parent] if quoted else []) + own_roots
        target = resolve(root, bases, name) or resolve(root, global_roots, name)
        if target is None:
            if not system_header_allowed(src, name):
                problems.append(f"{where}: {src.kind} may not include system header {shown}")
            continue
        dst = area_of(target)
        if dst is None:
            problems.append(f"{where}: {shown} reaches {target}, which belongs to no component")
        elif not may_reach(src, dst):
            problems.append(
                f"{where}: {src.component} ({src.part}) may not include {shown}: "
                f"it is {target}, {dst.component} ({dst.part})")
        elif (inner := app_unit_of(rel)) and (reached := app_unit_of(target)) \
                and not app_may_reach(inner, reached, target):
            hint = f" (another feature is reached through app/{reached.feature}/{reached.feature}.h)" \
                if inner.layer == reached.layer == "feature" else ""
            problems.append(f"{where}: {inner} may not include {shown}: it is {target}, {reached}{hint}")
        elif inner and reached and inner.layer == reached.layer == "feature" and inner != reached:
            uses.setdefault((inner.feature, reached.feature), Use(where, shown, target))
    return problems


# --- loops among the features -------------------------------------------------

def strongly_connected(nodes: list[str], edges: dict[str, list[str]]) -> list[list[str]]:
    """Tarjan's strongly connected components, each sorted, in a stable order."""
    index: dict[str, int] = {}
    low: dict[str, int] = {}
    stack: list[str] = []
    on_stack: set[str] = set()
    found: list[list[str]] = []

    def visit(node: str) -> None:
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for next_node in edges.get(node, []):
            if next_node not in index:
                visit(next_node)
                low[node] = min(low[node], low[next_node])
            elif next_node in on_stack:
                low[node] = min(low[node], index[next_node])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            found.append(sorted(component))

    for node in nodes:
        if node not in index:
            visit(node)
    return sorted(found)


def shortest_loop(start: str, members: set[str], edges: dict[str, list[str]]) -> list[str]:
    """The features of a shortest loop from start back to it inside members
    (breadth first, neighbours in name order): [start, …, last before start]."""
    came_from: dict[str, str] = {}
    frontier = [start]
    while frontier:
        following = []
        for node in frontier:
            for next_node in edges.get(node, []):
                if next_node not in members:
                    continue
                if next_node == start:
                    path = [node]
                    while path[-1] != start:
                        path.append(came_from[path[-1]])
                    return path[::-1]
                if next_node not in came_from:
                    came_from[next_node] = node
                    following.append(next_node)
        frontier = following
    raise AssertionError(f"no loop through {start}")  # a strongly connected set always has one


def check_feature_loops(uses: FeatureUses) -> list[str]:
    edges: dict[str, list[str]] = {}
    for user, used in sorted(uses):
        edges.setdefault(user, []).append(used)
    problems = []
    for members in strongly_connected(sorted(edges), edges):
        if len(members) < 2:
            continue
        loop = shortest_loop(members[0], set(members), edges)
        steps = [uses[(user, loop[(i + 1) % len(loop)])] for i, user in enumerate(loop)]
        names = ", ".join(f"app/{m}" for m in members)
        lines = [f"{steps[0].where}: the features {names} use each other in a loop "
                 f"(what they share goes down to app/kit or app/services, or to the feature that uses the other):"]
        for user, step in zip(loop, steps):
            lines.append(f"  {step.where}: app/{user} includes {step.shown}: it is {step.target}")
        problems.append("\n".join(lines))
    return problems


def source_files(root: Path):
    for kind in sorted(KINDS):
        for path in walk(root, kind):
            if path.suffix in SOURCE_SUFFIXES:
                yield PurePosixPath(path.relative_to(root).as_posix())


# --- CMake links --------------------------------------------------------------

LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES"}
COMMAND = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
ARGUMENT = re.compile(r'"(?:[^"\\]|\\.)*"|[^\s()"]+')


def strip_comments(text: str) -> str:
    out = []
    for line in text.splitlines():
        quoted = False
        for i, ch in enumerate(line):
            if ch == '"' and (i == 0 or line[i - 1] != "\\"):
                quoted = not quoted
            elif ch == "#" and not quoted:
                line = line[:i]
                break
        out.append(line)
    return "\n".join(out)


def commands(text: str):
    """(name, args, line) for every command call in a CMake file."""
    text = strip_comments(text)
    pos = 0
    while (m := COMMAND.search(text, pos)) is not None:
        depth, end = 1, m.end()
        while end < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[end], 0)
            end += 1
        body = text[m.end():end - 1]
        args = [a[1:-1] if a.startswith('"') else a for a in ARGUMENT.findall(body)]
        yield m.group(1).lower(), args, text.count("\n", 0, m.start()) + 1
        pos = end


def cmake_files(root: Path) -> list[Path]:
    files = [root / "CMakeLists.txt"] + sorted((root / "cmake").glob("*.cmake"))
    for kind in sorted(KINDS):
        files += [p for p in walk(root, kind) if p.name == "CMakeLists.txt"]
    return [f for f in files if f.is_file()]


@dataclass
class Helper:
    """A CMake function that links the arguments after one of its keywords."""

    keywords: set[str]
    makes_tests: bool


def find_helpers(parsed) -> dict[str, Helper]:
    helpers = {}
    for _, calls in parsed:
        current, keywords, tests = None, set(), False
        for name, args, _ in calls:
            if name == "function" and args:
                current, keywords, tests = args[0].lower(), set(), False
            elif name == "endfunction" and current:
                if keywords:
                    helpers[current] = Helper(keywords, tests)
                current = None
            elif current and name == "target_link_libraries":
                keywords |= {k for a in args for k in re.findall(r"\$\{ARG_(\w+)\}", a)}
            elif current and name in ("gtest_discover_tests", "add_test"):
                tests = True
    return helpers


def linked_names(args: list[str]) -> list[str]:
    return [a for a in args if a not in LINK_KEYWORDS and "$" not in a]


def keyword_values(args: list[str], keywords: set[str]) -> list[str]:
    """Arguments after the first of keywords (other words there name no target)."""
    starts = [i for i, a in enumerate(args) if a in keywords]
    return linked_names(args[starts[0] + 1:]) if starts else []


def check_links(root: Path) -> list[str]:
    parsed = [(f, list(commands(f.read_text(encoding="utf-8", errors="replace")))) for f in cmake_files(root)]
    helpers = find_helpers(parsed)
    home: dict[str, str] = {}  # target -> component of the CMakeLists defining it
    for f, calls in parsed:
        area = area_of(PurePosixPath(f.relative_to(root).as_posix()))
        for name, args, _ in calls:
            if area and name in ("add_library", "add_executable") and args and "$" not in args[0]:
                home[args[0]] = area.component

    problems = []
    for f, calls in parsed:
        rel = f.relative_to(root).as_posix()
        area = area_of(PurePosixPath(rel))
        if area is None:  # the top-level file and cmake/ helpers define no targets of a layer
            continue
        for name, args, line in calls:
            if name == "target_link_libraries" and args:
                source, test_program = args[0], args[0].endswith("_tests")
                libs = linked_names(args[1:])
            elif name in helpers and args:
                source, test_program = args[0], helpers[name].makes_tests or args[0].endswith("_tests")
                libs = keyword_values(args, helpers[name].keywords)
            else:
                continue
            src = home.get(source, area.component)
            for lib in libs:
                dst = home.get(lib)
                if dst is not None and not may_link(src, dst, test_program):
                    problems.append(f"{rel}:{line}: {source} ({src}) may not link {lib} ({dst})")
    return problems


# --- main ---------------------------------------------------------------------

def check(root: Path) -> list[str]:
    root = root.resolve()
    global_roots = all_roots(root)
    problems = []
    uses: FeatureUses = {}
    for rel in source_files(root):
        src = area_of(rel)
        if src is not None:
            problems += check_includes(root, rel, src, global_roots, uses)
    return problems + check_feature_loops(uses) + check_links(root)


def main(argv: list[str]) -> int:
    root = Path(argv[1] if len(argv) > 1 else ".")
    problems = check(root)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
