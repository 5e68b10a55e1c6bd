#!/usr/bin/env python3
"""Holds the project's naming rule: members end in `_`, functions never do.

Usage: check_naming.py [file ...]   (prints one line per finding, exits 1 if any;
                                     without files, every C++ file git knows)

Three findings, each named by file and line:
  - the old member form: an identifier that starts with an underscore and a
    lower-case letter (`_busy`); the C library's `_exit` and names reached as
    `::_name` aside;
  - a function named like a member: a function declared or defined with a name
    that ends in `_` (`void refresh_();`, `Api Screen::api_() const {`). A
    keyword with `_` (`delete_`) is how a name that is a keyword is spelt, not
    a member's suffix, and passes;
  - a member named like a function: a private data member of a class or
    struct without the `_` (`bool busy;`). Public fields (`Options{.width =
    3}`) and protected ones (a test fixture's, which its TEST_F bodies read)
    keep plain names, as do static members and constants (`kLimit`).

The sources are read as text, not compiled: comments and literals are blanked
first, and class bodies are split into their member declarations by braces,
parentheses and semicolons. scripts/lint runs it; scripts/tests/check_naming_test.py
holds its cases.
"""
from __future__ import annotations

import re
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Comments, then string and character literals (raw strings first).
_NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                       re.S)
_OLD_MEMBER = re.compile(r"(?<![\w:])_(?!mm\d*_|exit\b)[a-z][A-Za-z0-9_]*\b")
# A name ending in `_` right before an opening parenthesis, with what stands
# before it: a declaration has a type there (a name or `>`, then perhaps `*`
# or `&`), a call has an operator, a keyword or the start of a statement.
_FUNCTION_NAME = re.compile(r"(?P<before>\w+[*&]?|>[*&]?)\s+(?P<scope>(?:\w+::)*)(?P<name>[A-Za-z]\w*_)\s*\(")
# Words that stand before a call, not a declaration.
_NOT_A_TYPE = {"return", "co_return", "co_await", "co_yield", "throw", "new", "delete", "else", "case", "do",
               "and", "or", "not", "sizeof", "decltype", "typeid", "noexcept"}
CXX_KEYWORDS = set("""
    alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
    char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
    co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
    extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq
    nullptr operator or or_eq private protected public register reinterpret_cast requires return
    short signed sizeof static static_assert static_cast struct switch template this thread_local
    throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t while
    xor xor_eq
""".split())

_CLASS_HEAD = re.compile(r"(?s:.*)\b(class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)[^;{()<>]*(?:<[^;{()]*>)?[^;{()<>]*$")
_ACCESS = re.compile(r"^\s*(public|protected|private)\s*:(?!:)")
# Member declarations that declare no data member.
_NOT_DATA = re.compile(r"^\s*(using|typedef|friend|static|template|enum|class|struct|union|static_assert|"
                       r"constexpr|inline\s+static|QUIBS_\w+)\b")


@dataclass(frozen=True)
class Finding:
    path: str
    line: int
    name: str
    kind: str  # "old", "function", "member"

    def __str__(self):
        rule = {"old": "members are named `name_`",
                "function": "a function's name never ends in `_`",
                "member": "a private data member's name ends in `_`"}[self.kind]
        return f"{self.path}:{self.line}: `{self.name}`: {rule}"


def blank_non_code(text: str) -> str:
    """The text with comments and literals blanked, lines and columns kept."""
    return _NOT_CODE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def old_members(path: str, code: str) -> list[Finding]:
    return [Finding(path, number, m.group(0), "old")
            for number, line in enumerate(code.splitlines(), 1) for m in _OLD_MEMBER.finditer(line)]


def functions_named_like_members(path: str, code: str) -> list[Finding]:
    findings = []
    for m in _FUNCTION_NAME.finditer(code):
        before, name = m.group("before"), m.group("name")
        if before in _NOT_A_TYPE or name[:-1] in CXX_KEYWORDS:
            continue
        # `co_await\n refresh_()` reads as a declaration to the pattern: a
        # declaration's type ends a line only before a qualified name.
        line_start = code.rfind("\n", 0, m.start("name")) + 1
        if not code[line_start:m.start("name")].strip() and not m.group("scope") and before.isidentifier():
            continue
        findings.append(Finding(path, code.count("\n", 0, m.start("name")) + 1, name, "function"))
    return findings


