#!/bin/sh
# The desktop entry and the AppStream metadata as the desktop's own tools read them.
set -eu
dist=$1
report=$(desktop-file-validate "$dist/orvan.desktop" 2>&1) || true
if [ -n "$report" ]; then echo "$report"; exit 1; fi
for metainfo in "$dist"/*.metainfo.xml; do
  appstreamcli validate --no-net --explain "$metainfo"
  entry=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
  if [ ! -f "$dist/$entry" ]; then echo "$metainfo: no desktop entry \"$entry\""; exit 1; fi
done
