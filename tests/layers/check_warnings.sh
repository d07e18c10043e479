#!/usr/bin/env bash
# Every source file of the project is compiled with the project's warnings
# (the interface target vorla_warnings): a target that does not reach it
# would let its warnings pass unseen, also under warnings-as-errors.
#
#   check_warnings.sh <compile_commands.json>
set -euo pipefail
commands=$1
total=$(grep -c '"command":' "$commands" || true)
if [ "$total" -eq 0 ]; then
  echo "no compile command in $commands"
  exit 1
fi
without=$(grep '"command":' "$commands" | grep -v -- ' -Wall ' || true)
if [ -n "$without" ]; then
  echo "compiled without the project's warnings:"
  echo "$without" | grep -o -- ' -c [^ "]*' | sed 's/ -c /  /'
  exit 1
fi
