#!/bin/bash
# Checks that every C++ source of the tree is formatted as the committed .clang-format says.
#   tests/format/check.sh SOURCE_DIR
# Exits 77 (CTest's skip status) when clang-format is not installed. In a git checkout the
# tracked sources are checked; in an unpacked source tree, every .cpp and .h outside build/.
set -u
src=${1:?usage: check.sh SOURCE_DIR}
cd "$src" || exit 1
if ! command -v clang-format >/dev/null; then
    echo "clang-format is not installed (Debian: clang-format): formatting not checked"
    exit 77
fi
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "no C++ sources found in $src"
    exit 1
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
    echo "Not formatted as .clang-format says; run: clang-format -i FILE..." >&2
    exit 1
fi
echo "${#files[@]} C++ sources formatted as .clang-format says ($(clang-format --version))"
