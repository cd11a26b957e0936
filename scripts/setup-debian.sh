# Shared by ./run and ./test: the Debian packages the project needs, installed
# with apt-get only when missing.
# Qt's Russian translation speaks for the standard dialogs; Qt Charts draws the
# statistics charts, and its CMake package needs Qt's OpenGL one, which it does
# not pull in.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libshp-dev libsqlite3-dev nlohmann-json3-dev qt6-base-dev
    qt6-translations-l10n qt6-charts-dev libqt6opengl6-dev)
# clang with its sanitizer and libFuzzer runtimes, for the fuzz build.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The package check of CI: cpack's DEB generator (dpkg-shlibdeps, file), lintian,
# the validators of the desktop entry and the AppStream metainfo, man to find
# the manual pages, systemd-analyze for the unit, bash-completion to try the
# completion.
PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream man-db systemd bash-completion)
TEST_PACKAGES=(clang-format googletest libgtest-dev libbenchmark-dev python3-stdnum python3-dbfread python3-dbf xvfb xauth fonts-dejavu-core poppler-utils)

ensure_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
