#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for SECONDS each, default 60,
# and prints one line per target. Seeds come from the shipped data files;
# what a target learns is kept in build-fuzz/corpus/<target>/, and inputs
# that fail are written to build-fuzz/findings/<target>/ with the log
# beside them. Exits non-zero when any target found something.
#   fuzz/run.sh [SECONDS] [TARGET...]     (targets without the fuzz_ prefix)
# ORVEL_FUZZ_NO_BUILD=1 skips the build (for several runs side by side).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
shift || true
[[ ${ORVEL_FUZZ_NO_BUILD:-0} == 1 ]] || fuzz/build.sh >/dev/null
bin=$root/build-fuzz/fuzz
# The targets' scratch folders; one left by a crashed run stays in here.
export TMPDIR=$root/build-fuzz/tmp
mkdir -p "$TMPDIR"
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for t in "$bin"/fuzz_*; do targets+=("$(basename "${t#"$bin"/fuzz_}")"); done
fi

# ---- Seeds: shipped data files, shaped as each target reads its input. ----
seed() {  # seed TARGET NAME: stdin becomes one seed file
  cat >"$root/build-fuzz/seeds/$1/$2"
}
language_of() {  # the language of a file extension, from langlink.ini
  awk -F= -v ext="$1" '{ n = split($2, e, ";"); for (i = 1; i <= n; i++) if (e[i] == ext) { print $1; exit } }' \
    data/langlink.ini | tr -d '\r'
}
make_seeds() {
  local t=$1 dir=$root/build-fuzz/seeds/$1 f i lang
  rm -rf "$dir" && mkdir -p "$dir"
  case $t in
    decode_ansi|decode_utf8|decode_utf16|looks_like_utf8|auto_encoding)
      cp data/samples/* "$dir/" ;;
    auto_encoding_pieces)
      # Filler pattern, head length, distance of the tail from 1 MiB.
      i=0
      for f in data/samples/korean-* data/samples/sample.cpp data/samples/binary.bin; do
        { printf "\\x$(printf %02x $i)\\3\\x$(printf %02x $((i * 37 % 256)))"; cat "$f"; } | seed "$t" "$(basename "$f")"
        i=$((i + 1))
      done ;;
    style_file) cp data/syntax/*.sty "$dir/" ;;
    syntax_file) cp data/syntax/*.syn "$dir/" ;;
    highlight_text|highlight_definition|html_page)
      mapfile -t langs < <(ls data/syntax/*.syn | xargs -n1 basename | sed 's/\.syn$//' | LC_ALL=C sort)
      for f in data/samples/hl-* data/samples/page.html data/samples/sample.cpp; do
        lang=$(language_of "${f##*.}")
        for i in "${!langs[@]}"; do
          [[ ${langs[$i]} == "$lang" ]] || continue
          if [[ $t == highlight_text || $t == html_page ]]; then
            { printf "\\x$(printf %02x "$i")"; cat "$f"; } | seed "$t" "$(basename "$f")"
          else
            { cat "data/syntax/$lang.syn"; printf '\0'; cat "$f"; } | seed "$t" "$(basename "$f")"
          fi
        done
      done ;;
    langlink) cp data/langlink.ini "$dir/" ;;
    settings_file)
      printf '[Window]\r\nLeft=10\r\nWidth=$280\r\n\r\n[Option]\r\nCodePage=949\r\nCheckUpdate=0\r\n; note\r\n[Recent]\r\n/tmp/a=b.txt=12\r\n[FindHistory]\r\nword\r\n' \
        | seed "$t" ini
      cp data/samples/hl-ini.ini "$dir/" ;;
    bitmap_fonts)
      # Modes and sizes of the five files, then bytes that fill them.
      { printf '\1\0\0\1\0\0\1\0\0\1\0\0\1\0\0'; cat data/samples/korean-cp949.txt; } | seed "$t" proper
      { printf '\2\0\0\2\0\0\2\0\0\2\0\0\2\0\0'; cat data/samples/korean-cp949.txt; } | seed "$t" other
      { printf '\3\1\2\3\0\20\0\0\0\3\377\377\1\0\0'; cat data/samples/korean-utf8.txt; } | seed "$t" odd ;;
    update_info)
      printf '202612240000\0A new version <b>%%s</b> is available.\0OVUPDATEINFO1\r\n202701010000\r\n1.0 RC2\r\n' \
        | seed "$t" newer
      printf '202701010000\0%%s %%d %%s\0OVUPDATEINFO1\n202612240000\n1.0\n' | seed "$t" older ;;
    lang_file)
      for f in data/lang/*.uclang; do
        { basename "$f" .uclang | tr -d '\n'; printf '\0'; cat "$f"; } | seed "$t" "$(basename "$f")"
      done ;;
    command_line)
      printf '"/usr/bin/OrvelReader" "/tmp/a b.txt"' | seed "$t" quoted
      printf '/tmp/a b.txt\0second' | seed "$t" args ;;
    hex_pager)
      # Page rows, then scroll and file-change steps, then the file.
      { printf '\10\7\1\40\2\3\5\6\3\1\1\0'; cat data/samples/binary.bin; } | seed "$t" binary
      { printf '\3\377\1\2\3\0'; head -c 3000 data/samples/sample.cpp; } | seed "$t" text ;;
    find_scan)
      # Options, the start column, the text's length, the text and the
      # line, in UTF-16LE.
      for opts in 0 1 2 3; do
        { printf "\\x$(printf %02x $opts)\\x05\\0\\6"; printf 'return' | iconv -t UTF-16LE;
          head -c 2000 data/samples/sample.cpp | iconv -f UTF-8 -t UTF-16LE; } | seed "$t" "sample-$opts"
      done
      { printf '\0\0\0\2'; printf '한글' | iconv -t UTF-16LE;
        head -c 3000 data/samples/korean-utf8.txt | iconv -f UTF-8 -t UTF-16LE; } | seed "$t" korean ;;
    layout_wrap)
      # Switches, tab width, margins, line space, glyph sizes, client size.
      for sw in 1 3 7 15; do
        { printf "\\x$(printf %02x $sw)\\4\\0\\2\\0\\2\\0\\2\\0\\7\\16\\17\\220\\1\\220\\1";
          head -c 4000 data/samples/korean-utf8.txt | iconv -f UTF-8 -t UTF-16LE; } | seed "$t" "korean-$sw"
      done ;;
    goto_fields)
      # Row count (and its shift), the file size, the field's text.
      for text in '120' '$FF' '  -0x10' 'x7FFFFFFFFFFFFFFF' '+0'; do
        { printf '\20\0\2\0\0\0\0\0\1\0\0'; printf '%s' "$text"; } | seed "$t" "field-${#text}"
      done ;;
    settings_values)
      # Screens, then the settings text.
      { printf '\2\0\0\36\0\200\7\70\4\200\7\0\0\0\5\0\4'
        printf '[Window]\r\nLeft=-20000\r\nTop=50\r\nWidth=32767\r\nHeight=$1C2\r\n[Style]\r\nForeColor=#12AB\r\n'
        printf 'BackColor=zz\r\n[Recent]\r\n/a=b.txt=3\r\n/c.txt=x\r\n/a=b.txt=4\r\n[FindHistory]\r\n1=Word\r\n2=word\r\n'
      } | seed "$t" ini ;;
    unifont_hex)
      if [[ -r /usr/share/unifont/unifont.hex ]]; then
        { head -n 40 /usr/share/unifont/unifont.hex; grep -m 20 '^AC' /usr/share/unifont/unifont.hex; } | seed "$t" unifont
      fi
      printf '0041:0000000018242442427E424242420000\nzz:00\n0042:12\r\n' | seed "$t" lines ;;
    large_input)
      # Parser, shape (distinct names, repeated names, one long line), piece.
      i=0
      for piece in 'C++=cpp;cc;h' 'Normal=#000000,#FFFFFF' '/tmp/a.txt=12' 'Keywords' 'text'; do
        for shape in 0 1 2; do
          for parser in 0 1 2 3 4 5 6 7 8; do
            { printf "\\x$(printf %02x $parser)\\x$(printf %02x $shape)"; printf '%s' "$piece"; } | seed "$t" "p$parser-s$shape-$i"
          done
        done
        i=$((i + 1))
      done ;;
    instance_requests)
      printf '\1\10hello\nwhere\r\nmove 10 40\nraise\nclose\n' | seed "$t" requests
      printf '\0\10\40move -5 32767\nmove 1 2 3\nhello' | seed "$t" odd ;;
    checker_args)
      printf 'OrvelReader\000202612240000\0001.0 RC1\000http://127.0.0.1/update.txt\000Korean\000showupdatemsg' \
        | seed "$t" full ;;
  esac
}

status=0
for t in "${targets[@]}"; do
  exe=$bin/fuzz_$t
  if [[ ! -x $exe ]]; then
    echo "$t: no such target"
    status=1
    continue
  fi
  make_seeds "$t"
  corpus=$root/build-fuzz/corpus/$t findings=$root/build-fuzz/findings/$t
  mkdir -p "$corpus" "$findings"
  log=$findings/last.log
  options=()
  case $t in
    highlight_*) options+=(-dict=fuzz/highlight.dict -max_len=16384) ;;
    syntax_file) options+=(-dict=fuzz/highlight.dict) ;;
  esac
  set +e
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${options[@]}" \
    -artifact_prefix="$findings/" "$corpus" "$root/build-fuzz/seeds/$t" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)
  if [[ $rc -eq 0 ]]; then
    printf '%-22s ok     %ss, %s runs, coverage %s, corpus %s\n' "$t" "$seconds" "${runs:-?}" "${cov:-?}" \
      "$(ls "$corpus" | wc -l)"
  else
    status=1
    what=$(grep -m1 -oE 'ERROR: [A-Za-z]+: [^ ]+( [^ ]+)?|runtime error: .*|property failed: .*|Test unit written to .*' "$log" || echo "exit $rc")
    printf '%-22s FOUND  %s (log: %s)\n' "$t" "$what" "$log"
  fi
done
exit $status
