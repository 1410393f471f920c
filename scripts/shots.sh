#!/usr/bin/env bash
# Builds the program's screens and writes them as PNG to build/shots/, in a
# real window under Xvfb, in English and German, at scale 1 and 2.
# Each section below adds its screens; run with a section name to take only
# that one (e.g. scripts/shots.sh controls).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/debug-asan"
out="$root/build/shots"
mkdir -p "$out"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$root"
export ASAN_OPTIONS=detect_leaks=0
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
unset QT_QPA_PLATFORM
want="${1:-all}"

build_targets() {
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON >/dev/null
  cmake --build "$build" -j3 --target "$@"
}

# shot NAME COMMAND...: runs COMMAND (which writes $file) for en/de and scale 1/2.
shot() {
  local name=$1
  shift
  for lang in en de; do
    for scale in 1 2; do
      local file="$out/${name}_${lang}_x${scale}.png"
      # the screen grows with the scale, so that a window of the same size in points fits on it
      QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 $((1920 * scale))x$((1200 * scale))x24" "$@" --lang "$lang" --shot "$file" \
        >/dev/null 2>&1 || echo "failed: $file" >&2
      [ -f "$file" ] && echo "$file"
    done
  done
}

# --- controls: the gallery of the general controls and its pages -----------
if [ "$want" = all ] || [ "$want" = controls ]; then
  build_targets morvane-gallery
  gallery="$build/tools/gallery/morvane-gallery"
  shot gallery "$gallery"
  shot grid "$gallery" --page grid
  shot inputs "$gallery" --page inputs
fi

# --- document folders and pictures: the browser and the picture control ---
if [ "$want" = all ] || [ "$want" = docfolder ]; then
  build_targets morvane-gallery
  gallery="$build/tools/gallery/morvane-gallery"
  shot docfolder "$gallery" --page docfolder
  shot pictures "$gallery" --page pictures
fi

# --- look-up side panel: every card and layout, bound to fields of a made-up WPS --
if [ "$want" = all ] || [ "$want" = lookup ]; then
  build_targets morvane-gallery
  gallery="$build/tools/gallery/morvane-gallery"
  shot lookup "$gallery" --page lookup
fi

# --- property pages: every bound editor, a multi-selection, the free rich-text and note pages --
if [ "$want" = all ] || [ "$want" = props ]; then
  build_targets morvane-gallery
  gallery="$build/tools/gallery/morvane-gallery"
  shot props "$gallery" --page props
  shot props-multi "$gallery" --page props-multi
  shot props-addpage "$gallery" --page props-addpage
fi

# --- filter strip and sketch chooser: both forms of the strip, the chooser on both trees ---
if [ "$want" = all ] || [ "$want" = sketch ]; then
  build_targets morvane-gallery
  gallery="$build/tools/gallery/morvane-gallery"
  shot filter "$gallery" --page filter
  shot sketch-dsg "$gallery" --page sketch-dsg
  shot sketch-dsn "$gallery" --page sketch-dsn
  shot sketch-sheet "$gallery" --page sketch-sheet
fi

# --- matrix trees: a test overview by columns and a pass list by rows ------
if [ "$want" = all ] || [ "$want" = matrix ]; then
  build_targets morvane-gallery
  gallery="$build/tools/gallery/morvane-gallery"
  shot matrix "$gallery" --page matrix
fi

# --- catalogue tree: links and a filter, a search without match, the user's catalogue editing
if [ "$want" = all ] || [ "$want" = catalogue ]; then
  build_targets morvane-gallery
  gallery="$build/tools/gallery/morvane-gallery"
  shot catalogue "$gallery" --page catalogue
fi

# --- WPS data pages: the pass table with 5 and 20 passes (scrolled), the general data, the sketch page
if [ "$want" = all ] || [ "$want" = wpspages ]; then
  build_targets morvane-gallery
  gallery="$build/tools/gallery/morvane-gallery"
  for page in wps-passes5 wps-passes20 wps-general wps-sketch; do
    shot "$page" "$gallery" --page "$page"
  done
fi

# --- material pickers: each in ISO and ASME mode; the filler proposals with icons and legend; own gases
if [ "$want" = all ] || [ "$want" = pickers ]; then
  build_targets morvane-gallery
  gallery="$build/tools/gallery/morvane-gallery"
  for kind in gw szw gas we; do
    shot "pickers-$kind-iso" "$gallery" --page "pickers-$kind" --norm E
    shot "pickers-$kind-asme" "$gallery" --page "pickers-$kind" --norm A
  done
  shot pickers-owngas "$gallery" --page pickers-owngas
