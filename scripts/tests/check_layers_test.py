#!/usr/bin/env python3
"""Tests of check_layers.py over small source trees written to a temp folder.

CLEAN is a tree with one example of every allowed include and link; each
rejection case adds or replaces a single file of it and expects exactly the
one problem that file causes.
"""
import contextlib
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

SCRIPTS = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(SCRIPTS))
sys.dont_write_bytecode = True  # CTest runs this in the source tree
import check_layers  # noqa: E402

HELPERS_CMAKE = """
function(quibs_add_test_dirs prefix tests_dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${prefix}_tests ${prefix}_test.cpp)
  target_link_libraries(${prefix}_tests PRIVATE ${ARG_LIBS} GTest::gtest)
  gtest_discover_tests(${prefix}_tests)
endfunction()
"""

CLEAN = {
    "CMakeLists.txt": "add_subdirectory(engine)\nadd_subdirectory(toolkit)\n",
    "cmake/Build.cmake": HELPERS_CMAKE,
    "engine/CMakeLists.txt": """
        add_library(quibs_engine SHARED net/curl_transfer.cpp)
        target_link_libraries(quibs_engine PUBLIC Threads::Threads PRIVATE CURL::libcurl ${CMAKE_DL_LIBS})
        # target_link_libraries(quibs_engine PRIVATE quibs_app) is only a comment
        quibs_add_test_dirs(engine ${CMAKE_CURRENT_SOURCE_DIR}/tests LIBS quibs_engine)
    """,
    "engine/include/engine/value.h": "#pragma once\n#include <string>\n",
    "engine/net/curl_transfer.h": '#include <curl/curl.h>\n#include "engine/value.h"\n',
    "engine/net/curl_transfer.cpp": """
        #include "curl_transfer.h"
        #include "net/curl_transfer.h"
        #include <sys/socket.h>
        #include <windows.h>
    """,
    "engine/tests/support/temp_dir.h": "#include <filesystem>\n",
    "engine/tests/net/curl_transfer_test.cpp": """
        #include <gtest/gtest.h>
        #include "../../net/curl_transfer.h"
        #include "support/temp_dir.h"
    """,
    "toolkit/CMakeLists.txt": """
        add_library(quibs_toolkit STATIC core/view.cpp)
        target_link_libraries(quibs_toolkit PUBLIC quibs_engine)
        add_library(quibs_toolkit_testing STATIC testing/view_tester.cpp)
        target_link_libraries(quibs_toolkit_testing PUBLIC quibs_toolkit GTest::gtest)
        quibs_add_test_dirs(toolkit tests LIBS quibs_toolkit quibs_toolkit_testing)
    """,
    "toolkit/include/toolkit/core/view.h": """
        #include <memory>
        #include <cstdio>
        #include <stdio.h>
        #include "engine/value.h"
    """,
    "toolkit/include/toolkit/testing/view_tester.h": '#include <gtest/gtest.h>\n#include "toolkit/core/view.h"\n',
    "toolkit/testing/view_tester.cpp": '#include "toolkit/testing/view_tester.h"\n',
    "toolkit/core/view_private.h": "#include <vector>\n",
    # The same name higher up: the including file's folder is searched first.
    "app/view_private.h": "",
    "toolkit/core/view.cpp": '#include "toolkit/core/view.h"\n#include "view_private.h"\n',
    "toolkit/tests/core/view_test.cpp": """
        #include <gtest/gtest.h>
        #include <httplib.h>
        #include "toolkit/testing/view_tester.h"
        #include "../../core/view_private.h"
    """,
    "app/CMakeLists.txt": """
        add_library(quibs_app STATIC feed/feed.cpp)
        target_link_libraries(quibs_app PUBLIC quibs_toolkit quibs_engine)
        quibs_add_test_dirs(app tests LIBS quibs_app quibs_toolkit_testing)
        target_link_libraries(app_e2e_tests PRIVATE quibs_service_core)
    """,
    # The app's house: main.cpp over root/, the features, kit/, services/ and
    # generated/, each including only what is below it; the feed reaches the
    # player through its public header.
    "app/main.cpp": '#include "root/start_app.h"\n',
    "app/root/start_app.h": """
        #include "feed/feed_body.h"
        #include "player/quibs_feed.h"
        #include "kit/glass.h"
        #include "services/rest/api_handler.h"
    """,
    "app/feed/feed.h": '#include <string_view>\n#include "toolkit/core/view.h"\n#include <engine/value.h>\n',
    "app/feed/feed.cpp": '#include "feed.h"\n#include "feed/feed.h"\n#include <cmath>\n',
    "app/feed/feed_body.h": """
        #include "feed.h"
        #include "player/player.h"
        #include "kit/glass.h"
        #include "services/rest/api_handler.h"
        #include "generated/l10n/s.h"
    """,
    "app/player/player.h": '#include "player/quibs_feed.h"\n',
    "app/player/quibs_feed.h": '#include "kit/glass.h"\n#include "../services/session/auth_state.h"\n',
    "app/kit/glass.h": '#include "services/rest/api_handler.h"\n#include "generated/l10n/s.h"\n',
    "app/services/rest/api_handler.h": '#include "services/session/auth_state.h"\n#include "generated/l10n/s.h"\n',
    "app/services/session/auth_state.h": "#include <string>\n",
    "app/generated/l10n/s.h": '#include "intl/locale.h"\n',
    "app/generated/l10n/intl/locale.h": "",
    "app/tests/support/temp_dir.h": "#include <filesystem>\n",
    "app/tests/feed/feed_test.cpp": """
        #include <gmock/gmock.h>
        #include "feed/feed.h"
        #include "player/quibs_feed.h"
        #include "root/start_app.h"
        #include "support/temp_dir.h"
        #include "toolkit/testing/view_tester.h"
    """,
    "app/tests/e2e/e2e_test.cpp": '#include "service/service.h"\n',
    "plugins/CMakeLists.txt": "",
    "plugins/common/CMakeLists.txt": """
        add_library(quibs_plugin_common INTERFACE)
        target_link_libraries(quibs_plugin_common INTERFACE quibs_engine)
    """,
    "plugins/common/channel_plugin.h": '#include "engine/value.h"\n',
    "plugins/secure_storage/CMakeLists.txt": """
        add_library(secure_storage_core STATIC secure_storage_plugin.cpp)
        target_link_libraries(secure_storage_core PUBLIC quibs_engine quibs_plugin_common PkgConfig::LIBSECRET)
        add_library(secure_storage_plugin SHARED entry.cpp)
        target_link_libraries(secure_storage_plugin PRIVATE secure_storage_core)
    """,
    "plugins/secure_storage/secure_storage_plugin.h": '#include "engine/value.h"\n#include "channel_plugin.h"\n',
    "plugins/secure_storage/linux/libsecret_backend.cpp": """
        #include <libsecret/secret.h>
        #include "../secure_storage_plugin.h"
    """,
    "host/linux/CMakeLists.txt": """
        add_library(quibs_host_core STATIC native_plugins.cpp)
        target_link_libraries(quibs_host_core PUBLIC quibs_engine secure_storage_plugin PkgConfig::HOST_GTK)
        add_library(quibs_runner_testing STATIC testing/runner_process.cpp)
    """,
    "host/linux/native_plugins.cpp": """
        #include <gtk/gtk.h>
        #include "secure_storage_plugin.h"
        #include "engine/value.h"
    """,
    "host/linux/testing/runner_process.h": "#include <sys/types.h>\n",
    "testing/service/CMakeLists.txt": """
        add_library(quibs_service_core STATIC service/service.cpp)
        target_link_libraries(quibs_service_core PUBLIC PkgConfig::HTTPLIB)
        add_executable(quibs-service main.cpp)
        target_link_libraries(quibs-service PRIVATE quibs_service_core)
    """,
    "testing/service/service/service.h": "#include <httplib.h>\n#include <unistd.h>\n",
    "bench/CMakeLists.txt": """
        function(quibs_add_benchmark name)
          cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
          add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
          target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
        endfunction()
        quibs_add_benchmark(frame_bench frame_bench.cpp LIBS quibs_toolkit quibs_runner_testing)
    """,
    "bench/frame_bench.cpp": """
        #include <benchmark/benchmark.h>
        #include "../engine/tests/support/temp_dir.h"
        #include "toolkit/core/view.h"
        #include "runner_process.h"
        #include "root/start_app.h"
    """,
    # Outside the components: never read.
    "build/debug/app/generated.cpp": "#include <windows.h>\n",
    "scripts/helper.h": "",
}


