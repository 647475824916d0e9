#!/usr/bin/env python3
"""The replay contract's translation to JavaScript: what it carries over and
what it refuses because JavaScript would give it another value than C++.

Usage: replay_contract_js_test.py [CMAKE]   (the cmake program; default: cmake)
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cmake",
                      "replay_contract_js.cmake")
CMAKE = "cmake"


def translate(block, options=()):
    """Runs the generator on a header holding `block`, with `options` (-D settings) before
    the script: (exit code, JavaScript, messages)."""
    with tempfile.TemporaryDirectory() as folder:
        header = os.path.join(folder, "contract.h")
        output = os.path.join(folder, "contract.js")
        with open(header, "w", encoding="utf-8") as out:
            out.write("#pragma once\n\n// js-begin\n" + block + "// js-end\n")
        result = subprocess.run([CMAKE, f"-DINPUT={header}", f"-DOUTPUT={output}", *options,
                                 "-P", SCRIPT],
                                capture_output=True, text=True)
        js = ""
        if os.path.exists(output):
            with open(output, encoding="utf-8") as text:
                js = text.read()
        return result.returncode, js, result.stderr


class Translation(unittest.TestCase):
    def test_declarations_become_constants_with_the_same_values(self):
        block = ("// Comments stay.\n"
                 "inline constexpr int kA = 50'000;  // a digit separator goes\n"
                 "inline constexpr int kB = -(kA - 0x10) * 2 + +1;\n"
                 "inline constexpr int kList[] = {\n    kA, kB + 1,  // kept\n    2147483647};\n"
                 "inline constexpr const char* kText = \"{braces} // and slashes\";\n"
                 "inline constexpr const char *kTexts[] = {\"a;b\", kText, \"\\\"q\\\"\",};\n")
        code, js, messages = translate(block)
        self.assertEqual(code, 0, messages)
        self.assertIn("(function (exports) {\n// Comments stay.\n"
                      "const kA = 50000;  // a digit separator goes\n"
                      "const kB = -(kA - 0x10) * 2 + +1;\n"
                      "const kList = [\n    kA, kB + 1,  // kept\n    2147483647];\n"
                      "const kText = \"{braces} // and slashes\";\n"
                      "const kTexts = [\"a;b\", kText, \"\\\"q\\\"\",];\n", js)
        self.assertIn("  Object.assign(exports, {\n    kA,\n    kB,\n    kList,\n    kText,\n"
                      "    kTexts,\n  });\n", js)


class Naming(unittest.TestCase):
    # (the -D settings, the first line's source, the browser's property of window.obleg)
    CASES = [
        ((), "replay/replay_contract.h", "contract"),
        (("-DSOURCE_NAME=analyzer/writing/summary_table_ids.h", "-DOBJECT=summaryTableIds"),
         "analyzer/writing/summary_table_ids.h", "summaryTableIds"),
    ]

    def test_the_file_names_its_header_and_the_page_gets_the_constants_where_told(self):
        for options, source, name in self.CASES:
            with self.subTest(options=options):
                code, js, messages = translate('inline constexpr const char* kId = "x";\n',
                                               options)
                self.assertEqual(code, 0, messages)
                self.assertTrue(js.startswith(f"// Generated from {source} by "), js)
                self.assertIn(f"((window.obleg = window.obleg || {{}}).{name} = {{}}));\n", js)

    def test_a_property_that_is_not_a_plain_name_is_refused(self):
        for name in ("a.b", "x = 1", "9lives", "a-b"):
            with self.subTest(name=name):
                code, js, messages = translate("inline constexpr int kA = 1;\n",
                                               (f"-DOBJECT={name}",))
                self.assertNotEqual(code, 0)
                self.assertEqual(js, "")
                self.assertIn("is not a plain name", messages)


class Refusals(unittest.TestCase):
    # (the block's declaration, a part of the message)
    CASES = [
        ("inline constexpr int kA = 7 / 2;", "'/' is not taken"),
        ("inline constexpr int kA = 7 % 2;", "'%' is not taken"),
        ("inline constexpr int kA = 1 << 3;", "'<' is not taken"),
        ("inline constexpr int kA = static_cast<int>(2);", "'static_cast' is not an earlier int"),
        ("inline constexpr int kA = int(2);", "'int' is not an earlier int constant"),
        ("inline constexpr int kA = sizeof(int);", "'sizeof' is not an earlier int constant"),
        ("inline constexpr int kA = 010;", "octal literal"),
        ("inline constexpr int kA = 10u;", "without a suffix"),
        ("inline constexpr int kA = 1.5;", "without a suffix"),
        ("inline constexpr int kA = 0xFFFFFFFF;", "does not fit in an int"),
        ("inline constexpr int kA = 2147483648;", "does not fit in an int"),
        ("inline constexpr int kA = 'a';", "''' is not taken"),
        ("inline constexpr int kA = kLater;", "'kLater' is not an earlier int constant"),
        ("inline constexpr int kA = \"a\";", "in a int value"),
        ("inline constexpr int kA[] = {{1}};", "one pair of braces"),
        ("inline constexpr int kA[3] = {1};", "a declaration is inline constexpr"),
        ("inline constexpr int kA = {1};", "braces and commas only in an array"),
        ("inline constexpr unsigned kA = 0 - 1;", "a declaration is inline constexpr"),
        ("inline constexpr double kA = 7;", "a declaration is inline constexpr"),
        ("inline constexpr auto kA = 7;", "a declaration is inline constexpr"),
        ("constexpr int kA = 1;", "only inline constexpr declarations"),
        ("static_assert(1 + 1 == 2);", "only inline constexpr declarations"),
        ("inline constexpr int kA = 1 /* one */;", "'/' is not taken"),
        ("inline constexpr const char* kA = \"a\" \"b\";", "one string literal"),
        ("inline constexpr const char* kA = \"ab\" + 1;", "'+' in a const char * value"),
        ("inline constexpr const char* kA = u8\"a\";", "'u8' is not an earlier const char *"),
        ("inline constexpr const char* kA = \"\\101\";", "'\"' is not taken"),
        ("inline constexpr int kA = 1", "ends inside a declaration"),
    ]

    def test_what_javascript_would_read_otherwise_is_refused_naming_the_line(self):
        for declaration, message in self.CASES:
            with self.subTest(declaration=declaration):
                code, js, messages = translate(f"inline constexpr int kFirst = 1;\n{declaration}\n")
                self.assertNotEqual(code, 0)
                self.assertEqual(js, "")
                self.assertIn("contract.h:5:", messages)
                self.assertIn(message, " ".join(messages.split()))

    def test_a_constant_of_an_array_or_text_is_no_operand(self):
        for block in ("inline constexpr int kList[] = {1};\ninline constexpr int kA = kList + 1;\n",
                      "inline constexpr const char* kT = \"a\";\ninline constexpr int kA = kT + 1;\n"):
            with self.subTest(block=block):
                code, _, messages = translate(block)
                self.assertNotEqual(code, 0)
                self.assertIn("is not an earlier int constant", messages)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        CMAKE = sys.argv.pop(1)
    unittest.main()
