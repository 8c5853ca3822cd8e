#!/bin/sh
# Every manual page renders without a warning, and every form of orvan-fx's usage that its --help
# prints stands as it is in its page's synopsis and in the README.
set -eu
# The pages are UTF-8, and groff reads its input in the locale's encoding.
LC_ALL=C.UTF-8
export LC_ALL
pages=$1 fx=$2 readme=$3
status=0
for page in "$pages"/*/*.1.gz; do
  warnings=$(gzip -dc "$page" | groff -k -man -Tutf8 -ww -z 2>&1)
  if [ -n "$warnings" ]; then echo "$page: $warnings"; status=1; fi
done
synopsis=$(gzip -dc "$pages/en/orvan-fx.1.gz" | groff -man -Tascii -P-cbou 2>/dev/null |
  sed -n '/^SYNOPSIS/,/^[A-Z]/s/^ *//p')
forms=$("$fx" --help | sed -n 's/^[^ ]*: *\(orvan-fx .*\)/\1/p; s/^ \{1,\}\(orvan-fx .*\)/\1/p')
[ -n "$forms" ] || { echo "orvan-fx --help shows no usage"; exit 1; }
echo "$forms" | while IFS= read -r form; do
  printf '%s\n' "$synopsis" | grep -qxF -- "$form" || { echo "not in the manual page: $form"; exit 1; }
  sed 's/^ *//' "$readme" | grep -qxF -- "$form" || { echo "not in the README: $form"; exit 1; }
done || status=1
exit $status
