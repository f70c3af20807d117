#!/bin/sh
# A Recent folder holding a symbolic link that looks like a shortcut (sym.lnk) to a file
# elsewhere, for the Recycle Bin's tests: only the link itself may ever move. Windows programs
# cannot make one here, so it is made from outside, in the run's prefix, as
# C:\murkwell-recent-link; the test writes the shortcut it points to.
set -eu
root="${WINEPREFIX:?run the tests through tools/test}/drive_c/murkwell-recent-link"
rm -rf "$root"
mkdir -p "$root/Recent" "$root/Elsewhere"
ln -s ../Elsewhere/real.lnk "$root/Recent/sym.lnk"
test -L "$root/Recent/sym.lnk"