def _matching(code: str, i: int, open_: str, close: str) -> int:
    """The index just past the bracket that closes the one at i."""
    depth = 0
    for j in range(i, len(code)):
        if code[j] == open_:
            depth += 1
        elif code[j] == close:
            depth -= 1
            if depth == 0:
                return j + 1
    return len(code)


def _declared_name(declaration: str) -> str | None:
    """The data member a member declaration declares, or None for anything else."""
    declarator = re.split(r"=|\{", declaration, maxsplit=1)[0]
    declarator = re.sub(r"\[[^\]]*\]", " ", declarator)  # attributes and array bounds
    depth = 0
    for c in declarator:
        depth += {"<": 1, ">": -1}.get(c, 0)
        if c == "(" and depth <= 0:
            return None  # a function, a constructor or a macro
    if "operator" in declarator or ":" in declarator.replace("::", ""):
        return None  # an operator, a bit-field
    names = re.findall(r"[A-Za-z_]\w*", declarator)
    if len(names) < 2 or names[-1] in CXX_KEYWORDS:
        return None
    return names[-1]


def _class_members(path: str, code: str, body_start: int, body_end: int, access: str) -> list[Finding]:
    findings = []
    i, start = body_start, body_start
    while i < body_end:
        c = code[i]
        if c == "{" or c == "(":
            i = _matching(code, i, c, "}" if c == "{" else ")")
            # A brace block after a declarator's `)` (a body) ends the declaration.
            if c == "{" and re.search(r"\)[\w\s&]*(?:->[^{;]*)?$", code[start:i - 1].split("{")[0]):
                start = i
            continue
        if c == ":" and _ACCESS.match(code[start:i + 1].lstrip("\n ") or "x"):
            access = _ACCESS.match(code[start:i + 1].lstrip("\n ")).group(1)
            start = i + 1
        elif c == ";":
            declaration = code[start:i]
            name = _declared_name(declaration)
            if (access == "private" and name and not _NOT_DATA.match(declaration) and not name.endswith("_")
                    and not name.startswith("_")
                    and not re.fullmatch(r"k[A-Z]\w*", name)):
                line = code.count("\n", 0, start + len(declaration) - len(declaration.lstrip())) + 1
                findings.append(Finding(path, line, name, "member"))
            start = i + 1
        i += 1
    return findings


def members_named_like_functions(path: str, code: str) -> list[Finding]:
    findings = []
    for m in re.finditer(r"\{", code):
        head = code[code.rfind("\n", 0, max(0, m.start() - 200)) + 1:m.start()]
        head = re.split(r"[;}]", head)[-1]
        match = _CLASS_HEAD.search(head)
        if not match or re.search(r"\benum\s+(class|struct)\b", head):
            continue
        end = _matching(code, m.start(), "{", "}")
        access = "private" if match.group(1) == "class" else "public"
        findings += _class_members(path, code, m.start() + 1, end - 1, access)
    return findings


def check_file(path: str, text: str) -> list[Finding]:
    code = blank_non_code(text)
    code = re.sub(r"^\s*#.*(?:\\\n.*)*", lambda m: re.sub(r"[^\n]", " ", m.group(0)), code, flags=re.M)
    found = old_members(path, code) + functions_named_like_members(path, code) + members_named_like_functions(path, code)
    return sorted(set(found), key=lambda f: (f.line, f.name))


def cpp_files(root: Path = ROOT) -> list[str]:
    return subprocess.run(["git", "ls-files", "*.h", "*.cpp"], cwd=root, check=True, capture_output=True,
                          text=True).stdout.split()


def check(files: list[str], root: Path = ROOT) -> list[Finding]:
    return [f for path in files for f in check_file(path, (root / path).read_text(encoding="utf-8"))]


def main(argv: list[str]) -> int:
    findings = check(argv or cpp_files())
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
