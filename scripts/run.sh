#!/usr/bin/env bash
# Builds Roventa Studio and starts it, optionally with a backup file:
#   scripts/run.sh [backup-file]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arg=()
[ $# -gt 0 ] && arg=("$(realpath -m "$1")")
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target roventa
exec "$root/build/src/app/roventa" "${arg[@]}"
