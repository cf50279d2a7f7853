#!/usr/bin/env bash
# Writes the Debian packages of a Release build into a temporary folder and holds them to
# Debian's rules: lintian must find no error and no warning but the accepted ones, and
# each package's changelog must name the version the package has.
#
# tests/package/lintian.sh CPACK BUILD_DIR ACCEPTED_TAGS_FILE
# Exits 77 (skipped) when cpack or lintian is not installed.
set -uo pipefail
if [ $# -ne 3 ]; then
    echo "usage: tests/package/lintian.sh CPACK BUILD_DIR ACCEPTED_TAGS_FILE" >&2
    exit 2
fi
cpack=$1 build=$2 accepted=$3
for tool in "$cpack" lintian; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! log=$(cd "$build" && "$cpack" -G DEB -B "$out" 2>&1); then
    printf '%s\n' "$log"
    exit 1
fi
shopt -s nullglob
debs=("$out"/*.deb)
if [ ${#debs[@]} -eq 0 ]; then
    printf '%s\nno package was written\n' "$log"
    exit 1
fi

status=0
for deb in "${debs[@]}"; do
    package=$(dpkg-deb -f "$deb" Package)
    version=$(dpkg-deb -f "$deb" Version)
    # The package's own changelog, whatever its name, and its newest entry's version.
    newest=$(dpkg-deb --fsys-tarfile "$deb" |
             tar -xO --wildcards "./usr/share/doc/$package/changelog*.gz" 2>/dev/null |
             gzip -dc 2>/dev/null | sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p')
    if [ "$newest" != "$version" ]; then
        echo "$package $version: the changelog's newest entry is '${newest:-missing}'"
        status=1
    else
        echo "$package $version"
    fi
done

# Exit status 2 on any error or warning that is not on the accepted list.
lintian --fail-on error,warning --suppress-tags-from-file "$accepted" "${debs[@]}" || status=1
exit $status