fi

# --- rich text: the rich-text editor with its tool bar, and its printout ----
if [ "$want" = all ] || [ "$want" = richtext ]; then
  build_targets morvane-gallery
  gallery="$build/tools/gallery/morvane-gallery"
  for scale in 1 2; do
    QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 1920x1200x24" "$gallery" --rich --shot "$out/richtext_x$scale.png" \
      >/dev/null 2>&1 || echo "failed: richtext x$scale" >&2
  done
  QT_QPA_PLATFORM=offscreen "$gallery" --rich --pdf "$out/richtext.pdf" >/dev/null 2>&1 || echo "failed: richtext.pdf" >&2
  if command -v pdftoppm >/dev/null; then
    pdftoppm -png -r 80 "$out/richtext.pdf" "$out/richtext-pdf"
  fi
fi

# --- update: the web-update wizard, every state -----------------------------
if [ "$want" = all ] || [ "$want" = update ]; then
  build_targets morvane-webupdate-shots
  for lang in en de; do
    for scale in 1 2; do
      QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 1920x1200x24" \
        "$build/tools/webupdateshots/morvane-webupdate-shots" --out "$out" --lang "$lang" --suffix "_x$scale" \
        >/dev/null 2>&1 || echo "failed: update wizard $lang x$scale" >&2
    done
  done
fi

# --- views: the icon sheet, a dialog form, the norm caption bars, the progress window
if [ "$want" = all ] || [ "$want" = views ]; then
  build_targets morvane-view-shots
  views="$build/tools/viewshots/morvane-view-shots"
  shot icons "$views" --page icons
  shot dialog "$views" --page dialog
  shot normbars "$views" --page normbars
  for kind in bar text info; do
    shot "progress-$kind" "$views" --page progress --kind "$kind"
    shot "progress-$kind-cancel" "$views" --page progress --kind "$kind" --cancel
  done
fi

# --- print: the list configuration dialog (WPS, WPQR and a welder list) ---------
if [ "$want" = all ] || [ "$want" = print ]; then
  build_targets morvane-print-shots
  printshots="$build/tools/printshots/morvane-print-shots"
  # a configuration folder of its own: the shots neither read nor change the user's files
  shot_home=$(mktemp -d)
  (
    export XDG_CONFIG_HOME="$shot_home/.config"
    for list in wps wpqr welder; do
      shot "listconfig-$list" "$printshots" --page listconfig --list "$list"
    done
    for zoom in width page 100; do
      shot "preview-$zoom" "$printshots" --page preview --zoom "$zoom" --pdf "$out/preview.pdf"
    done
    shot "pagesetup" "$printshots" --page pagesetup
    shot "preview-lingua" "$printshots" --page lingua
  )
  rm -rf "$shot_home"
fi

# --- wpsprint: the EN ISO WPS printout of a one-page and a three-page WPS -----
# PDFs in en, de and en+de rendered to PNG (pdftoppm), and the preview window.
if [ "$want" = all ] || [ "$want" = wpsprint ]; then
  build_targets morvane-wps-print-shots
  wpsshots="$build/tools/wpsprintshots/morvane-wps-print-shots"
  shot_home=$(mktemp -d)
  (
    export XDG_CONFIG_HOME="$shot_home/.config"
    for size in one three; do
      for print in en de ende; do
        pdf="$out/wpsprint-$size-$print.pdf"
        QT_QPA_PLATFORM=offscreen "$wpsshots" --size "$size" --print "$print" --pdf "$pdf" >/dev/null 2>&1 \
          || echo "failed: $pdf" >&2
        [ -f "$pdf" ] && pdftoppm -png -r 80 "$pdf" "$out/wpsprint-$size-$print" && echo "$pdf"
      done
      shot "wpsprint-preview-$size" "$wpsshots" --size "$size"
    done
    # the ASME/AWS printout (one and three pages; en and en+de) and the WPS list of 60 rows
    for job in "asme one en" "asme three en" "asme one ende" "aws one en" "aws one ende" "list one en"; do
      set -- $job
      pdf="$out/wpsprint-$1-$2-$3.pdf"
      QT_QPA_PLATFORM=offscreen "$wpsshots" --kind "$1" --size "$2" --print "$3" --pdf "$pdf" >/dev/null 2>&1 \
        || echo "failed: $pdf" >&2
      [ -f "$pdf" ] && pdftoppm -png -r 80 "$pdf" "$out/wpsprint-$1-$2-$3" && echo "$pdf"
    done
    for kind in asme aws list; do
      shot "wpsprint-preview-$kind" "$wpsshots" --kind "$kind"
    done
  )
  rm -rf "$shot_home"
