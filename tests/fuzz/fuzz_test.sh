#!/usr/bin/env bash
# Builds the parse-and-trace fuzzer with clang's libFuzzer under AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer, seeds its corpus with the bundled tasks and the
# programs in corpus/ (the Pascal reader's later statements and types, and what it refuses;
# programs that read; the C++ reader's programs with their functions and refusals, a Python
# program; grids in the three languages), runs it for a bounded time: any crash, hang, leak or
# undefined behaviour fails the test.
#   fuzz_test.sh SOURCE-DIR WORK-DIR [SECONDS]
set -euo pipefail
source=$1
work=$2
seconds=${3:-60}
mkdir -p "$work/corpus" "$work/found"
cp "$source"/resources/tasks/*.pas "$source"/tests/fuzz/corpus/*.pas "$source"/tests/fuzz/corpus/*.cpp "$source"/tests/fuzz/corpus/*.py \
    "$work/corpus/"
engine=$source/engine
clang++-14 -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I "$engine" "$source/tests/fuzz/parse_and_trace_fuzzer.cpp" "$engine"/*/*.cpp \
    -o "$work/parse_and_trace_fuzzer"
cd "$work"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
./parse_and_trace_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -artifact_prefix="$work/found/" -print_final_stats=1 corpus 2>&1 |
    grep -E '^(#[0-9]+ +DONE|Done|stat::number_of_executed_units|stat::peak_rss_mb|==|SUMMARY|.*ERROR)' ||
    true
# libFuzzer exits non-zero on a finding and leaves the input behind; either fails the test.
if [ -n "$(ls -A "$work/found")" ]; then
    echo "the fuzzer found inputs that fail: $(ls "$work/found")"
    exit 1
fi
