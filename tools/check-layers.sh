#!/usr/bin/env bash
# tools/check-layers.sh [SOURCE_DIR]: fails when the tree breaks its layers.
#  1. Only files in a qt/ folder include Qt (a <Q...> header).
#  2. Only a qt/ folder includes a file of another qt/ folder.
#  3. The libraries below the viewer program (platform/, viewer/<subsystem>/
#     other than app/, checker/, tools/) never include viewer/app/: the
#     program sits on top of them, not beside them.
# tests/, fuzz/ and bench/ drive every layer and may include any core file.
set -uo pipefail
shopt -s lastpipe
cd "${1:-$(dirname "$0")/..}"

failed=0
report() {  # rule, file:line:text lines on stdin
  while IFS= read -r hit; do
    echo "layer rule broken ($1): $hit"
    failed=1
  done
}

cpp_files() {  # the C++ files under the given folders
  find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) | sort
}

mapfile -t outside_qt < <(cpp_files platform viewer checker tools tests fuzz | grep -v '/qt/')
if ((${#outside_qt[@]})); then
  grep -nE '^\s*#\s*include\s*<Q[A-Za-z]*(/[A-Za-z]*)?>' "${outside_qt[@]}" | report "Qt outside qt/"
  grep -nE '^\s*#\s*include\s*"[^"]*/qt/' "${outside_qt[@]}" | report "qt/ header outside qt/"
fi

mapfile -t below_app < <(cpp_files platform viewer checker tools | grep -v '^viewer/app/')
if ((${#below_app[@]})); then
  grep -nE '^\s*#\s*include\s*"viewer/app/' "${below_app[@]}" | report "viewer/app/ included from below"
fi

if ((failed)); then
  exit 1
fi
echo "The layers hold: Qt only in qt/ folders, viewer/app/ only above the libraries."
