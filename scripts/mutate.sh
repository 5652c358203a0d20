#!/usr/bin/env bash
# Mutation testing of where each check's description meets its calculation,
# in core/<check>.cpp, which the windows and varnock-cli both read through:
#   - swaps: the object names of each pair of the field constants the
#     calculation reads (kR = field_of(kFields, "Text6")) are exchanged;
#   - descriptions: each field's validation test and reading in its
#     description row is changed to another one.
# Each mutation is built and the core, CLI and window tests (not the random
# walk) run on it. A mutation that no test notices is a survivor. Two swaps
# are expected to survive: the pairs that enter the calculation only as a
# product, so that nothing shown can change.
#
#   bash scripts/mutate.sh [CHECK...]      (default: every check varnock-cli lists)
#   VARNOCK_MUTATE_KINDS=descriptions bash scripts/mutate.sh lug
#
# Works in a scratch copy of the working tree, uncommitted changes included,
# with one build directory kept between mutations and between runs
# (${VARNOCK_MUTATE_DIR:-/tmp/varnock-mutate}); builds only what the tests
# need, with ccache when it is installed. A full run takes a few hours on two
# cores; run it in the background and follow its output:
#   nohup bash scripts/mutate.sh > mutate.log 2>&1 &   tail -f mutate.log
# Exit status: 0 when every survivor is an expected one.
set -euo pipefail
cd "$(dirname "$0")/.."

work=${VARNOCK_MUTATE_DIR:-/tmp/varnock-mutate}
src=$work/src
build=$work/build
jobs=${VARNOCK_MUTATE_JOBS:-2}
kinds=${VARNOCK_MUTATE_KINDS:-swaps descriptions}
checks=("$@")

# Swaps that cannot change anything shown, and why.
expected_reason() {
    case "$1" in
    "lug Text2 Text3") echo "K and K1 enter the allowable load only as their product K1·K" ;;
    "beam Text1 Text2") echo "E and I enter only as their product EI" ;;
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

# The object names of the field constants a check's calculation reads.
field_constants() {
    grep -o 'field_of(kFields, "[A-Za-z0-9_]*")' "$1" | sed -E 's/.*"(.*)".*/\1/'
}

# Exchanges the object names of two field constants.
swap_constants() {
    A=$2 B=$3 perl -0777 -pe '
        s/field_of\(kFields, "\Q$ENV{A}\E"\)/\x01/g;
        s/field_of\(kFields, "\Q$ENV{B}\E"\)/field_of(kFields, "$ENV{A}")/g;
        s/\x01/field_of(kFields, "$ENV{B}")/g;' "$1"
}

