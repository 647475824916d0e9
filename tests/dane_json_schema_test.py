#!/usr/bin/env python3
"""Every dane_*.json the test corpora produce is valid against docs/dane.schema.json.

Runs oblegstat over the golden run's reports (in both report modes), the
generator's hostile names, its example pages and a generated folder, each in a
private temporary folder, then validates each run's JSON file with
python3-jsonschema and checks it against the run's own files: one line per CSV
row, the totals' siege count equal to the sieges listed, and each siege's links
leading to files the run wrote.

Usage: dane_json_schema_test.py BIN_DIR SOURCE_DIR
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

import jsonschema


def run_analyzer(program, root, folder, words):
    os.makedirs(os.path.join(root, "trash"), exist_ok=True)
    result = subprocess.run([program, *words, "nc", folder], cwd=root, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
    if result.returncode != 0:
        raise AssertionError(f"oblegstat {words} {folder} exited {result.returncode}:\n"
                             + result.stdout.decode("latin-1"))


def csv_rows(path):
    with open(path, "rb") as table:
        lines = table.read().split(b"\r\n")
    # The title and header lines, and the empty piece after the last CR LF.
    return len([line for line in lines[2:] if line])


def check_run(validator, folder, name):
    path = os.path.join(folder, f"dane_{name}.json")
    with open(path, "rb") as data:
        raw = data.read()
    document = json.loads(raw.decode("utf-8"))  # strict UTF-8: a bad byte fails here
    errors = sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path))
    if errors:
        raise AssertionError(path + ":\n" + "\n".join(
            f"  {list(e.absolute_path)}: {e.message}" for e in errors[:20]))
    lines = sum(len(siege["gracze"]) for siege in document["oblezenia"])
    rows = csv_rows(os.path.join(folder, f"tabela_{name}.csv"))
    if lines != rows:
        raise AssertionError(f"{path}: {lines} participant lines, the CSV has {rows} rows")
    if document["podsumowanie"]["oblezenia"] != len(document["oblezenia"]):
        raise AssertionError(f"{path}: the totals count other sieges than it lists")
    if document["wojna"] != name:
        raise AssertionError(f"{path}: war {document['wojna']!r}, expected {name!r}")
    for siege in document["oblezenia"]:
        for key in ("link_oblezenia", "link_odtworzenia"):
            target = os.path.join(folder, *map(urllib.parse.unquote, siege[key].split("/")))
            if not os.path.isfile(target):
                raise AssertionError(f"{path}: {siege['plik']!r}: {key} leads to no file")
    return len(document["oblezenia"])


def main():
    bin_dir, source_dir = sys.argv[1], sys.argv[2]
    program = os.path.join(bin_dir, "oblegstat")
    generator = os.path.join(bin_dir, "generate_reports")
    with open(os.path.join(source_dir, "docs", "dane.schema.json"), encoding="utf-8") as schema_file:
        schema = json.load(schema_file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)

    golden = os.path.join(source_dir, "tests", "fixtures", "e2e_reports")
    runs = []  # (root, folder name, option words)
    with tempfile.TemporaryDirectory(prefix="dane_json_") as temp:
        for mode in ("t1", "t2"):
            root = os.path.join(temp, "golden_" + mode)
            shutil.copytree(golden, os.path.join(root, "e2e_reports"))
            runs.append((root, "e2e_reports", [mode, "o1", "o2", "o3"]))
        for kind, name in (("--hostile", "wrogie"), ("--examples", "przyklady")):
            root = os.path.join(temp, name)
            subprocess.run([generator, kind, os.path.join(root, name)], check=True,
                           stdout=subprocess.DEVNULL)
            runs.append((root, name, ["t1", "o1", "o2", "o3"]))
        root = os.path.join(temp, "generated")
        subprocess.run([generator, os.path.join(root, "wojna 1"), "40", "--seed", "7"], check=True,
                       stdout=subprocess.DEVNULL)
        runs.append((root, "wojna 1", ["t1", "o1", "o2", "o3"]))

        sieges = 0
        for root, name, words in runs:
            run_analyzer(program, root, name, words)
            sieges += check_run(validator, os.path.join(root, name), name)
        if sieges == 0:
            raise AssertionError("the corpora gave no siege at all")
    print(f"{len(runs)} files valid, {sieges} sieges")


if __name__ == "__main__":
    main()
