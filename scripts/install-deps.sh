#!/usr/bin/env bash
# Installs the Debian packages the project needs; does nothing when all are there.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config ccache
      qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
      libpugixml-dev libssl-dev libgtest-dev libgmock-dev libbenchmark-dev
      fonts-liberation xvfb xauth poppler-utils
      libpoppler-qt6-dev   # tests only: the text of the printed PDFs
      qt6-translations-l10n   # Qt's own buttons and dialogs in the interface language
      shared-mime-info   # the file-type check of the shell "open" reads the MIME database
      qt6-image-formats-plugins  # TIFF pictures stored in documents (sketches) must show
      locales)  # the date round trips are tested under the German and the US locale too
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# the locales the tests load and save documents under, made where the system lacks them
for l in de_DE en_US; do
  locale -a 2>/dev/null | grep -qix "$l.utf-\?8" || $sudo_cmd localedef -i "$l" -c -f UTF-8 "$l.UTF-8"
done
