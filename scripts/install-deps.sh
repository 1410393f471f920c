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
      qt6-image-formats-plugins)  # TIFF pictures stored in documents (sketches) must show
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
