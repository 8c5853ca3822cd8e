#!/usr/bin/env bash
# orvan-fx's bash completion, with the program itself giving the effect names.
set -euo pipefail
source "$1"
fx=$2
candidates() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  _orvan_fx "$1" "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
  printf '%s\n' "${COMPREPLY[@]}"
}
expect() {
  if [ "$1" != "$2" ]; then printf 'expected:\n%s\ngot:\n%s\n' "$2" "$1"; exit 1; fi
}
effects=$("$fx" --list | cut -d ' ' -f 1)
[ "$(wc -l <<<"$effects")" -ge 14 ] || { echo "orvan-fx --list: $effects"; exit 1; }
expect "$(candidates "$fx" in.bmp out.bmp '')" "$effects"
expect "$(candidates "$fx" in.bmp out.bmp blur m)" "$(grep '^m' <<<"$effects")"
expect "$(candidates "$fx" in.bmp out.bmp rotate)" "rotate180"
expect "$(candidates "$fx" in.bmp out.bmp nothing-like-it)" ""
expect "$(candidates "$fx" --list '')" ""
# The batch form: its options and effects before `--`, folders after --out-dir, nothing of its
# own after `--`, where the shell completes file names.
expect "$(candidates "$fx" --)" $'--list\n--help\n--out-dir\n--in-place'
expect "$(candidates "$fx" --o)" "--out-dir"
expect "$(candidates "$fx" --out-dir out '')" "$effects"
expect "$(candidates "$fx" --out-dir out blur --k)" $'--keep-going\n--keep-tree'
expect "$(candidates "$fx" --out-dir out --sh)" "--shard"
expect "$(candidates "$fx" --out-dir out --shard '')" ""
expect "$(candidates "$fx" --in-place --jobs '')" ""
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/frames" "$folder/framed"
: >"$folder/frame.bmp"
expect "$(candidates "$fx" --out-dir "$folder/fr" | sort)" "$(printf '%s\n' "$folder/framed" "$folder/frames")"
expect "$(candidates "$fx" --out-dir out --keep-tree "$folder/fr" | sort)" "$(printf '%s\n' "$folder/framed" "$folder/frames")"
expect "$(cd "$folder" && candidates "$fx" --out-dir out blur -- b 2>/dev/null)" ""
