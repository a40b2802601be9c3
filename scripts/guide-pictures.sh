#!/bin/sh
# Makes the pictures of docs/getting-started.md from the program's own windows: the window test
# of the first frame makes the guide's 24 m portal offscreen, step by step through the menus and
# dialogs with the guide's values, in Vietnamese and in English, grabs each window as the guide
# shows it (QWidget::grab, into <build>/first-frame/) and runs it; this script copies the
# pictures into docs/pictures/.
#   scripts/guide-pictures.sh            (after a build in build/; VEK_BUILD=<dir> for another)
set -eu
cd "$(dirname "$0")/.."
build=${VEK_BUILD:-build}
jobs=${VEK_JOBS:-4}
cmake --build "$build" -j "$jobs" --target test_app
export QT_QPA_PLATFORM=offscreen
rm -rf "$build/first-frame"
"$build/bin/test_app" --gtest_filter='FirstFrame.*' >/dev/null
out=docs/pictures
mkdir -p "$out"
for lang in vi en; do
  for form in main-window frmTVKC frmTVKI2 frmDnTK1 frmTKVN1 FrmChuyenViChoPhep frmTHTai frmLKThanh \
              frmLKCot frmTSBulong frmLuachon frmTiendo moments; do
    if [ -f "$build/first-frame/$form-$lang.png" ]; then
      cp "$build/first-frame/$form-$lang.png" "$out/$form-$lang.png"
    else
      echo "guide-pictures: no picture of $form ($lang) under $build/first-frame" >&2
      exit 1
    fi
  done
done
echo "guide-pictures: pictures in $out"
