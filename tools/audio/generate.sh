#!/usr/bin/env bash
# Regenerates every clip under assets/Audio (see README.md beside this script).
# Usage: tools/audio/generate.sh [filter]   e.g. "Effects/" or "Music/02"
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

missing=()
/usr/bin/python3 -c 'import numpy' 2>/dev/null || missing+=(python3-numpy)
command -v oggenc >/dev/null || missing+=(vorbis-tools)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's interpreter, which sees Debian's numpy.
exec /usr/bin/python3 "$here/make_audio.py" "$@"
