# Shared by the scripts: the source root and a configure-and-build step.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# OVINTA_JOBS caps the parallel jobs on a shared machine; every core otherwise.
jobs="${OVINTA_JOBS:-$(nproc 2>/dev/null || echo 8)}"

# build DIR BUILD_TYPE [cmake options...]
build() {
  local dir="$1" type="$2"; shift 2
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# The libFuzzer programs of tests/fuzz, in a clang tree of their own: fuzz_build DIR.
fuzz_build() {
  local dir="$1"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-16 \
    -DOVINTA_FUZZ=ON -DOVINTA_TESTS=OFF >/dev/null
  cmake --build "$dir" -j "$jobs" --target fuzzers
}