# The description mutations of a check's field rows: "object test|reading
# value", one per line, each an alternative to what the row says (a row
# without .test has none, one without .reading reads strictly).
description_mutations() {
    perl -0777 -ne '
        my %tests = (None => [qw(Positive NotEmpty)], Positive => [qw(None NotEmpty)],
                     NotEmpty => [qw(None Positive)]);
        my %readings = (Strict => [qw(Leading)], Leading => [qw(Strict)], Text => [qw(Strict)],
                        Size => [qw(Leading)], Unused => [qw(Leading)]);
        my @rows;
        # Rows made by a function (a beam length) change with the function.
        while (/constexpr FieldSpec (\w+)\(.*?\n\{\n    return \{(.*?)\};\n\}/sg) {
            push @rows, ["\@$1", $2];
        }
        if (/constexpr FieldSpec kFields\[\] = \{(.*?)\n\};/s) {
            my $table = "$1\n";
            # A row is its braces, with the braces of its members inside.
            push @rows, [$1, $2]
                while $table =~ /\{\.object = "(\w+)"((?:[^{}]++|(\{(?:[^{}]++|(?-1))*+\}))*+)\}/g;
        }
        for (@rows) {
            my ($object, $row) = @$_;
            my $test = $row =~ /\.test = Test::(\w+)/ ? $1 : "None";
            my $reading = $row =~ /\.reading = Reading::(\w+)/ ? $1 : "Strict";
            print "$object test $_\n" for @{$tests{$test}};
            print "$object reading $_\n" for @{$readings{$reading}};
        }' "$1"
}

# Sets a row's test or reading: replaces what the row says, or adds it. A
# row "@name" is what the function name returns.
mutate_description() {
    O=$2 WHAT=$3 VALUE=$4 perl -0777 -pe '
        my $type = $ENV{WHAT} eq "test" ? "Test" : "Reading";
        my $row = $ENV{O} =~ /^\@(\w+)/
            ? qr/(constexpr FieldSpec \Q$1\E\(.*?\n\{\n    return \{.*?)(\};\n\})/s
            : qr/(\{\.object = "\Q$ENV{O}\E"(?:[^{}]++|(\{(?:[^{}]++|(?-1))*+\}))*+)(\})/;
        s{$row}{
            my ($row, $end) = ($1, $+);
            # Designated members stand in the order FieldSpec declares them.
            my $later = $ENV{WHAT} eq "test" ? qr/\.(?:message|reading|scale|scaled_unit|use|items) =/
                                             : qr/\.(?:scale|scaled_unit|use|items) =/;
            $row =~ s/\.\Q$ENV{WHAT}\E = \Q$type\E::\w+/.$ENV{WHAT} = ${type}::$ENV{VALUE}/
                or $row =~ s/($later)/.$ENV{WHAT} = ${type}::$ENV{VALUE}, $1/
                or $row .= ",\n      .$ENV{WHAT} = ${type}::$ENV{VALUE}";
            $row . $end
        }se;' "$1"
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

if [ ${#checks[@]} -eq 0 ]; then
    mapfile -t checks < <("$build/cli/varnock-cli" --list-checks)
fi

total=0 killed=0 survived=0 unexpected=0
survivors=()
# Builds and tests the mutated file; $1 names the mutation, $2 its key for
# expected_reason.
try_mutation() {
    local label=$1 key=$2 t0=$SECONDS failed reason
    total=$((total + 1))
    if cmp -s "$src/$file" "$work/pristine.cpp"; then
        echo "mutate: could not make $label"
        exit 2
    fi
    if ! build_targets; then
        echo "$label: does not build ($((SECONDS - t0)) s)"
        killed=$((killed + 1))
        return
    fi
    failed=$(failing_suites)
    if [ -n "$failed" ]; then
        echo "$label: killed by ${failed// /, } ($((SECONDS - t0)) s)"
        killed=$((killed + 1))
    elif reason=$(expected_reason "$key"); then
        echo "$label: SURVIVED, expected: $reason ($((SECONDS - t0)) s)"
        survived=$((survived + 1))
        survivors+=("$label  (expected: $reason)")
    else
        echo "$label: SURVIVED ($((SECONDS - t0)) s)"
        survived=$((survived + 1))
        unexpected=$((unexpected + 1))
        survivors+=("$label  (NOT EXPECTED)")
    fi
}

for check in "${checks[@]}"; do
    file=core/$check.cpp
    [ -f "$src/$file" ] || { echo "mutate: no $file"; exit 64; }
    cp "$src/$file" "$work/pristine.cpp"
    if [[ " $kinds " == *" swaps "* ]]; then
        mapfile -t objects < <(field_constants "$work/pristine.cpp")
        echo "== $check: ${#objects[@]} fields read, $((${#objects[@]} * (${#objects[@]} - 1) / 2)) swaps"
        for ((i = 0; i < ${#objects[@]}; i++)); do
            for ((j = i + 1; j < ${#objects[@]}; j++)); do
                swap_constants "$work/pristine.cpp" "${objects[i]}" "${objects[j]}" >"$src/$file"
                try_mutation "$check ${objects[i]} <-> ${objects[j]}" \
                    "$check ${objects[i]} ${objects[j]}"
            done
        done
    fi
    if [[ " $kinds " == *" descriptions "* ]]; then
        mapfile -t mutations < <(description_mutations "$work/pristine.cpp")
        echo "== $check: ${#mutations[@]} changes of a field's test or reading"
        for m in "${mutations[@]}"; do
            read -r object what value <<<"$m"
            mutate_description "$work/pristine.cpp" "$object" "$what" "$value" >"$src/$file"
            try_mutation "$check $object $what -> $value" "$check $object $what $value"
        done
    fi
    cp "$work/pristine.cpp" "$src/$file"
done

echo "== survivors"
if [ ${#survivors[@]} -eq 0 ]; then
    echo "   none"
else
    printf '   %s\n' "${survivors[@]}"
fi
echo "== $total mutations: $killed killed, $survived survived ($unexpected not expected); $(((SECONDS - start) / 60)) min"
[ "$unexpected" -eq 0 ]