@contextlib.contextmanager
def tree(changes=None):
    """CLEAN with changes applied (None as content removes a file), in a temp folder."""
    files = {**CLEAN, **(changes or {})}
    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp)
        for rel, text in files.items():
            if text is None:
                continue
            path = root / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(textwrap.dedent(text).lstrip("\n"))
        yield root


def append(rel, text):
    return {rel: textwrap.dedent(CLEAN[rel]) + textwrap.dedent(text)}


class CleanTreeTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tree() as root:
            self.assertEqual(check_layers.check(root), [])

    def test_command_line_exit_codes(self):
        script = str(SCRIPTS / "check_layers.py")
        with tree() as root:
            ok = subprocess.run([sys.executable, script, str(root)], capture_output=True, text=True)
        self.assertEqual((ok.returncode, ok.stdout), (0, ""))
        with tree({"app/feed/bad.cpp": "#include <windows.h>\n"}) as root:
            bad = subprocess.run([sys.executable, script, str(root)], capture_output=True, text=True)
        self.assertEqual(bad.returncode, 1)
        self.assertIn("app/feed/bad.cpp:1:", bad.stdout)


class TreeTestCase(unittest.TestCase):
    def assertSingleProblem(self, changes, where, *words):
        with tree(changes) as root:
            problems = check_layers.check(root)
        self.assertEqual(len(problems), 1, problems)
        self.assertTrue(problems[0].startswith(where + ":"), problems[0])
        for word in words:
            self.assertIn(word, problems[0])

    def assertEachIncludeRejected(self, cases):
        """cases: (file, include line, what it reaches); each file alone is one problem at its line 1."""
        for rel, line, reached in cases:
            with self.subTest(rel=rel, line=line):
                self.assertSingleProblem({rel: line + "\n"}, rel + ":1", reached)


