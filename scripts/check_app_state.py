#!/usr/bin/env python3
"""Fails on process-wide state in the app's code: the app's services are made
once by the root and reached through the tree or handed over, never kept in a
global.

  scripts/check_app_state.py [ROOT]        prints file:line of each finding

Under app/ (its tests aside), each of these is
a finding:
- a singleton accessor: `static Foo& instance()` declared, or `Foo::instance()`
  called (the toolkit's and the engine's own singletons included);
- a mutable object that lives for the process: a function-local `static`, a
  `static` data member, or a variable at namespace scope, unless it is
  `const` or `constexpr`.
Constants, functions and types pass. A line that must keep such an object
says why on the line before, in a comment that starts `// process-wide:`;
such a comment is itself a finding outside the few files listed in
MARKED_FILES (a new one goes into the root's services instead).
"""
import re
import sys
from pathlib import Path

SKIPPED = ("app/tests/",)
ALLOW = re.compile(r"//\s*process-wide:")
# The files that keep process-wide state, each object marked where it is
# kept: the engine's worker threads, which hold nothing of the app; the
# binding the root owns; the message facility's locale and S::current().
MARKED_FILES = frozenset((
    "app/create/square_crop.cpp",
    "app/root/start_app.cpp",
    "app/services/intl/intl.cpp",
    "app/services/l10n/s.cpp",
    "app/services/utils/file_bytes.cpp",
    "app/settings/report_diagnostics.cpp",
))

# Comments and literals blanked (newlines kept), so that line numbers hold.
_NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
_INSTANCE_CALL = re.compile(r"::\s*instance\s*\(\s*\)")
_INSTANCE_DECL = re.compile(r"\bstatic\b[^;{()]*[&*]\s*instance\s*\(\s*\)")
_TYPE_WORDS = re.compile(r"^\s*(?:template\b|using\b|typedef\b|friend\b|namespace\b|class\b|struct\b|union\b|enum\b|"
                         r"static_assert\b|extern\b|public\b|private\b|protected\b|return\b|#)")


def _blank(match):
    text = match.group(0)
    if text.startswith('"') or text.startswith("R\""):
        return '""' + re.sub(r"[^\n]", "", text[2:])
    return re.sub(r"[^\n]", " ", text)


def _without_template_arguments(text):
    depth, kept = 0, []
    for c in text:
        if c == "<":
            depth += 1
        elif c == ">" and depth:
            depth -= 1
        elif depth == 0:
            kept.append(c)
    return "".join(kept)


def _is_constant(statement):
    head = _without_template_arguments(statement.split("=", 1)[0])
    return re.search(r"\b(?:const|constexpr|constinit\s+const)\b", head) is not None


def _depth0_at(statement, chars):
    """Where one of `chars` first occurs outside (), [] and <> in `statement` (-1: nowhere)."""
    depth = 0
    for at, c in enumerate(statement):
        if c in "([<":
            depth += 1
        elif c in ")]>" and depth:
            depth -= 1
        elif depth == 0 and c in chars:
            return at
    return -1


def _depth0(statement, chars):
    return _depth0_at(statement, chars) >= 0


def _is_variable(statement):
    """A declaration statement that makes an object (not a function or a type)."""
    s = statement.strip()
    if not s or _TYPE_WORDS.match(s) or s.startswith(("operator", "~")):
        return False
    # `Type name(args) ...;` at this scope declares a function (its
    # parameters may have defaults; it may be `= default`).
    assign = _depth0_at(s, "=")
    if "(" in s and (assign < 0 or s.index("(") < assign):
        return False
    if assign >= 0:
        return "operator" not in s[:assign]
    return re.search(r"[\w>&*\]]\s+[A-Za-z_]\w*\s*(?:\{\})?\s*$", s) is not None