fi

# --- main: the main window with its navigation bar, every item --------------
if [ "$want" = all ] || [ "$want" = main ]; then
  build_targets morvane
  app="$build/src/app/morvane"
  # a home of its own: the shots neither read nor change the user's settings and documents
  shot_home=$(mktemp -d)
  (
    export HOME="$shot_home" XDG_CONFIG_HOME="$shot_home/.config"
    for item in home wps pqr wpqr welders cost options; do
      shot "main-$item" "$app" --item "$item"
    done
    # every section of the options page (row 5 is the separator)
    for section in 0 1 2 3 4 6 7 8; do
      shot "options-$section" "$app" --item options --section "$section"
    done
  )
  rm -rf "$shot_home"
fi

# --- pqr: the PQR register in the started program: the list with every light and the long
# filter strip, a window with three scopes and its documents, both dialogs, the preview; the
# list printout as PDF (en, de) rendered to PNG
if [ "$want" = all ] || [ "$want" = pqr ]; then
  build_targets morvane-pqr-shots
  pqrshots="$build/tools/pqrshots/morvane-pqr-shots"
  pqr_home=$(mktemp -d)
  (
    export HOME="$pqr_home" XDG_CONFIG_HOME="$pqr_home/.config"
    for state in list window newdlg printdlg preview; do
      shot "pqr-$state" "$pqrshots" --state "$state"
    done
    for lang in en de; do
      pdf="$out/pqr-list_${lang}.pdf"
      xvfb-run -a -s "-screen 0 1920x1200x24" "$pqrshots" --state pdf --lang "$lang" --shot "$pdf" >/dev/null 2>&1 \
        || echo "failed: $pdf" >&2
      [ -f "$pdf" ] && pdftoppm -png -r 80 "$pdf" "$out/pqr-list_${lang}" && echo "$pdf"
    done
  )
  rm -rf "$pqr_home"
fi

# --- wpspage: the WPS page of the main window over a folder of 5,000 WPS, filtered to the
# active ISO WPS, two of them open: the overview, the second tab, the new-WPS and new-pass dialogs
if [ "$want" = all ] || [ "$want" = wpspage ]; then
  build_targets morvane-wpspage-shots
  pageshots="$build/tools/wpspageshots/morvane-wpspage-shots"
  # a home of its own with the data folder the options point to by default
  shot_home=$(mktemp -d)
  (
    export HOME="$shot_home" XDG_CONFIG_HOME="$shot_home/.config"
    QT_QPA_PLATFORM=offscreen "$pageshots" --make "$shot_home/Documents/morvane/Data" 5000
    for page in list tab newwps newpass; do
      shot "wpspage-$page" "$pageshots" --page "$page"
    done
  )
  rm -rf "$shot_home"
fi

# --- wpqrpage: the WPQR page of the main window over a folder of 2,000 WPQR, two ISO WPQR
# open: the overview, the head, WPS and range-of-approval cards, an ASME WPQR, the read-only
# strip, the new-WPQR dialog (ISO; ASME with the WPS on offer; a used number refused)
if [ "$want" = all ] || [ "$want" = wpqrpage ]; then
  build_targets morvane-wpqrpage-shots
  wpqrshots="$build/tools/wpqrpageshots/morvane-wpqrpage-shots"
  shot_home=$(mktemp -d)
  (
    export HOME="$shot_home" XDG_CONFIG_HOME="$shot_home/.config"
    QT_QPA_PLATFORM=offscreen "$wpqrshots" --make "$shot_home/Documents/morvane/Data" 2000
    for page in list head wps scope scopeprocesses asme readonly newiso newasme newerror; do
      shot "wpqrpage-$page" "$wpqrshots" --page "$page"
    done
  )
  rm -rf "$shot_home"
fi