class RejectionTest(TreeTestCase):
    def test_project_includes_across_layers(self):
        cases = [
            # (file, include line, what it reaches)
            ("engine/paint/canvas.cpp", "#include <toolkit/core/view.h>", "toolkit/include/toolkit/core/view.h"),
            ("engine/paint/canvas.cpp", "#include <app/feed/feed.h>", "app/feed/feed.h"),
            ("engine/paint/canvas.cpp", '#include "../../toolkit/core/view_private.h"', "toolkit/core/view_private.h"),
            ("engine/net/service_client.cpp", '#include "service/service.h"', "testing/service/service/service.h"),
            ("app/feed/fetch.cpp", '#include "../../engine/net/curl_transfer.h"', "engine/net/curl_transfer.h"),
            ("app/feed/fetch.cpp", '#include "net/curl_transfer.h"', "engine/net/curl_transfer.h"),
            ("toolkit/core/fetch.cpp", "#include <net/curl_transfer.h>", "engine/net/curl_transfer.h"),
            ("toolkit/core/feed_view.cpp", '#include "../../app/feed/feed.h"', "app/feed/feed.h"),
            ("toolkit/tests/core/fetch_test.cpp", '#include "../../../engine/net/curl_transfer.h"',
             "engine/net/curl_transfer.h"),
            ("toolkit/core/probe.cpp", '#include "toolkit/testing/view_tester.h"',
             "toolkit/include/toolkit/testing/view_tester.h"),
            ("app/feed/feed_cache.cpp", '#include "../tests/support/temp_dir.h"', "app/tests/support/temp_dir.h"),
            ("app/feed/feed_view.cpp", '#include "toolkit/testing/view_tester.h"',
             "toolkit/include/toolkit/testing/view_tester.h"),
            ("app/tests/feed/engine_dir_test.cpp", '#include "../../../engine/tests/support/temp_dir.h"',
             "engine/tests/support/temp_dir.h"),
            ("plugins/other/other.cpp", '#include "../secure_storage/secure_storage_plugin.h"',
             "plugins/secure_storage/secure_storage_plugin.h"),
            ("plugins/secure_storage/view.cpp", '#include "toolkit/core/view.h"', "toolkit/include/toolkit/core/view.h"),
            ("plugins/common/registry.h", '#include "../secure_storage/secure_storage_plugin.h"',
             "plugins/secure_storage/secure_storage_plugin.h"),
            ("host/linux/feed.cpp", "#include <feed/feed.h>", "app/feed/feed.h"),
            ("app/feed/helper.cpp", '#include "../../scripts/helper.h"', "scripts/helper.h"),
        ]
        self.assertEachIncludeRejected(cases)

    def test_system_headers_off_the_list_in_toolkit_and_app(self):
        headers = ["<windows.h>", "<gtk/gtk.h>", "<sys/stat.h>", "<curl/curl.h>", "<unistd.h>",
                   "<pthread.h>", "<nlohmann/json.hpp>", '"windows.h"', '"../../../../usr/include/stdio.h"']
        for rel in ("toolkit/core/os.cpp", "toolkit/tests/core/os_test.cpp",
                    "app/feed/os.cpp", "app/tests/feed/os_test.cpp"):
            for header in headers:
                with self.subTest(rel=rel, header=header):
                    self.assertSingleProblem({rel: f"#include {header}\n"}, rel + ":1", "system header")

    def test_test_headers_outside_tests(self):
        for rel in ("toolkit/core/check.cpp", "app/feed/check.cpp"):
            for header in ("<gtest/gtest.h>", "<gmock/gmock.h>", "<httplib.h>"):
                with self.subTest(rel=rel, header=header):
                    self.assertSingleProblem({rel: f"#include {header}\n"}, rel + ":1", header)

    def test_link_edges_upward_and_sideways(self):
        other_plugin = {"plugins/other/CMakeLists.txt": "add_library(other_core STATIC other.cpp)\n"}
        cases = [
            # (changes, CMakeLists and line, linking target, linked target)
            (append("engine/CMakeLists.txt", "target_link_libraries(quibs_engine PRIVATE quibs_toolkit)\n"),
             "engine/CMakeLists.txt:5", "quibs_engine", "quibs_toolkit"),
            (append("engine/CMakeLists.txt", "target_link_libraries(quibs_engine\n  PUBLIC Threads::Threads\n"
                                             "  PRIVATE \"quibs_app\")\n"),
             "engine/CMakeLists.txt:5", "quibs_engine", "quibs_app"),
            (append("engine/CMakeLists.txt", "quibs_add_test_dirs(engine_ui tests LIBS quibs_engine quibs_app)\n"),
             "engine/CMakeLists.txt:5", "engine_ui", "quibs_app"),
            (append("toolkit/CMakeLists.txt", "target_link_libraries(quibs_toolkit PRIVATE quibs_app)\n"),
             "toolkit/CMakeLists.txt:6", "quibs_toolkit", "quibs_app"),
            (append("app/CMakeLists.txt", "target_link_libraries(quibs_app PRIVATE quibs_service_core)\n"),
             "app/CMakeLists.txt:5", "quibs_app", "quibs_service_core"),
            (append("plugins/secure_storage/CMakeLists.txt",
                    "target_link_libraries(secure_storage_core PRIVATE quibs_toolkit)\n"),
             "plugins/secure_storage/CMakeLists.txt:5", "secure_storage_core", "quibs_toolkit"),
            ({**other_plugin, **append("plugins/secure_storage/CMakeLists.txt",
                                       "target_link_libraries(secure_storage_core PRIVATE other_core)\n")},
             "plugins/secure_storage/CMakeLists.txt:5", "secure_storage_core", "other_core"),
            (append("plugins/common/CMakeLists.txt",
                    "target_link_libraries(quibs_plugin_common INTERFACE secure_storage_core)\n"),
             "plugins/common/CMakeLists.txt:3", "quibs_plugin_common", "secure_storage_core"),
            (append("host/linux/CMakeLists.txt", "target_link_libraries(quibs_host_core PRIVATE quibs_app)\n"),
             "host/linux/CMakeLists.txt:4", "quibs_host_core", "quibs_app"),
            (append("testing/service/CMakeLists.txt",
                    "target_link_libraries(quibs_service_core PRIVATE quibs_toolkit)\n"),
             "testing/service/CMakeLists.txt:5", "quibs_service_core", "quibs_toolkit"),
            (append("engine/CMakeLists.txt", "function(engine_add_tool name)\n"
                                             "  cmake_parse_arguments(ARG \"\" \"\" \"DEPS\" ${ARGN})\n"
                                             "  target_link_libraries(${name} PRIVATE ${ARG_DEPS})\n"
                                             "endfunction()\n"
                                             "engine_add_tool(dump_tool DEPS quibs_engine quibs_toolkit)\n"),
             "engine/CMakeLists.txt:9", "dump_tool", "quibs_toolkit"),
        ]
        for changes, where, source, linked in cases:
            with self.subTest(where=where, linked=linked):
                self.assertSingleProblem(changes, where, source, linked)


