#!/usr/bin/env bash
# Paths and the build steps shared by the tools.
set -euo pipefail

MURKWELL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
MURKWELL_BUILD="$MURKWELL_ROOT/build"
source "$MURKWELL_ROOT/tools/lib/deps.sh"
source "$MURKWELL_ROOT/tools/lib/wine.sh"

murkwell_jobs() { nproc 2>/dev/null || echo 2; }

# configure <build dir> <cmake args...>: configures once, then only builds.
murkwell_configure() {
    local dir="$1"
    shift
    if [[ ! -f "$dir/CMakeCache.txt" ]]; then
        cmake -S "$MURKWELL_ROOT" -B "$dir" "$@" >"$dir.configure.log" 2>&1 || {
            cat "$dir.configure.log" >&2
            return 1
        }
    fi
}

# murkwell_build_tree <build dir> [cmake --build arguments...]: builds quietly; compiler
# diagnostics are shown, and a failed build shows its log's end.
murkwell_build_tree() {
    local dir="$1" status=0
    shift
    cmake --build "$dir" -j "$(murkwell_jobs)" "$@" >"$dir.build.log" 2>&1 || status=$?
    grep -E "(warning|error):" "$dir.build.log" >&2 || true
    if ((status != 0)); then
        tail -40 "$dir.build.log" >&2
        return "$status"
    fi
}

# One build of the Windows program (32 or 64), its test programs and its program folder:
# build/win and dist/ for 32 bits, build/win64 and dist/x64/ for 64; the downloads of both
# go to dist/.
murkwell_windows_tree() {
    if [[ "$1" == 32 ]]; then echo "$MURKWELL_BUILD/win"; else echo "$MURKWELL_BUILD/win$1"; fi
}

murkwell_toolchain() {
    if [[ "$1" == 32 ]]; then
        echo "$MURKWELL_ROOT/cmake/mingw-i686.cmake"
    else
        echo "$MURKWELL_ROOT/cmake/mingw-x86_64.cmake"
    fi
}

murkwell_configure_windows() {
    mkdir -p "$MURKWELL_BUILD"
    murkwell_configure "$(murkwell_windows_tree "$1")" \
        -DCMAKE_TOOLCHAIN_FILE="$(murkwell_toolchain "$1")" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMURKWELL_BENCH=OFF
}

murkwell_build_windows() {
    murkwell_configure_windows "$1"
    murkwell_build_tree "$(murkwell_windows_tree "$1")"
}

# One build's program folder and downloads without its test programs: what tools/test builds of
# a build this host cannot run (its tests could not start here).
murkwell_build_windows_program() {
    murkwell_configure_windows "$1"
    murkwell_build_tree "$(murkwell_windows_tree "$1")" --target Murkwell help_file banner_page \
        downloads
}

# Both Windows builds: each compiles on any host, whether or not it can run them.
murkwell_build_windows_both() {
    murkwell_build_windows 32
    murkwell_build_windows 64
}

# The Windows benchmark programs of one build, for tools/bench only: a tree of their own, with
# the program they time built into its own program folder (build/win-bench/dist, or
# build/win64-bench/dist).
murkwell_build_windows_bench() {
    local bits="$1" tree
    tree="$(murkwell_windows_tree "$bits")-bench"
    mkdir -p "$MURKWELL_BUILD"
    murkwell_configure "$tree" -DCMAKE_TOOLCHAIN_FILE="$(murkwell_toolchain "$bits")" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMURKWELL_TESTS=OFF -DMURKWELL_BENCH=ON \
        -DMURKWELL_DIST_DIR="$tree/dist" -DMURKWELL_DOWNLOADS_DIR="$tree/dist"
    murkwell_build_tree "$tree"
}

# murkwell_fuzz <target> <seconds>: fuzzes one reader from its seeds (the kept ones and those
# made at run time, too large to keep), in a corpus of the build's that grows from run to run.
# Inputs up to 1 MiB; one that takes over 10 s is a failure. Under the sanitizers a whole 1 MiB
# list of short entries takes about 2.5 s here, linearly (about 40 µs an entry to load and save);
# work that grows faster than the input takes minutes at that size, and the readers' own work
# counts catch it at any size. Its log is build/fuzz-<target>.log.
murkwell_fuzz() {
    local target="$1" seconds="$2" corpus="$MURKWELL_BUILD/fuzz-corpus-$1"
    mkdir -p "$corpus"
    cp -n "$MURKWELL_ROOT"/tests/fuzz/"$target"_corpus/* "$corpus"/ 2>/dev/null || true
    "$MURKWELL_BUILD/native/fuzz_seeds" "$target" "$corpus"
    "$MURKWELL_BUILD/native/${target}_fuzz" -max_len=1048576 -timeout=10 \
        -artifact_prefix="$MURKWELL_BUILD/fuzz-$target-" \
        -max_total_time="$seconds" -print_final_stats=0 "$corpus" \
        >"$MURKWELL_BUILD/fuzz-$target.log" 2>&1
}

# The logic for Linux, with sanitizers, and its fuzz targets.
murkwell_build_native() {
    mkdir -p "$MURKWELL_BUILD"
    murkwell_configure "$MURKWELL_BUILD/native" -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=Debug -DMURKWELL_SANITIZE=ON -DMURKWELL_FUZZ=ON
    murkwell_build_tree "$MURKWELL_BUILD/native"
}
