#!/usr/bin/env bash
# Every link and picture of the README and of docs/ that names a file of the tree names one that
# exists: text moved between the pages must not leave a link behind.
# usage: tests/docs/links_test.sh
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"

broken=()
checked=0
for page in README.md docs/*.md; do
  # Markdown's inline links and pictures: ](target), the target up to a space or ")".
  while IFS= read -r target; do
    case "$target" in
      http://* | https://* | mailto:* | '#'*) continue ;;
    esac
    checked=$((checked + 1))
    [ -e "$(dirname "$page")/${target%%#*}" ] || broken+=("$page: $target")
  done < <(grep -oE '\]\([^) ]+' "$page" | cut -c3-)
done
# A pattern that found nothing would pass any page.
[ "$checked" -gt 0 ] || { echo "FAIL: no link to a file found in README.md and docs/" >&2; exit 1; }
if [ ${#broken[@]} -gt 0 ]; then
  printf 'FAIL: a link names no file: %s\n' "${broken[@]}" >&2
  exit 1
fi
echo "PASS: $checked links to files of the tree, each to a file that exists"
