#!/bin/sh
# Writes the replay corpus: generated report folders, normal and large, of
# several seeds, each analysed by oblegstat as the launcher runs it.
# Usage: make_corpus.sh BIN_DIR CORPUS_DIR
set -eu
bin=$1
corpus=$2
rm -rf "$corpus"
mkdir -p "$corpus"
for set in "normal_5 150 --seed 5" "normal_11 100 --seed 11" \
           "large_3 40 --seed 3 --large" "large_9 20 --seed 9 --large"; do
  # shellcheck disable=SC2086
  set -- $set
  name=$1
  shift
  "$bin/generate_reports" "$corpus/$name" "$@"
  (cd "$bin" && ./oblegstat t1 nc o1 o2 o3 "$corpus/$name" > "$corpus/$name.log" 2>&1)
done
