#!/bin/sh
# Two processes deleting different formations at the same moment, many
# rounds (default 300): both deletions must be in the file afterwards and
# neither process may report an error. The test command runs 30 rounds.
#
#   tests/data/race.sh [rounds] [build folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-300}
build=${2:-$here/../../build}
VORLA_RACE_ROUNDS=$rounds "$build/tests/data/data_tests" \
  --gtest_filter='RewriteSafety.TwoProcessesDeletingAtOnceKeepBothDeletions'
