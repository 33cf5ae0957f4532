# Sourced by ./run and ./test: installs the packages that are missing and defines how to build.

install_missing_packages() {
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian: install what packages.txt lists by hand if the build fails." >&2
    return
  fi
  local package missing=() sudo=()
  for package in $(grep -v '^#' "$root/packages.txt"); do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}" >&2
  if ((EUID != 0)); then
    echo "That needs root, so it runs through sudo." >&2
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2 </dev/null
}

# build PRESET [OPTION...]
build() (
  cd "$root"
  [[ -f build/$1/build.ninja ]] || cmake --preset "$1" >&2
  cmake --build --preset "$@" --parallel "${JOBS:-$(nproc)}" >&2
)