class AppHouseTest(TreeTestCase):
    """The app's inner layers: main.cpp, root/, features, kit/, services/, generated/."""

    def test_upward_and_sideways_includes(self):
        cases = [
            # (file, include line, what it reaches)
            ("app/kit/banner.cpp", '#include "feed/feed_body.h"', "app/feed/feed_body.h"),
            ("app/kit/banner.cpp", '#include "feed/feed.h"', "app/feed/feed.h"),
            ("app/kit/banner.cpp", '#include "root/start_app.h"', "app/root/start_app.h"),
            ("app/services/rest/upload.cpp", '#include "kit/glass.h"', "app/kit/glass.h"),
            ("app/services/rest/upload.cpp", '#include "player/player.h"', "app/player/player.h"),
            ("app/services/session/token.cpp", '#include "../../root/start_app.h"', "app/root/start_app.h"),
            ("app/generated/l10n/s.cpp", '#include "services/rest/api_handler.h"', "app/services/rest/api_handler.h"),
            ("app/generated/l10n/s.cpp", '#include "kit/glass.h"', "app/kit/glass.h"),
            ("app/feed/tag_feed.cpp", '#include "root/start_app.h"', "app/root/start_app.h"),
            ("app/feed/tag_feed.cpp", '#include "player/quibs_feed.h"', "app/player/quibs_feed.h"),
            ("app/feed/tag_feed.cpp", '#include "../player/quibs_feed.h"', "app/player/quibs_feed.h"),
            ("app/player/now_playing.cpp", '#include "feed/feed_body.h"', "app/feed/feed_body.h"),
            ("app/root/shell.cpp", '#include "../main.cpp"', "app/main.cpp"),
        ]
        self.assertEachIncludeRejected(cases)

    def test_an_injected_upward_include_is_reported_at_its_line(self):
        self.assertSingleProblem(append("app/kit/glass.h", '#include "feed/feed_body.h"\n'), "app/kit/glass.h:3",
                                 "app/kit may not include", "app/feed/feed_body.h")
        self.assertSingleProblem(append("app/player/quibs_feed.h", '#include "feed/feed_body.h"\n'),
                                 "app/player/quibs_feed.h:3", "app/player may not include",
                                 "through app/feed/feed.h")

    def test_feature_loops_name_each_include_of_the_loop(self):
        # CLEAN's feed uses the player (app/feed/feed_body.h:2); each case closes a loop back to it.
        feed_to_player = '  app/feed/feed_body.h:2: app/feed includes "player/player.h": it is app/player/player.h'
        cases = [
            # (name, changes, the loop's features, its includes after the feed's)
            ("two features", {"app/player/feed_link.cpp": '#include <vector>\n#include "feed/feed.h"\n'},
             "app/feed, app/player",
             ['  app/player/feed_link.cpp:2: app/player includes "feed/feed.h": it is app/feed/feed.h']),
            ("three features", {"app/player/search_row.cpp": '#include "search/search.h"\n',
                                "app/search/search.h": '#include "search/search_api.h"\n',
                                "app/search/search_api.h": '#include "feed/feed.h"\n'},
             "app/feed, app/player, app/search",
             ['  app/player/search_row.cpp:1: app/player includes "search/search.h": it is app/search/search.h',
              '  app/search/search_api.h:1: app/search includes "feed/feed.h": it is app/feed/feed.h']),
        ]
        for name, changes, features, rest in cases:
            with self.subTest(name):
                with tree(changes) as root:
                    problems = check_layers.check(root)
                self.assertEqual(len(problems), 1, problems)
                lines = problems[0].splitlines()
                self.assertTrue(lines[0].startswith(f"app/feed/feed_body.h:2: the features {features} use each "
                                                    "other in a loop"), lines[0])
                self.assertEqual(lines[1:], [feed_to_player] + rest)

    def test_uses_without_a_loop_pass(self):
        cases = [
            # (name, changes): every feature here is used one way only.
            ("one way", {"app/search/search_body.cpp": '#include "player/player.h"\n#include "feed/feed.h"\n'}),
            # The feed reaches the player twice, directly and through search: no loop.
            ("diamond", {"app/search/search.h": '#include "player/player.h"\n',
                         "app/feed/search_link.cpp": '#include "search/search.h"\n'}),
        ]
        for name, changes in cases:
            with self.subTest(name):
                with tree(changes) as root:
                    self.assertEqual(check_layers.check(root), [])

    def test_each_loop_is_one_problem(self):
        changes = {"app/player/feed_link.cpp": '#include "feed/feed.h"\n',
                   "app/search/search.h": '#include "stations/stations.h"\n',
                   "app/stations/stations.h": '#include "search/search.h"\n'}
        with tree(changes) as root:
            problems = check_layers.check(root)
        self.assertEqual([p.splitlines()[0].split(": the features ")[1].split(" use ")[0] for p in problems],
                         ["app/feed, app/player", "app/search, app/stations"])

    def test_units(self):
        cases = {
            "app/main.cpp": ("main", ""),
            "app/root/router.cpp": ("root", ""),
            "app/feed/feed_body.cpp": ("feature", "feed"),
            "app/notifications/notification_badge.h": ("feature", "notifications"),
            "app/kit/buttons/primary.h": ("kit", ""),
            "app/services/session/auth_state.h": ("services", ""),
            "app/generated/l10n/intl/locale.h": ("generated", ""),
        }
        for rel, (layer, feature) in cases.items():
            with self.subTest(rel=rel):
                self.assertEqual(check_layers.app_unit_of(check_layers.PurePosixPath(rel)),
                                 check_layers.AppUnit(layer, feature))
        for rel in ("app/tests/feed/feed_body_test.cpp", "app/tests/support/screen_test.h", "toolkit/core/view.cpp",
                    "bench/home_feed_bench.cpp"):
            with self.subTest(rel=rel):
                self.assertIsNone(check_layers.app_unit_of(check_layers.PurePosixPath(rel)))