def _classify_brace(statement, scope):
    s = statement.strip()
    if scope == "function":
        return "function"
    # Braces inside an argument list or an expression.
    if s.count("(") > s.count(")") or s.count("[") > s.count("]"):
        return "initializer"
    if re.search(r"\bnamespace\b", s) or re.match(r'extern\s*""', s):
        return "namespace"
    if re.match(r"(?:template\s*<.*>\s*)?(?:class|struct|union)\b", s, re.S) and "(" not in s:
        return "class"
    if re.match(r"enum\b", s) or _depth0(s, "=") or (s and "(" not in s and "[" not in s and ")" not in s):
        return "initializer"
    return "function"


def findings_in(text):
    """(line, message) for each piece of process-wide state in `text`."""
    code = _NOT_CODE.sub(_blank, text)
    lines = text.splitlines()
    found = []

    def allowed(line):
        return line >= 2 and ALLOW.search(lines[line - 2]) is not None

    def report(line, message):
        if not allowed(line):
            found.append((line, message))

    for number, line in enumerate(code.splitlines(), 1):
        if _INSTANCE_DECL.search(line):
            report(number, "a singleton accessor (static ... instance()): make it once in the root and hand it down")
        elif _INSTANCE_CALL.search(line):
            report(number, "a singleton reached by ::instance(): reach it through the tree or take it as an argument")

    scopes = ["namespace"]
    statement, start = "", 1
    line = 1
    i = 0
    while i < len(code):
        c = code[i]
        if c == "\n":
            line += 1
        if c == "{":
            kind = _classify_brace(statement, scopes[-1])
            if kind == "initializer":
                # Skip the braces, keep reading the statement.
                depth = 0
                while i < len(code):
                    if code[i] == "\n":
                        line += 1
                    depth += code[i] == "{"
                    depth -= code[i] == "}"
                    if depth == 0:
                        break
                    i += 1
                statement += "{}"
                i += 1
                continue
            scopes.append(kind)
            statement, start = "", line
        elif c == "}":
            if len(scopes) > 1:
                scopes.pop()
            statement, start = "", line
        elif c == ";":
            check(statement, start, scopes[-1], report)
            statement, start = "", line
        else:
            if not statement.strip():
                start = line
            statement += c
        i += 1
    return found


def check(statement, line, scope, report):
    s = re.sub(r"^(?:(?:public|private|protected)\s*:\s*)+", "", statement.strip())
    is_static = re.match(r"(?:(?:inline|thread_local)\s+)*static\b(?!_)", s) is not None or re.match(
        r"thread_local\b", s) is not None
    if scope == "function":
        if is_static and _is_variable(re.sub(r"^\s*(?:static|inline|thread_local)\s+", "", s)) and not _is_constant(s):
            report(line, "a function-local static object lives for the process: keep it in a service the root makes")
        return
    if scope == "class":
        if is_static and _is_variable(re.sub(r"^(?:(?:static|inline|thread_local)\s+)+", "", s)) and \
                not _is_constant(s):
            report(line, "a static data member lives for the process: make it a member of an object the root makes")
        return
    body = re.sub(r"^(?:(?:static|inline|thread_local)\s+)+", "", s)
    if _is_variable(body) and not _is_constant(s):
        report(line, "a mutable object at namespace scope lives for the process: keep it in a service the root makes")


def marked_lines(text):
    """The lines of `text` that hold a `// process-wide:` comment."""
    return [number for number, line in enumerate(text.splitlines(), 1) if ALLOW.search(line)]


def sources(root):
    app = root / "app"
    for path in sorted(app.rglob("*")):
        rel = path.relative_to(root).as_posix()
        if path.suffix in (".h", ".cpp") and not rel.startswith(SKIPPED):
            yield rel, path


def main(argv):
    root = Path(argv[1]).resolve() if len(argv) > 1 else Path(__file__).resolve().parent.parent
    problems = []
    for rel, path in sources(root):
        text = path.read_text(encoding="utf-8")
        for line, message in findings_in(text):
            problems.append(f"{rel}:{line}: {message}")
        if rel not in MARKED_FILES:
            for line in marked_lines(text):
                problems.append(f"{rel}:{line}: a process-wide object in a file not listed in MARKED_FILES: "
                                "make it once in the root and hand it down")
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_app_state: {len(problems)} findings", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
