#!/usr/bin/env bash
# Fetches the Debian source packages the web build compiles with emcc (Bullet, pugixml, libmd's
# SHA-256) into build/web-src (or $1). The deb-src entry lives in a private sources list with
# its own package lists, so the system's apt configuration and lists are left as they are.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dest=${1:-$here/../build/web-src}
packages=(bullet pugixml libmd)
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)

have_all=1
for p in "${packages[@]}"; do [ -f "$dest/$p.ready" ] || have_all=0; done
[ $have_all -eq 1 ] && exit 0

apt_dir="$dest/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
# The same mirror and suite the system installs from, as a source entry.
cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root"
)
apt-get "${apt_opts[@]}" update -qq
cd "$dest"
for p in "${packages[@]}"; do
  [ -f "$p.ready" ] && continue
  rm -rf "$p"
  mkdir -p "$p.tmp"
  (cd "$p.tmp" && apt-get "${apt_opts[@]}" source -qq --download-only "$p" && dpkg-source --no-check -x ./*.dsc ../"$p" >/dev/null)
  rm -rf "$p.tmp"
  touch "$p.ready"
done
