# shellcheck shell=bash
# What ./dev needs before it can build and run. Each step does nothing when its result is already there.
: "${root:?the folder of the project}"

packages=(
    cmake ninja-build g++ g++-mingw-w64-i686-posix googletest openssl
    wine wine32:i386 libgnutls30:i386 xvfb fonts-wine fonts-liberation iproute2
    clang-format clang-tidy shellcheck librsvg2-bin qpdf
)
jsoncpp_archive=libjsoncpp_1.9.5.orig.tar.gz
jsoncpp_sha256=f409856e5920c18d0c2fb85276e24ee607d2a09b5e7d5f0a371368903c275da2

# Progress goes to standard error: standard output belongs to the editor's events.
say() {
    echo "==> $*" >&2
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local package missing=()
    for package in "${packages[@]}"; do
        [[ $(dpkg-query -W -f '${db:Status-Abbrev}' "$package" 2>/dev/null) == ii* ]] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    say "Installing ${missing[*]}"
    as_root dpkg --add-architecture i386
    as_root apt-get -qq update >&2
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends "${missing[@]}" >&2
}

# download_from_debian FOLDER TYPE SUITE APT-GET-ARGUMENTS...
# Downloads into a new FOLDER from the system's Debian mirror, with lists of its own: the system's stay as they are.
download_from_debian() {
    local work=$1 type=$2 suite=$3
    rm -rf "$work"
    mkdir -p "$work"/{lists/partial,cache,unpacked}
    # shellcheck disable=SC2016 # apt fills these in
    apt-get indextargets --no-release-info --format '$(REPO_URI)' 'Release: bookworm' 'Component: main' | sort -u |
        sed "s|.*|$type [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] & $suite main|" >"$work/sources.list"

    local apt=(apt-get -qq -o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o "APT::Sandbox::User=$(id -un)")
    "${apt[@]}" update >&2 || true # a third-party repository may fail here; Debian's own is enough
    (cd "$work" && "${apt[@]}" "${@:4}" >&2)
}

fetch_jsoncpp() {
    local target=$root/build/jsoncpp work=$root/build/download
    [ ! -d "$target" ] || return 0

    say "Fetching jsoncpp"
    download_from_debian "$work" deb-src bookworm source --download-only libjsoncpp
    echo "$jsoncpp_sha256  $work/$jsoncpp_archive" | sha256sum --check --quiet >&2
    tar -xzf "$work/$jsoncpp_archive" -C "$work/unpacked" --strip-components=1 --no-same-owner
    mv "$work/unpacked" "$target"
    rm -rf "$work"
}

# Some kernels, mostly of virtual machines, run no 32-bit programs. There Wine runs under QEMU's user-mode emulator:
# the one from the backports, because Debian 12's own lacks MAP_FIXED_NOREPLACE, by which Wine lays out its memory.
make_wine_emulator() {
    local target=$root/build/wine/emulated work=$root/build/download
    if /usr/lib/wine/wine --version &>/dev/null; then
        rm -rf "$target"
        return 0
    fi
    cmp -s /usr/lib/wine/wine "$target/lib/wine/wine" && return 0

    say "This kernel runs no 32-bit programs: fetching an emulator for Wine"
    download_from_debian "$work" deb bookworm-backports download qemu-user/bookworm-backports
    local tree=$work/unpacked
    mkdir -p "$tree"/{bin,lib/wine} "${target%/*}"
    dpkg-deb --fsys-tarfile "$work"/qemu-user_*.deb | tar -x -C "$tree/bin" --strip-components=3 ./usr/bin/qemu-i386

    # Wine starts its processes through the "wine-preloader" and "wineserver" that lie beside its loader. A copy of
    # the loader with our scripts beside it so keeps them all in the emulator, with no change to the system.
    cp /usr/lib/wine/wine "$tree/lib/wine"
    ln -s /usr/lib/i386-linux-gnu "$tree/lib"
    ln -s /usr/share "$tree"
    local name
    for name in bin/wine bin/wineserver lib/wine/wine-preloader lib/wine/wineserver; do
        ln -s "$root/tools/emulated-wine" "$tree/$name"
    done
    rm -rf "$target"
    mv "$tree" "$target"
    rm -rf "$work"
}

prepare_wine() {
    make_wine_emulator
    "$root/tools/in-wine" --template-is-current && return 0
    say "Preparing Wine (once)"
    "$root/tools/with-xvfb" "$root/tools/in-wine" --make-template
}
