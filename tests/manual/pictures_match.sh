#!/bin/sh
# The manual's pictures show the windows as they are: both screenshot tools
# photograph the windows afresh into a temporary folder, and every picture
# must equal the committed one in docs/manual/images byte for byte (the
# pictures are written by the same encoder, so equal pixels give equal
# bytes). A window that changed by a single pixel fails here; after a
# deliberate change run `cmake --build <build> --target screenshots`, look
# at the pictures and commit them.
#
#   pictures_match.sh <program tool> <installer tool> <assets> <images>
set -eu
program_tool=$1
installer_tool=$2
assets=$3
images=$4

fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$program_tool" "$assets" "$fresh" >/dev/null
"$installer_tool" "$fresh" >/dev/null

status=0
count=0
for picture in "$fresh"/*.png; do
    name=$(basename "$picture")
    count=$((count + 1))
    if [ ! -f "$images/$name" ]; then
        echo "missing in the manual: $name"
        status=1
    elif ! cmp -s "$picture" "$images/$name"; then
        echo "differs from the window: $name"
        status=1
    fi
done
if [ "$count" -eq 0 ]; then
    echo "the tools wrote no picture"
    exit 1
fi
[ "$status" -eq 0 ] || echo "renew with: cmake --build <build> --target screenshots"
exit "$status"
