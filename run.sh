#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts one program:
#   ./run.sh vorel7   (or vorel6, vorel5)
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

program="${1:-vorel7}"
case "$program" in
    vorel7) draw_file=match7.txt ;;
    vorel6) draw_file=match6.txt ;;
    vorel5) draw_file=match5.txt ;;
    *) echo "usage: ./run.sh vorel7|vorel6|vorel5" >&2; exit 2 ;;
esac

install_missing_packages "${PACKAGES[@]}"
build="$ROOT/build-release"
build_tree "$build" -DCMAKE_BUILD_TYPE=Release -DVOREL_TESTS=OFF -DVOREL_BENCH=OFF

# The program reads its draw file from its own folder; start with the sample when none is there.
if [ ! -e "$build/$draw_file" ]; then
    cp "$ROOT/samples/$draw_file" "$build/$draw_file"
    echo "Placed the sample draws $build/$draw_file (replace them with the latest results)."
fi
exec "$build/$program"
