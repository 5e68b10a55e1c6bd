#!/usr/bin/env python3
"""Tests of check_app_state.py: small sources that must fail or pass, and a
tree written to a temp folder for where it looks."""
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

SCRIPTS = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(SCRIPTS))
sys.dont_write_bytecode = True  # CTest runs this in the source tree
import check_app_state  # noqa: E402

FAILING = {
    "a singleton accessor": """
        class AudioService {
         public:
          static AudioService& instance();
        };
    """,
    "an instance() call": """
        void unfocus() { toolkit::FocusManager::instance().primaryFocus(); }
    """,
    "a function-static service": """
        const std::shared_ptr<Router>& router() {
          static const std::shared_ptr<Router> made = makeRouter();
          static std::shared_ptr<Router> instance = makeRouter();
          return instance;
        }
    """,
    "a static data member": """
        class GlassPerf {
         public:
          static inline engine::Observable<bool> lite{false};
        };
    """,
    "a mutable object at namespace scope": """
        namespace quibs {
        namespace {
        std::map<std::string, std::int64_t> avatarVersions;
        }  // namespace
        }  // namespace quibs
    """,
    "a namespace-scope object with an initializer": """
        namespace quibs {
        AudioService audio = AudioService(nullptr);
        }
    """,
}

PASSING = {
    "constants": """
        namespace quibs {
        constexpr int kLimit = 4;
        const std::string kName = "quibs";
        inline constexpr engine::Duration kLength = std::chrono::seconds(95);
        const NavigatorKey& shellNavigatorKey() {
          static const NavigatorKey key;
          return key;
        }
        struct Setting {
          static constexpr const char* kKey = "glass_lite";
          static inline const std::vector<double> speeds{0.5, 1.0};
        };
        }
    """,
    "functions and their declarations": """
        namespace quibs {
        [[nodiscard]] engine::Future<void> startApp(QuibsMobile root = {}, std::shared_ptr<AppServices> s = nullptr);
        std::string signInBotLink();
        class AppConfig {
         public:
          static std::string termsUrl();
          AppConfig() = default;
          ~AppConfig() = default;
        };
        Downloader::Downloader(Update update, Transport t) : update(std::move(update)), transport_{t} {}
        Downloader::~Downloader() = default;
        }
    """,
    "members and locals": """
        class AudioService {
         public:
          std::int64_t generation = 0;
         private:
          std::vector<int> stack_;
        };
        int count(const std::vector<int>& items) {
          int total = 0;
          static_assert(sizeof(int) == 4);
          for (int item : items) total += static_cast<int>(item);
          return total;
        }
    """,
    "statics in comments and text": """
        // static AudioService& instance(); was the old way.
        std::string text() { return "static Foo foo; Foo::instance()"; }
    """,
    "a kept object that says why": """
        engine::WorkerThread& worker() {
          // process-wide: a worker thread of the engine, holding no state of the app.
          static engine::WorkerThread thread;
          return thread;
        }
    """,
}


class Findings(unittest.TestCase):
    def test_each_failing_source_is_found(self):
        for name, source in FAILING.items():
            with self.subTest(name):
                self.assertTrue(check_app_state.findings_in(textwrap.dedent(source)), name)

    def test_the_function_static_constant_beside_the_service_passes(self):
        found = check_app_state.findings_in(textwrap.dedent(FAILING["a function-static service"]))
        self.assertEqual([line for line, _ in found], [4])

    def test_each_passing_source_passes(self):
        for name, source in PASSING.items():
            with self.subTest(name):
                self.assertEqual(check_app_state.findings_in(textwrap.dedent(source)), [], name)


class Tree(unittest.TestCase):
    def test_only_the_apps_own_code_is_checked(self):
        singleton = "struct Focus { static Focus& instance(); };\n"
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            for rel in ("toolkit/focus/focus_manager.h", "engine/store/preferences.h", "app/tests/support/fake.h",
                        "app/kit/focus.h"):
                (root / rel).parent.mkdir(parents=True, exist_ok=True)
                (root / rel).write_text(singleton)
            self.assertEqual([rel for rel, _ in check_app_state.sources(root)], ["app/kit/focus.h"])
            self.assertEqual(check_app_state.main(["check_app_state.py", str(root)]), 1)
            (root / "app/kit/focus.h").write_text("struct Focus { Focus& of(); };\n")
            self.assertEqual(check_app_state.main(["check_app_state.py", str(root)]), 0)

    def test_a_kept_object_says_why_only_in_the_listed_files(self):
        kept = textwrap.dedent(PASSING["a kept object that says why"])
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            for rel in ("app/kit/glass_perf.cpp", "app/services/utils/file_bytes.cpp"):
                (root / rel).parent.mkdir(parents=True, exist_ok=True)
                (root / rel).write_text(kept)
            self.assertEqual(check_app_state.main(["check_app_state.py", str(root)]), 1)
            (root / "app/kit/glass_perf.cpp").unlink()
            self.assertEqual(check_app_state.main(["check_app_state.py", str(root)]), 0)


if __name__ == "__main__":
    unittest.main()