# --- wpqrtests: the tests card of the WPQR window (an ISO record with every test, its runs and
# requirements; the ASME and AWS general pages with the test centres; the choose dialog) and the
# WPQR list printout of 2,000 rows (PDF, first and last page as PNG)
if [ "$want" = all ] || [ "$want" = wpqrtests ]; then
  build_targets morvane-wpqrtests-shots
  testsshots="$build/tools/wpqrtestsshots/morvane-wpqrtests-shots"
  shot_home=$(mktemp -d)
  (
    export HOME="$shot_home" XDG_CONFIG_HOME="$shot_home/.config"
    QT_QPA_PLATFORM=offscreen "$testsshots" --make "$shot_home/Documents/morvane/Data"
    for page in general NT TT BT IT FT HT XT CT OT add asme aws choose; do
      shot "wpqrtests-$page" "$testsshots" --page "$page"
    done
    QT_QPA_PLATFORM=offscreen "$testsshots" --listpdf "$out/wpqrlist.pdf" 2000
    pages=$(pdfinfo "$out/wpqrlist.pdf" | awk '/^Pages:/ {print $2}')
    pdftoppm -png -r 80 -f 1 -l 1 "$out/wpqrlist.pdf" "$out/wpqrlist-first"
    pdftoppm -png -r 80 -f "$pages" -l "$pages" "$out/wpqrlist.pdf" "$out/wpqrlist-last"
  )
  rm -rf "$shot_home"
fi

# --- WPS window: ISO, ASME and AWS, side panel folded, heat treatment, read-only strip ---
if [ "$want" = all ] || [ "$want" = wpswindow ]; then
  build_targets morvane-wps-shots
  wpsshots="$build/tools/wpsshots/morvane-wps-shots"
  for norm in E A W; do
    shot "wps-window-$norm" "$wpsshots" --norm "$norm"
  done
  shot wps-window-folded "$wpsshots" --norm E --state folded
  shot wps-window-heat "$wpsshots" --norm A --state heat
  shot wps-window-readonly "$wpsshots" --norm W --state readonly
  # every tab of an ISO and an ASME WPS with five passes; 20 passes scrolled; a picker opened from a cell
  for norm in E A; do
    for tab in head general sketch passes heat addpage; do
      shot "wps-tab-$norm-$tab" "$wpsshots" --norm "$norm" --passes 5 --tab "$tab"
    done
    shot "wps-pick-$norm-gw" "$wpsshots" --norm "$norm" --passes 5 --pick gw
    shot "wps-pick-$norm-szw" "$wpsshots" --norm "$norm" --passes 5 --pick szw
  done
  shot wps-tab-E-passes20 "$wpsshots" --norm E --passes 20 --tab passes --scroll
  # five passes scrolled sideways: the parameter column beside its values
  shot wps-tab-E-passes5-scrolled "$wpsshots" --norm E --passes 5 --tab passes --scroll
  # the window after each pass command, run through its button; the question of "Delete pass"
  for command in new copy delete; do
    shot "wps-command-$command" "$wpsshots" --norm E --passes 5 --command "$command"
  done
  shot wps-command-delete-question "$wpsshots" --norm E --passes 5 --command delete --question
  # what a pick writes, shown at once
  shot wps-pick-E-gw-result "$wpsshots" --norm E --passes 5 --pick gw --result
  shot wps-pick-E-szw-result "$wpsshots" --norm E --passes 5 --pick szw --result
fi

# --- cost: the cost window with three calculations: results per metre and per hour, the
# calculation tab with an open cell editor and the side panel, the US unit system
if [ "$want" = all ] || [ "$want" = cost ] || [ "$want" = main ]; then
  build_targets morvane-cost-shots
  costshots="$build/tools/costshots/morvane-cost-shots"
  for state in metre hour calc us; do
    shot "cost-$state" "$costshots" --state "$state"
  done
fi

# --- welder tree column sets: welder, ISO-welder and ASME-welder sets with alarm icons --
if [ "$want" = all ] || [ "$want" = welders ]; then
  build_targets morvane-welder-shots
  shot welder-columns "$build/tools/weldershots/morvane-welder-shots"
fi

# --- welderpage: the welder page of the main window over a register of 5,000 welders: each norm
# tab, a focused qualification, welders sorted by name, inactive rows, a hint, the alarm glyph per level
if [ "$want" = all ] || [ "$want" = welderpage ]; then
  build_targets morvane-welderpage-shots
  pageshots="$build/tools/welderpageshots/morvane-welderpage-shots"
  shot_home=$(mktemp -d)
  (
    export HOME="$shot_home" XDG_CONFIG_HOME="$shot_home/.config"
    QT_QPA_PLATFORM=offscreen "$pageshots" --make "$shot_home/Documents/morvane/Data" 5000
    for tab in E A W X; do
      shot "welderpage-tab-$tab" "$pageshots" --page tab --tab "$tab"
    done
    shot welderpage-quali "$pageshots" --page quali
    shot welderpage-welder-sorted "$pageshots" --page welder
    shot welderpage-inactive "$pageshots" --page inactive
    shot welderpage-hint "$pageshots" --page hint
    for level in 0 1 2 3 4; do
      shot "welderpage-overlay-$level" "$pageshots" --page tab --level "$level"
    done
  )
  rm -rf "$shot_home"
