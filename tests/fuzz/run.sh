#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (CMake preset fuzz, in build/fuzz), replays each
# target's kept inputs (tests/fuzz/regress/TARGET) in full, then fuzzes it for
# KETTORA_FUZZ_SECONDS seconds (60 unless set) from a copy of its generated seeds
# (tests/fuzz/corpus/TARGET) and its kept inputs. Usage: run.sh [TARGET...] (both unless
# named). Every run takes a fresh random seed and prints it; KETTORA_FUZZ_SEED=N takes N
# instead, which replays a run: with the same seed and the same starting corpus a target tries
# the same inputs in the same order. CTest runs it as the test "fuzz" (label fuzz). Exits 77,
# CTest's skip status, and says so when clang or its libFuzzer runtime is missing; exits 1
# when a target finds a crash, a broken rule, a leak or a hang, whose input is kept under
# build/fuzz/runs/TARGET/artifacts.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$top"

seconds=${KETTORA_FUZZ_SECONDS:-60}
targets=(fuzz_preset fuzz_indicator)
if [ $# -gt 0 ]; then targets=("$@"); fi

# libFuzzer reads 0 as "pick a seed yourself", and the seed it picks would not be the one
# printed here.
if [ -n "${KETTORA_FUZZ_SEED:-}" ]; then
  seed=$KETTORA_FUZZ_SEED
  if ! [[ "$seed" =~ ^[0-9]{1,10}$ ]] || [ "$seed" -lt 1 ] || [ "$seed" -gt 4294967295 ]; then
    echo "fuzz: KETTORA_FUZZ_SEED must be a whole number from 1 to 4294967295, not '$seed'"
    exit 2
  fi
else
  seed=$(($(od -An -N4 -tu4 /dev/urandom) % 4294967295 + 1))
fi
# A seed replays a run only where nothing else changes from start to start: Qt's hashes take
# a random seed of their own, and addresses move, and Qt files some objects by address; either
# changes the paths a target takes and so which inputs the fuzzer keeps. So the targets run
# with a fixed hash seed and, where setarch may, without address randomisation (and libFuzzer
# does not reread its corpus folder by the clock, -reload=0 below).
export QT_HASH_SEED=0
fixed=()
if setarch "$(uname -m)" -R true 2>/dev/null; then fixed=(setarch "$(uname -m)" -R); fi
# A small quarantine keeps the sanitizer from touching fresh memory on every input.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
limits=(-timeout=25 -rss_limit_mb=2048)

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; fuzzing skipped"
  exit 77
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
  echo "fuzz: clang's libFuzzer runtime (libclang-rt-14-dev) is missing; fuzzing skipped"
  exit 77
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

passed=0
failed=0
for target in "${targets[@]}"; do
  work=build/fuzz/runs/$target
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  cp tests/fuzz/corpus/"$target"/* "$work/corpus/"
  log=$work/log.txt
  shopt -s nullglob
  kept=(tests/fuzz/regress/"$target"/*)
  shopt -u nullglob
  corpora=("$work/corpus")
  echo "fuzz: $target: seed $seed (KETTORA_FUZZ_SEED=$seed tests/fuzz/run.sh $target replays it)"
  rc=0
  if [ "${#kept[@]}" -gt 0 ]; then
    corpora+=(tests/fuzz/regress/"$target")
    # Each kept input whole first: the scripts the fuzzer writes are cut to its length
    # limit below, and a finding longer than that would otherwise never run as it was found.
    echo "fuzz: $target: replaying ${#kept[@]} kept inputs"
    "${fixed[@]}" build/fuzz/tests/fuzz/"$target" "${limits[@]}" \
      -artifact_prefix="$work/artifacts/" "${kept[@]}" >"$work/replay.txt" 2>&1 || rc=$?
    if [ "$rc" -ne 0 ]; then
      failed=$((failed + 1))
      echo "fuzz: $target FAILED on a kept input (exit $rc); end of $work/replay.txt:"
      tail -n 60 "$work/replay.txt"
      continue
    fi
  fi
  echo "fuzz: running $target for ${seconds}s"
  # The display's scripts stay short, half a dozen steps, each composing at least once, so
  # that an input costs little and the dictionary's extreme values are tried often.
  options=()
  if [ -f "tests/fuzz/$target.dict" ]; then options+=(-dict="tests/fuzz/$target.dict"); fi
  if [ "$target" = fuzz_indicator ]; then options+=(-max_len=32); fi
  "${fixed[@]}" build/fuzz/tests/fuzz/"$target" -max_total_time="$seconds" "${limits[@]}" \
    -seed="$seed" -reload=0 "${options[@]}" -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "${corpora[@]}" >"$log" 2>&1 || rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  if [ "$rc" -eq 0 ]; then
    passed=$((passed + 1))
    echo "fuzz: $target: ${runs:-?} inputs in ${seconds}s (${rate:-?} per second), nothing found"
  else
    failed=$((failed + 1))
    echo "fuzz: $target FAILED (exit $rc); end of $log:"
    tail -n 60 "$log"
    echo "fuzz: the input is kept in $work/artifacts/:"
    ls "$work/artifacts"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
