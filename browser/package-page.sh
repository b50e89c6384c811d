#!/usr/bin/env bash
# Puts the linked page, the shell's static files (manifest, icons, service worker) and the files
# fetched after the first frame into the page folder, and beside each a gzip and a brotli copy for
# servers that send precompressed files.
# Files are copied and compressed again only when they changed.
#   browser/package-page.sh LINK_OUTPUT_DIR PAGE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$1
page=$2
mkdir -p "$page"

put() {  # put SOURCE NAME: copy when different
  if ! cmp -s "$1" "$page/$2"; then mkdir -p "$(dirname "$page/$2")" && cp "$1" "$page/$2"; fi
}

# The files the page fetches after the first frame (browser/late-files.txt), in the order fetched,
# beside the page under assets/ where the game looks for them.
assets=$(cd "$here/../assets" && pwd)
late=()
declare -A is_late=()
shopt -s nullglob
while IFS= read -r pattern; do
  [[ -z "$pattern" || "$pattern" == \#* ]] && continue
  for f in "$assets"/$pattern; do
    rel=assets/${f#"$assets"/}
    [ -n "${is_late[$rel]:-}" ] && continue
    is_late[$rel]=1
    late+=("$rel")
  done
done < "$here/late-files.txt"
shopt -u nullglob
late_json=""
for rel in "${late[@]}"; do
  put "$here/../$rel" "$rel"
  late_json+="${late_json:+,}[\"$rel\",$(stat -c %s "$page/$rel")]"
done
late_json="[$late_json]"
# Files left from a build that fetched more.
if [ -d "$page/assets" ]; then
  while IFS= read -r f; do
    rel=${f#"$page"/}
    [ -n "${is_late[$rel]:-}" ] || rm -f "$f" "$f.br" "$f.gz"
  done < <(find "$page/assets" -type f ! -name '*.br' ! -name '*.gz')
fi
for f in airtime.js airtime.wasm airtime.data; do put "$out/$f" "$f"; done
sed -e "s/@WASM_BYTES@/$(stat -c %s "$out/airtime.wasm")/" -e "s/@DATA_BYTES@/$(stat -c %s "$out/airtime.data")/" \
  -e "s|@LATE_FILES@|$late_json|" "$out/airtime.html" > "$page/airtime.html.new"
put "$page/airtime.html.new" airtime.html
rm "$page/airtime.html.new"
for f in manifest.webmanifest icon-192.png icon-512.png; do put "$here/shell/$f" "$f"; done

# The service worker names its cache after the game's files, so a new build installs a new cache
# and drops the old one; the same build keeps it.
version=$(cd "$page" && cat airtime.html airtime.js airtime.wasm airtime.data manifest.webmanifest "${late[@]}" | sha256sum | cut -c1-16)
sed -e "s/@BUILD_VERSION@/$version/" -e "s|@LATE_FILES@|$late_json|" "$here/shell/sw.js" > "$page/sw.js.new"
if cmp -s "$page/sw.js.new" "$page/sw.js"; then rm "$page/sw.js.new"; else mv "$page/sw.js.new" "$page/sw.js"; fi

for f in airtime.html airtime.js airtime.wasm airtime.data sw.js manifest.webmanifest "${late[@]}"; do
  if [ ! -f "$page/$f.gz" ] || [ "$page/$f" -nt "$page/$f.gz" ]; then
    gzip -9 -n -k -f "$page/$f" && touch -r "$page/$f" "$page/$f.gz"
  fi
  if command -v brotli >/dev/null && { [ ! -f "$page/$f.br" ] || [ "$page/$f" -nt "$page/$f.br" ]; }; then
    # The copy takes its file's time to the nanosecond, so the next run sees it as current.
    brotli -q 11 -f -k "$page/$f" && touch -r "$page/$f" "$page/$f.br"
  fi
done