fi

# --- qualieditor: the qualification editor of the real program: the ISO welder and operator
# forms, the ASME form with three processes, the other-certificate form, the date tool bar, and the
# dialog before a new qualification for the ISO and the ASME tab
if [ "$want" = all ] || [ "$want" = qualieditor ]; then
  build_targets morvane-quali-shots morvane-welderpage-shots morvane-gallery
  shot sketchdim "$build/tools/gallery/morvane-gallery" --page sketchdim
  qualishots="$build/tools/qualishots/morvane-quali-shots"
  pageshots="$build/tools/welderpageshots/morvane-welderpage-shots"
  shot_home=$(mktemp -d)
  (
    export HOME="$shot_home" XDG_CONFIG_HOME="$shot_home/.config"
    QT_QPA_PLATFORM=offscreen "$pageshots" --make "$shot_home/Documents/morvane/Data" 40
    for page in iso operator asme other datebar isoscope isoexams asme-overview asme-material asme-quali \
      asme-process asme-tests asme-centres values-fracture values-macro; do
      shot "qualieditor-$page" "$qualishots" --page "$page"
    done
    shot qualieditor-newdlg-E "$qualishots" --page newdlg --tab E
    shot qualieditor-newdlg-A "$qualishots" --page newdlg --tab A
  )
  rm -rf "$shot_home"
fi

# --- welderprops: the property pages beside the welder tree over a small register: a welder with
# photo and document folder, an ISO qualification with three protocol entries on both extension tabs,
# two qualifications selected, an other certificate
if [ "$want" = all ] || [ "$want" = welderprops ]; then
  build_targets morvane-welderpage-shots
  pageshots="$build/tools/welderpageshots/morvane-welderpage-shots"
  shot_home=$(mktemp -d)
  (
    export HOME="$shot_home" XDG_CONFIG_HOME="$shot_home/.config"
    QT_QPA_PLATFORM=offscreen "$pageshots" --make "$shot_home/Documents/morvane/Data" 40
    for page in props-welder props-six props-cert props-two props-other; do
      shot "welderpage-$page" "$pageshots" --page "$page"
    done
  )
  rm -rf "$shot_home"
fi

# --- welderlists: the filter tab with its hints, the to-do dialog, the print choice and the column
# dialog of the ISO welder list over a register of 300 welders; the printouts of the lists (ISO
# welders and operators, ASME welders, other certificates) and of the plan as PDF, rendered to PNG
if [ "$want" = all ] || [ "$want" = welderlists ]; then
  build_targets morvane-welderlist-shots morvane-welderpage-shots
  listshots="$build/tools/welderlistshots/morvane-welderlist-shots"
  pageshots="$build/tools/welderpageshots/morvane-welderpage-shots"
  shot_home=$(mktemp -d)
  (
    export HOME="$shot_home" XDG_CONFIG_HOME="$shot_home/.config"
    QT_QPA_PLATFORM=offscreen "$pageshots" --make "$shot_home/Documents/morvane/Data" 300
    for page in filter todo printchoice listconfig; do
      shot "welderlists-$page" "$listshots" --page "$page"
    done
    for lang in en de; do
      for list in E:welder E:operator A:welder X:other todo; do
        name="welderlist-${list/:/-}-$lang"
        if [ "$list" = todo ]; then
          xvfb-run -a "$listshots" --page todopdf --lang "$lang" --pdf "$out/$name.pdf" >/dev/null 2>&1 || echo "failed: $name" >&2
        else
          xvfb-run -a "$listshots" --page listpdf --tab "${list%%:*}" --dest "${list##*:}" --lang "$lang" \
            --pdf "$out/$name.pdf" >/dev/null 2>&1 || echo "failed: $name" >&2
        fi
        [ -f "$out/$name.pdf" ] && pdftoppm -png -r 80 "$out/$name.pdf" "$out/$name" && echo "$out/$name.pdf"
      done
    done
  )
  rm -rf "$shot_home"
fi

