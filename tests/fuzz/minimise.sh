#!/usr/bin/env bash
# Folds what the last runs of tests/fuzz/run.sh reached (build/fuzz/runs/TARGET/corpus) into
# the kept corpus (tests/fuzz/regress/TARGET): libFuzzer's merge keeps a small set of inputs
# that reach every branch the generated seeds and the kept findings do not. Branches only,
# not how often each runs: that keeps tens of inputs rather than many hundreds, and a run
# that starts from them soon finds the counts again. They take the names libFuzzer gives
# them (the SHA-1 of their bytes) and replace the ones kept before; the findings, named
# found-*, stay as they are. Usage: minimise.sh [TARGET...] (both unless named), after
# run.sh has built and run them.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$top"

targets=(fuzz_preset fuzz_indicator)
if [ $# -gt 0 ]; then targets=("$@"); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shopt -s nullglob

for target in "${targets[@]}"; do
  regress=tests/fuzz/regress/$target
  mkdir -p "$regress" "$work/$target/had" "$work/$target/reached"
  # What the merge starts from counts as reached already; only inputs that add to it are
  # written there, under their SHA-1.
  cp tests/fuzz/corpus/"$target"/* "$work/$target/had/"
  found=("$regress"/found-*)
  if [ "${#found[@]}" -gt 0 ]; then cp "${found[@]}" "$work/$target/had/"; fi
  for f in "$regress"/*; do
    [[ "$(basename "$f")" == found-* ]] || cp "$f" "$work/$target/reached/"
  done
  if [ -d build/fuzz/runs/"$target"/corpus ]; then
    cp build/fuzz/runs/"$target"/corpus/* "$work/$target/reached/"
  fi
  names() { find "$work/$target/had" -type f -printf '%f\n' | sort; }
  names >"$work/$target/before.txt"
  ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16} \
    build/fuzz/tests/fuzz/"$target" -set_cover_merge=1 -use_counters=0 -timeout=25 \
    -rss_limit_mb=2048 "$work/$target/had" "$work/$target/reached" >"$work/$target/merge.txt" 2>&1 || {
    echo "minimise: $target: the merge failed; end of its output:"
    tail -n 30 "$work/$target/merge.txt"
    exit 1
  }
  for f in "$regress"/*; do
    [[ "$(basename "$f")" == found-* ]] || rm "$f"
  done
  kept=0
  for name in $(names | comm -13 "$work/$target/before.txt" -); do
    cp "$work/$target/had/$name" "$regress/"
    kept=$((kept + 1))
  done
  echo "minimise: $target: $kept inputs kept beside the seeds and ${#found[@]} findings"
done
