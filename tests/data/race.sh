#!/bin/sh
# Two writers at once, many rounds (default 300), neither may lose a change
# nor report an error:
#  - two processes deleting different formations at the same moment (the
#    test command runs 30 rounds);
#  - two data folders sharing objects.dat through a link, a process
#    appending in each (the test command runs 40 appends each).
#
#   tests/data/race.sh [rounds] [build folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-300}
build=${2:-$here/../../build}
VORLA_RACE_ROUNDS=$rounds "$build/tests/data/data_tests" \
  --gtest_filter='RewriteSafety.TwoProcessesDeletingAtOnceKeepBothDeletions:FileChanges.TwoFoldersSharingAFileThroughALinkLoseNoAppend'