# --- wpqrprint: the WPQR printouts of a filled record -----------------------
# The whole WPQR of an ISO record (three processes) and of an ASME record (five
# processes) and the AWS PQR, in en, de and en+de, and the test results, as PDF
# rendered to PNG (pdftoppm); the preview window at scale 1 and 2.
if [ "$want" = all ] || [ "$want" = wpqrprint ]; then
  build_targets morvane-wpqr-print-shots
  wpqrshots="$build/tools/wpqrprintshots/morvane-wpqr-print-shots"
  shot_home=$(mktemp -d)
  (
    export XDG_CONFIG_HOME="$shot_home/.config"
    for job in "E 3 en" "E 3 de" "E 3 ende" "A 5 en" "A 5 ende" "W 3 en" "W 3 ende"; do
      set -- $job
      pdf="$out/wpqrprint-$1-$2-$3.pdf"
      QT_QPA_PLATFORM=offscreen "$wpqrshots" --norm "$1" --procs "$2" --print "$3" --pdf "$pdf" >/dev/null 2>&1 \
        || echo "failed: $pdf" >&2
      [ -f "$pdf" ] && pdftoppm -png -r 80 "$pdf" "$out/wpqrprint-$1-$2-$3" && echo "$pdf"
    done
    for norm in E A; do
      pdf="$out/wpqrprint-tests-$norm.pdf"
      QT_QPA_PLATFORM=offscreen "$wpqrshots" --norm "$norm" --tests --pdf "$pdf" >/dev/null 2>&1 || echo "failed: $pdf" >&2
      [ -f "$pdf" ] && pdftoppm -png -r 80 "$pdf" "$out/wpqrprint-tests-$norm" && echo "$pdf"
    done
    shot "wpqrprint-preview-iso" "$wpqrshots" --norm E
    shot "wpqrprint-preview-asme" "$wpqrshots" --norm A --procs 5
  )
  rm -rf "$shot_home"
fi

# --- certprint: the welder certificates of made-up qualifications -----------
# ISO 9606-1 welder, ISO 14732 operator, ISO 9606-2 welder with remarks (en,
# de, en+de) and ASME welder with three processes, ASME operator, AWS welder
# (en, en+de) as PDFs rendered to PNG (pdftoppm), and the preview windows.
if [ "$want" = all ] || [ "$want" = certprint ]; then
  build_targets morvane-cert-shots
  certshots="$build/tools/certshots/morvane-cert-shots"
  shot_home=$(mktemp -d)
  (
    export XDG_CONFIG_HOME="$shot_home/.config"
    for job in "iso en" "iso de" "iso ende" "op en" "op de" "op ende" "iso2 en" "iso2 de" "iso2 ende" \
               "asme en" "asme ende" "asmeop en" "asmeop ende" "aws en" "aws ende"; do
      set -- $job
      pdf="$out/certprint-$1-$2.pdf"
      QT_QPA_PLATFORM=offscreen "$certshots" --kind "$1" --print "$2" --pdf "$pdf" >/dev/null 2>&1 \
        || echo "failed: $pdf" >&2
      [ -f "$pdf" ] && pdftoppm -png -r 80 "$pdf" "$out/certprint-$1-$2" && echo "$pdf"
    done
    for kind in iso asme; do
      shot "certprint-preview-$kind" "$certshots" --kind "$kind"
    done
  )
  rm -rf "$shot_home"
fi

echo "Shots in $out"

# --- weld data record card: every tab of an ISO and an ASME record with 40 passes, the
# calculation pop-up, the protocol dialog; the workshop protocol (blank, ISO, ASME) as PDF
# and as pages
if [ "$want" = all ] || [ "$want" = wdr ]; then
  build_targets morvane-wdr-shots
  wdrshots="$build/tools/wdrshots/morvane-wdr-shots"
  for norm in E A; do
    for tab in overview process materials pwht soaking welder passes sketch popup dialog; do
      [ "$norm" = A ] && [ "$tab" = materials ] && continue
      shot "wdr-$norm-$tab" "$wdrshots" --norm "$norm" --tab "$tab"
    done
  done
  for kind in blank E A; do
    pdf="$out/wdr-protocol-$kind.pdf"
    QT_QPA_PLATFORM=offscreen "$wdrshots" --norm "$kind" --pdf "$pdf" >/dev/null 2>&1 || echo "failed: $pdf" >&2
    [ -f "$pdf" ] && pdftoppm -png -r 80 "$pdf" "$out/wdr-protocol-$kind" && echo "$pdf"
  done
fi
