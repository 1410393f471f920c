#!/usr/bin/env bash
# Builds the screen tools and writes every screen they show, in English and
# German, at scale 1 and 2, as PNG to build/shots/, each in a real window
# under Xvfb. The shots are for looking at, never committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$root"
build="$root/build/debug-asan"
out="$root/build/shots"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON >/dev/null
cmake --build "$build" -j "${SHOTS_JOBS:-4}" --target morvane-gallery morvane-webupdate-shots
mkdir -p "$out"
export ASAN_OPTIONS=detect_leaks=0
unset QT_QPA_PLATFORM
for scale in 1 2; do
  # the gallery: the general controls
  QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 2400x1800x24" \
    "$build/tools/gallery/morvane-gallery" --shot "$out/gallery-s$scale.png"
  # the update wizard, every state
  for lang in en de; do
    QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 2400x1800x24" \
      "$build/tools/webupdateshots/morvane-webupdate-shots" --out "$out" --lang "$lang" --suffix "-s$scale"
  done
done
echo "Shots in $out"
