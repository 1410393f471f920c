#!/usr/bin/env bash
# Writes the screens as PNG to build/shots/ in a real window under Xvfb, at scale 1 and 2: the
# gallery of the general controls and the rich-text editor page; the editor's printout as PDF,
# rendered to PNG when pdftoppm (poppler-utils) is there. Shots are not committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$root"
build="$root/build/debug-asan"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON >/dev/null
cmake --build "$build" --target morvane-gallery
out="$root/build/shots"
mkdir -p "$out"
export LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
gallery="$build/tools/gallery/morvane-gallery"
shot() {  # scale, file, arguments...
  local scale=$1 file=$2
  shift 2
  QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 2400x1600x24" "$gallery" "$@" --shot "$out/$file"
  echo "$out/$file"
}
for scale in 1 2; do
  shot "$scale" "gallery-s$scale.png"
  shot "$scale" "richtext-s$scale.png" --rich
done
QT_QPA_PLATFORM=offscreen "$gallery" --rich --pdf "$out/richtext.pdf"
if command -v pdftoppm >/dev/null; then
  pdftoppm -png -r 80 "$out/richtext.pdf" "$out/richtext-pdf"
  ls "$out"/richtext-pdf*.png
fi
