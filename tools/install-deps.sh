#!/usr/bin/env bash
# Installs the Debian packages of the given sections of tools/packages.txt (default: every section) that are
# missing, e.g. `install-deps.sh build` for a build without tests and benchmarks.
# As root it runs apt-get itself; otherwise it prints the command and stops.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sections=("$@")
if [ ${#sections[@]} -eq 0 ]; then
  mapfile -t sections < <(sed -n 's/^\[\(.*\)\]\s*$/\1/p' "$here/packages.txt")
fi
wanted=()
for s in "${sections[@]}"; do
  if ! grep -q "^\[$s\]" "$here/packages.txt"; then
    echo "install-deps.sh: no section [$s] in tools/packages.txt" >&2
    exit 2
  fi
  # The names between the section's heading and the next one, without comments.
  mapfile -t names < <(awk -v want="[$s]" '/^\[/ { on = ($0 == want); next } on && !/^[[:space:]]*(#|$)/ { print $1 }' \
    "$here/packages.txt")
  wanted+=("${names[@]}")
done
missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y --no-install-recommends "${missing[@]}"
