#!/bin/sh
# Makes the pictures of docs/getting-started.md from the program's own windows: the test binaries
# open every form offscreen on the 24 m portal example, in Vietnamese and in English, and grab it
# (QWidget::grab); this script copies the ones the guide shows into docs/pictures/.
#   scripts/guide-pictures.sh            (after a build in build/; VEK_BUILD=<dir> for another)
set -eu
cd "$(dirname "$0")/.."
build=${VEK_BUILD:-build}
jobs=${VEK_JOBS:-4}
cmake --build "$build" -j "$jobs" --target test_app test_input
export QT_QPA_PLATFORM=offscreen
# Every form in both languages (form-fit/<form>-<vi|en>.png), the main window (main-window-
# captions-<vi|en>.png), the joint dialogs with every picture (input-dialogs/).
"$build/bin/test_app" --gtest_filter='FormFit.EveryTextHasRoomInEitherLanguage:AppTest.CaptionsFollowTheLanguageFromTheStartAndAtTheSwitch' >/dev/null
"$build/bin/test_input" --gtest_filter='ConnectionDialogLayout.*' >/dev/null
out=docs/pictures
mkdir -p "$out"
for lang in vi en; do
  cp "$build/main-window-captions-$lang.png" "$out/main-window-$lang.png"
  for form in frmTVKI2 frmDnTK1 FrmChuyenViChoPhep frmTHTai frmLKThanh frmLKCot frmLuachon; do
    if [ -f "$build/form-fit/$form-$lang.png" ]; then
      cp "$build/form-fit/$form-$lang.png" "$out/$form-$lang.png"
    else
      echo "guide-pictures: no picture of $form ($lang) under $build/form-fit" >&2
      exit 1
    fi
  done
done
echo "guide-pictures: pictures in $out"
