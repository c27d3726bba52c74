#!/usr/bin/env bash
# Lists the C++ sources that differ from the project's .clang-format, and fails if there are
# any. With no arguments it looks at every tracked .cpp and .h file; with arguments, at the
# .cpp and .h files among them. Debian's clang-format package gives the formatter.
#   scripts/check-format.sh            check the tree
#   clang-format -i FILE...            mend what it lists
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
formatter=$(command -v clang-format || command -v clang-format-14 || true)
if [ -z "$formatter" ]; then
  echo "clang-format is not installed (apt-get install clang-format)" >&2
  exit 2
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
sources=()
for file in "${files[@]}"; do
  case $file in *.cpp | *.h) sources+=("$file") ;; esac
done
# One formatter for all the files says whether any differs: a formatter for each file spent
# ten times as long in starting. Only then is each file looked at, to name those that differ.
if [ ${#sources[@]} -eq 0 ] ||
  "$formatter" --style=file --dry-run --Werror "${sources[@]}" >/dev/null 2>&1; then
  exit 0
fi
differ=0
for file in "${sources[@]}"; do
  if ! "$formatter" --style=file "$file" | cmp -s - "$file"; then
    echo "$file"
    differ=1
  fi
done
if [ "$differ" -ne 0 ]; then
  echo "these files differ from .clang-format; clang-format -i mends them" >&2
fi
exit "$differ"
