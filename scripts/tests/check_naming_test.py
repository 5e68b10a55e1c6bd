#!/usr/bin/env python3
"""Tests of check_naming.py over small sources.

FIXTURE is a view state as the app writes one, with one departure of each kind
the checker finds; CASES hold single lines that pass or fail.
"""
import sys
import textwrap
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
sys.dont_write_bytecode = True  # CTest runs this in the source tree
import check_naming  # noqa: E402

FIXTURE = textwrap.dedent("""\
    template <class T>
    struct LoadView : StatelessView {
      Future<T> future;
      Key key;
    };

    class FeedState : public ViewState<Feed> {
     public:
      void initState() override { refresh_(); }
      Options options;

     protected:
      int shown = 0;

     private:
      // A comment naming _busy and refresh_() is not code.
      FeedApi api_() const { return FeedApi(read<ApiHandler>(context())); }
      Future<void> refresh_();
      std::function<void()> onTap_;
      bool ready() const { return onTap_ && onTap_(); }
      std::vector<Value> items;
      static constexpr int kLimit = 20;
      static int count;
      bool busy_ = false;
      Value _quib;
    };

    Future<void> FeedState::refresh_() {
      co_await
          reload_(api_());
      items = {};
    }
""")


def found(code, path="app/feed/feed_body.cpp"):
    return [(f.line, f.name, f.kind) for f in check_naming.check_file(path, code)]


class FixtureTest(unittest.TestCase):
    def test_each_departure_is_named_once_by_line(self):
        self.assertEqual(found(FIXTURE), [
            (17, "api_", "function"),
            (18, "refresh_", "function"),
            (21, "items", "member"),
            (25, "_quib", "old"),
            (28, "refresh_", "function"),
        ])

    def test_a_finding_names_file_line_and_rule(self):
        finding = check_naming.check_file("a.cpp", "class A {\n  int b;\n};\n")[0]
        self.assertEqual(str(finding), "a.cpp:2: `b`: a private data member's name ends in `_`")


class LineTest(unittest.TestCase):
    CASES = [
        # (code, findings' names)
        ("void reload_();", ["reload_"]),
        ("static double width_(BuildContext& c) {", ["width_"]),
        ("const Value& value_() const;", ["value_"]),
        ("std::vector<int> ordered_() const {", ["ordered_"]),
        ("bool UpdateController::check_(bool force) {", ["check_"]),
        ("std::string delete_() const;", []),  # `delete` spelt as a name
        ("if (ready && onTap_(event)) return;", []),  # a callable member, called
        ("return api_().load();", []),
        ("x = a * b_(c);", []),
        ("Foo::Foo() : items_(3), busy_(false) {}", []),
        ("struct Options { int width; };", []),
        ("class A { int width_; };", []),
        ("class A { Key key() const; int n_ = 0; };", []),
        ("class A { int count : 3; };", []),  # a bit-field
        ("class A { enum class Mode { on, off }; Mode mode; };", ["mode"]),
        ("class A { void f() { int local = 0; } int kept_; };", []),
        ("class A { friend class B; using T = int; };", []),
        ("class A { std::function<void(int)> onDone; };", ["onDone"]),
        ("class A { int a_; public: int b; };", []),
        ('auto s = "_text";', []),
        ("::_exit(1);", []),
    ]

    def test_cases(self):
        for code, names in self.CASES:
            with self.subTest(code=code):
                self.assertEqual([name for _, name, _ in found(code)], names)


if __name__ == "__main__":
    unittest.main()
