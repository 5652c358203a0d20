#!/usr/bin/env bash
# Swaps each pair of inputs where a check's fields meet its calculation (the
# member pointers of two rows of the check's field table in core/<check>.cpp,
# which the windows and varnock-cli both read through) and runs the core, CLI
# and window tests (not the random walk) on each swap. A swap that no test
# notices is a survivor. Two are expected: the pairs that enter the
# calculation only as a product, so that nothing shown can change.
#
#   bash scripts/mutate.sh [CHECK...]      (default: every check)
#
# Works in a scratch copy of the working tree, uncommitted changes included,
# with one build directory kept between swaps and between runs
# (${VARNOCK_MUTATE_DIR:-/tmp/varnock-mutate}); builds only what the tests
# need, with ccache when it is installed. A full run takes about half an hour
# on two cores; run it in the background and follow its output:
#   nohup bash scripts/mutate.sh > mutate.log 2>&1 &   tail -f mutate.log
# Exit status: 0 when every survivor is an expected one.
set -euo pipefail
cd "$(dirname "$0")/.."

work=${VARNOCK_MUTATE_DIR:-/tmp/varnock-mutate}
src=$work/src
build=$work/build
jobs=${VARNOCK_MUTATE_JOBS:-2}
checks=("$@")
[ ${#checks[@]} -gt 0 ] || checks=(lug weld spreader bolt beam)

# Swaps that cannot change anything shown, and why.
expected_reason() {
    case "$1" in
    "lug safety uneven") echo "K and K1 enter the allowable load only as their product K1·K" ;;
    "beam E I") echo "E and I enter only as their product EI" ;;
    *) return 1 ;;
    esac
}

if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi

# The scratch copy: only files whose content changed are copied, so that the
# build directory rebuilds only what differs.
mkdir -p "$src"
git ls-files -z --cached --others --exclude-standard >"$work/files"
while IFS= read -r -d '' f; do
    [ -f "$f" ] || continue
    if ! cmp -s "$f" "$src/$f"; then
        mkdir -p "$src/$(dirname "$f")"
        cp "$f" "$src/$f"
    fi
done <"$work/files"
# Files gone from the working tree go from the copy too.
(cd "$src" && find . -type f -printf '%P\0') | while IFS= read -r -d '' f; do
    [ -f "$f" ] || rm -f "$src/$f"
done

# The window tests, the random walk left out.
ui_tests=()
for f in "$src"/tests/ui/*_test.cpp; do
    name=$(basename "$f" .cpp)
    [ "$name" = random_walk_test ] || ui_tests+=("$name")
done
targets=(varnock_core_tests varnock-cli varnock_cli_tests "${ui_tests[@]}")

echo "== configuring $build"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

build_targets() { nice cmake --build "$build" -j"$jobs" --target "${targets[@]}" >"$work/build.log" 2>&1; }

# Runs one suite; true when all its tests pass.
run_suite() {
    case "$1" in
    core) timeout 300 "$build/tests/varnock_core_tests" --gtest_brief=1 ;;
    CLI) timeout 300 "$build/tests/cli/varnock_cli_tests" --gtest_brief=1 ;;
    window)
        local t
        for t in "${ui_tests[@]}"; do
            QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 timeout 300 \
                "$build/tests/$t" -silent || return 1
        done
        ;;
    esac
}

# The suites that fail, as a blank-separated list.
failing_suites() {
    local suite failed=()
    for suite in core CLI window; do
        run_suite "$suite" >"$work/$suite.log" 2>&1 || failed+=("$suite")
    done
    echo "${failed[*]:-}"
}

# The rows of a check's field table: line, member and object name of each row
# that binds a field to a member of the input record.
table_rows() {
    awk '
        /^constexpr FieldRow</ { inside = 1 }
        inside && /^};/ { exit }
        inside {
            # The last object name before the member names the row.
            line = $0
            while (match(line, /"(Text|Combo)[0-9]+"/)) {
                object = substr(line, RSTART + 1, RLENGTH - 2)
                line = substr(line, RSTART + RLENGTH)
            }
            if (match(line, /&[A-Za-z]+(<Text>)?::[A-Za-z0-9_]+}/)) {
                member = substr(line, RSTART, RLENGTH - 1)
                sub(/.*::/, "", member)
                print NR, member, object
            }
        }
    ' "$1"
}

echo "== building and testing the tree as it is"
start=$SECONDS
build_targets || { tail -n 30 "$work/build.log"; echo "mutate: the unchanged tree does not build"; exit 2; }
baseline=$(failing_suites)
if [ -n "$baseline" ]; then
    echo "mutate: the tests fail without any swap ($baseline); see $work/*.log"
    exit 2
fi
echo "   all suites pass ($((SECONDS - start)) s)"

total=0 killed=0 survived=0 unexpected=0
survivors=()
for check in "${checks[@]}"; do
    file=core/$check.cpp
    [ -f "$src/$file" ] || { echo "mutate: no $file"; exit 64; }
    mapfile -t rows < <(table_rows "$src/$file")
    echo "== $check: ${#rows[@]} fields bound to the input record, $((${#rows[@]} * (${#rows[@]} - 1) / 2)) swaps"
    cp "$src/$file" "$work/pristine.cpp"
    for ((i = 0; i < ${#rows[@]}; i++)); do
        for ((j = i + 1; j < ${#rows[@]}; j++)); do
            read -r line_a member_a object_a <<<"${rows[i]}"
            read -r line_b member_b object_b <<<"${rows[j]}"
            total=$((total + 1))
            label="$check $object_a ($member_a) <-> $object_b ($member_b)"
            sed -e "${line_a}s/::${member_a}}/::${member_b}}/" \
                -e "${line_b}s/::${member_b}}/::${member_a}}/" "$work/pristine.cpp" >"$src/$file"
            if cmp -s "$src/$file" "$work/pristine.cpp"; then
                echo "mutate: could not swap $label"
                exit 2
            fi
            t0=$SECONDS
            if ! build_targets; then
                echo "$label: does not build ($((SECONDS - t0)) s)"
                killed=$((killed + 1))
                continue
            fi
            failed=$(failing_suites)
            if [ -n "$failed" ]; then
                echo "$label: killed by ${failed// /, } ($((SECONDS - t0)) s)"
                killed=$((killed + 1))
            elif reason=$(expected_reason "$check $member_a $member_b"); then
                echo "$label: SURVIVED, expected: $reason ($((SECONDS - t0)) s)"
                survived=$((survived + 1))
                survivors+=("$label  (expected: $reason)")
            else
                echo "$label: SURVIVED ($((SECONDS - t0)) s)"
                survived=$((survived + 1))
                unexpected=$((unexpected + 1))
                survivors+=("$label  (NOT EXPECTED)")
            fi
        done
    done
    cp "$work/pristine.cpp" "$src/$file"
done

echo "== survivors"
if [ ${#survivors[@]} -eq 0 ]; then
    echo "   none"
else
    printf '   %s\n' "${survivors[@]}"
fi
echo "== $total swaps: $killed killed, $survived survived ($unexpected not expected); $(((SECONDS - start) / 60)) min"
[ "$unexpected" -eq 0 ]