class AreaTest(unittest.TestCase):
    def test_parts(self):
        cases = {
            "engine/include/engine/value.h": ("engine", "public"),
            "engine/net/linux/curl.cpp": ("engine", "private"),
            "engine/tests/support/temp_dir.h": ("engine", "tests"),
            "toolkit/include/toolkit/core/view.h": ("toolkit", "public"),
            "toolkit/include/toolkit/testing/view_tester.h": ("toolkit", "support"),
            "toolkit/testing/view_tester.cpp": ("toolkit", "support"),
            "toolkit/layout/sheet_layout.h": ("toolkit", "private"),
            "app/feed/home.cpp": ("app", "public"),
            "app/tests/e2e/e2e_fixture.h": ("app", "tests"),
            "plugins/secure_storage/linux/backend.cpp": ("plugins/secure_storage", "public"),
            "host/linux/testing/runner_process.h": ("host/linux", "support"),
            "host/linux/main.cpp": ("host/linux", "private"),
            "testing/service/seed/seeder.cpp": ("testing/service", "support"),
            "testing/service/tests/seed_test.cpp": ("testing/service", "tests"),
            "bench/raster_bench.cpp": ("bench", "private"),
        }
        for rel, (component, part) in cases.items():
            with self.subTest(rel=rel):
                self.assertEqual(check_layers.area_of(check_layers.PurePosixPath(rel)),
                                 check_layers.Area(component, part))

    def test_files_outside_components(self):
        for rel in ("scripts/helper.h", "plugins/CMakeLists.txt", "docs/notes.md", "build/x/app/a.cpp"):
            with self.subTest(rel=rel):
                self.assertIsNone(check_layers.area_of(check_layers.PurePosixPath(rel)))


if __name__ == "__main__":
    unittest.main()
