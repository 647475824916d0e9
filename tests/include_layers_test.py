#!/usr/bin/env python3
"""The include-layer check: which includes it lets through and which it reports."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_layers  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "include_layers.py")


class IncludeRules(unittest.TestCase):
    # (including file, included header, allowed)
    CASES = [
        ("analyzer/reading/header.cpp", "analyzer/base/records.h", True),
        ("analyzer/reading/header.cpp", "analyzer/reading/line_reader.h", True),
        ("analyzer/reading/header.h", "analyzer/stats/outcome.h", False),
        ("analyzer/stats/outcome.cpp", "analyzer/reading/header.h", True),
        ("analyzer/writing/page_frame.cpp", "analyzer/run/entry.h", False),
        ("analyzer/writing/replay_writer.cpp", "replay/replay_format.h", True),
        ("analyzer/base/records.h", "analyzer/reading/combat_log.h", False),
        ("analyzer/base/encoding.cpp", "platform/output_file.h", True),
        ("analyzer/run/entry.cpp", "analyzer/writing/run_end.h", True),
        ("analyzer/run/entry.cpp", "player/siege.h", False),
        ("platform/console.cpp", "platform/file_system.h", True),
        ("platform/http/http_download.cpp", "platform/console.h", True),
        ("platform/console.cpp", "replay/replay_format.h", False),
        ("platform/cores.cpp", "analyzer/base/records.h", False),
        ("replay/replay_reader.cpp", "platform/file_system.h", True),
        ("replay/replay_reader.cpp", "analyzer/base/text_functions.h", False),
        ("replay/replay_reader.cpp", "player/siege.h", False),
        ("player/siege.cpp", "replay/replay_format.h", True),
        ("player/siege.cpp", "analyzer/base/combat_log_sink.h", False),
        # platform/http, process and surface stand on platform/ alone, each used by its programs.
        ("platform/cores.cpp", "platform/http/http_download.h", False),
        ("platform/console.cpp", "platform/surface/canvas.h", False),
        ("platform/http/http_download.cpp", "platform/process/child_process.h", False),
        ("platform/surface/window.cpp", "platform/console.h", True),
        ("platform/process/child_process_posix.cpp", "platform/process/search_path.h", True),
        ("analyzer/base/encoding.cpp", "platform/http/http_download.h", False),
        ("player/window_program.cpp", "platform/surface/window.h", True),
        ("player/siege.cpp", "platform/process/child_process.h", False),
        ("launcher/analysis.cpp", "platform/surface/canvas.h", False),
        ("updater/script_start.cpp", "platform/process/child_process.h", True),
        ("updater/updater.cpp", "platform/http/http_download.h", True),
        ("platform/process/windows_platform_check.cpp", "platform/http/http_download.h", True),
        ("platform/process/child_process_posix.cpp", "platform/http/http_download.h", False),
        ("launcher/analysis.cpp", "analyzer/run/entry.h", False),
        ("launcher/analysis.cpp", "player/siege.h", False),
        ("launcher/analysis.cpp", "platform/process/child_process.h", True),
        ("updater/updater.cpp", "analyzer/base/vocabulary.h", False),
        ("updater/updater.cpp", "launcher/base_folder.h", False),
        ("updater/version_number.cpp", "replay/number_scan.h", True),
        ("launcher/analysis.cpp", "replay/number_scan.h", False),
        # Tests may use the shared test support and the report generator, never a higher floor.
        ("analyzer/reading/header_test.cpp", "support/recording_console.h", True),
        ("analyzer/reading/header_test.cpp", "tools/report_generator/generator.h", True),
        ("analyzer/reading/header.cpp", "support/recording_console.h", False),
        ("analyzer/reading/header_test.cpp", "analyzer/writing/page_frame.h", False),
        ("launcher/tests/window_test.cpp", "support/virtual_display.h", True),
        ("launcher/tests/window_test.cpp", "analyzer/run/entry.h", False),
    ]

    def test_each_include_is_judged_by_its_floor(self):
        with tempfile.TemporaryDirectory() as root:
            for source, header, allowed in self.CASES:
                with self.subTest(source=source, header=header):
                    found = include_layers.problems_in(root, source, [f'#include "{header}"'])
                    self.assertEqual(found == [], allowed, found)

    def test_both_include_forms_count_and_outside_headers_belong_to_no_layer(self):
        lines = ["#include <analyzer/run/entry.h>", '// #include "analyzer/run/entry.h"',
                 '  #  include "analyzer/run/entry.h"', "#include<platform/http/http_download.h>",
                 "#include <string>", "#include <FL/Fl.H>", "#include <sys/stat.h>",
                 "#include <gtest/gtest.h>", "#include <SDL2/SDL.h>"]
        found = include_layers.problems_in("/nonexistent", "platform/console.cpp", lines)
        self.assertEqual(found, [
            "platform/console.cpp:1: platform includes analyzer/run/entry.h (analyzer/run)",
            "platform/console.cpp:3: platform includes analyzer/run/entry.h (analyzer/run)",
            "platform/console.cpp:4: platform includes platform/http/http_download.h "
            "(platform/http)"])

    def test_sibling_include_takes_the_siblings_layer(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "analyzer/run"))
            open(os.path.join(root, "analyzer/run/entry.h"), "w").close()
            found = include_layers.problems_in(root, "analyzer/run/main.cpp", ['#include "entry.h"'])
            self.assertEqual(found, [])
            found = include_layers.problems_in(root, "analyzer/base/x.cpp",
                                               ['#include "../run/entry.h"'])
            self.assertEqual(len(found), 1)


class WholeTree(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as out:
                    out.write(text)
            return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)

    def test_a_clean_tree_passes_and_an_upward_include_fails_naming_the_line(self):
        clean = {"analyzer/base/a.h": '#include "platform/b.h"\n', "platform/b.h": ""}
        self.assertEqual(self.run_on(clean).returncode, 0)
        upward = dict(clean)
        upward["analyzer/reading/c.cpp"] = '#include <string>\n#include "analyzer/stats/d.h"\n'
        result = self.run_on(upward)
        self.assertEqual(result.returncode, 1)
        self.assertIn("analyzer/reading/c.cpp:2:", result.stdout)

    def test_a_missing_root_is_an_error_not_a_pass(self):
        result = subprocess.run([sys.executable, SCRIPT, "/nonexistent/root"],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    unittest.main()
