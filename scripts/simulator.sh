#!/usr/bin/env bash
# Usage: scripts/simulator.sh RADIOSIM PROGRAM [simulator options]
# Runs the radio simulator RADIOSIM as the radio of PROGRAM (heron, pelican or
# osprey), as scripts/run.sh starts it: its memory and a link to its port
# ("radio") in the user's state folder, so a later run keeps what the last
# write left. Prints the port's path; ends on SIGTERM.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 RADIOSIM PROGRAM [simulator options]" >&2
  exit 2
fi
radiosim=$1 program=$2
shift 2
case "$program" in
  heron) family=B ;;
  pelican) family=A ;;
  osprey) family=C ;;
  *) echo "unknown program: $program (heron, pelican or osprey)" >&2; exit 2 ;;
esac
state="${XDG_STATE_HOME:-$HOME/.local/state}/$program-radiosim"
mkdir -p "$state"
exec "$radiosim" --family "$family" --link "$state/radio" --memory "$state/memory.bin" "$@"
