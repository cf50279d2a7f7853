#!/usr/bin/env bash
# Writes the Debian packages of a Release build into a temporary folder, the timer's and the
# display library's, and holds them to Debian's rules: lintian must find no error and no
# warning but the accepted ones. Each package must have its own program's version: the
# timer's package TIMER_VERSION, the library's packages LIBRARY_VERSION with a Debian
# revision after it, from a source of their own. Each must carry the changelog of the source
# it names, whose newest entry is the package's version, under the name Debian gives it:
# changelog.gz in a package of Debian's own (a version without a revision),
# changelog.Debian.gz otherwise.
#
# tests/package/lintian.sh CPACK BUILD_DIR ACCEPTED_TAGS_FILE TIMER_VERSION LIBRARY_VERSION
# Exits 77 (skipped) when cpack or lintian is not installed.
set -uo pipefail
if [ $# -ne 5 ]; then
    echo "usage: tests/package/lintian.sh CPACK BUILD_DIR ACCEPTED_TAGS_FILE TIMER_VERSION" \
        "LIBRARY_VERSION" >&2
    exit 2
fi
cpack=$1 build=$2 accepted=$3 timer_version=$4 library_version=$5
for tool in "$cpack" lintian; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The timer's packages and the display library's, each from its own configuration file.
log=
for config in CPackConfig.cmake CPackDisplayConfig.cmake; do
    if ! written=$(cd "$build" && "$cpack" -G DEB --config "$config" -B "$out" 2>&1); then
        printf '%s\n' "$written"
        exit 1
    fi
    log+=$written$'\n'
done
shopt -s nullglob
debs=("$out"/*.deb)
if [ ${#debs[@]} -eq 0 ]; then
    printf '%sno package was written\n' "$log"
    exit 1
fi

status=0 timer_packages=0 library_packages=0
# fail PACKAGE VERSION MESSAGE: reports what is wrong with a package.
fail() {
    echo "$1 $2: $3"
    status=1
}
for deb in "${debs[@]}"; do
    package=$(dpkg-deb -f "$deb" Package)
    version=$(dpkg-deb -f "$deb" Version)
    # The source it is built from: the Source field's name, or the package's own.
    source=$(dpkg-deb -f "$deb" Source | sed 's/ .*//')
    source=${source:-$package}

    if [ "$package" = kettora ]; then
        timer_packages=$((timer_packages + 1))
        [ "$version" = "$timer_version" ] || fail "$package" "$version" "not the timer's version"
    else
        library_packages=$((library_packages + 1))
        [[ "$version" =~ ^${library_version//./[.]}-[0-9]+$ ]] ||
            fail "$package" "$version" "not the library's version $library_version-<revision>"
        [ "$source" != kettora ] || fail "$package" "$version" "built from the timer's source"
    fi

    changelog=changelog.Debian.gz
    [[ "$version" == *-* ]] || changelog=changelog.gz
    entry=$(dpkg-deb --fsys-tarfile "$deb" |
            tar -xO "./usr/share/doc/$package/$changelog" 2>/dev/null |
            gzip -dc 2>/dev/null | sed -n '1s/^\([^ ]*\) (\([^)]*\)).*/\1 \2/p')
    if [ -z "$entry" ]; then
        fail "$package" "$version" "no $changelog"
    elif [ "$entry" != "$source $version" ]; then
        fail "$package" "$version" "the newest entry of $changelog is '$entry', not '$source $version'"
    else
        echo "$package $version: $changelog of $source"
    fi
done
if [ $timer_packages -ne 1 ] || [ $library_packages -lt 2 ]; then
    echo "written: $timer_packages of the timer's package, $library_packages of the library's"
    status=1
fi

# Exit status 2 on any error or warning that is not on the accepted list.
lintian --fail-on error,warning --suppress-tags-from-file "$accepted" "${debs[@]}" || status=1
exit $status
