#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: on Qt's offscreen platform, and the real
# programs under a real window manager on a virtual X server.
#   ./test.sh              warnings as errors
#   ./test.sh --sanitize   the same under AddressSanitizer and UndefinedBehaviorSanitizer
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

options=(-DCMAKE_BUILD_TYPE=Debug -DVOREL_WERROR=ON)
build="$ROOT/build-test"
if [ "${1:-}" = "--sanitize" ]; then
    options+=(-DVOREL_SANITIZE=ON)
    build="$ROOT/build-sanitize"
    export ASAN_OPTIONS="detect_leaks=0:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
elif [ -n "${1:-}" ]; then
    echo "usage: ./test.sh [--sanitize]" >&2
    exit 2
fi

install_missing_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_tree "$build" "${options[@]}"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
