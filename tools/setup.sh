# Shared by ./run and ./test: the Debian packages the build and the tests need, installed when
# they are missing; the number of jobs; a quiet build.
qx_packages="build-essential cmake libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux screen python3 dialog python3-dbf pgdbf groff-base man-db"
# The fuzz targets: clang and its libFuzzer runtime.
qx_fuzz_packages="clang libclang-rt-dev"

# Installs those of the packages named that are missing, as root with apt-get; otherwise
# says how, and ends.
qx_install() {
  local missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "installing:$missing"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
  else
    echo "missing packages:$missing"
    echo "install them with: sudo apt-get install -y$missing"
    exit 1
  fi
}
# The Debian package made and checked under CI: dpkg-shlibdeps, lintian, and file for CPack.
qx_package_packages="dpkg-dev lintian file"
qx_setup() { qx_install $qx_packages; }
qx_setup_fuzz() { qx_install $qx_fuzz_packages; }
qx_setup_package() { qx_install $qx_package_packages; }

# A count a setting gives: its value when it is a whole number of 1 or more; else says so
# (the setting's name, what it counts) and fails with status 2.
qx_count() {
  case $2 in
  '' | *[!0-9]* | 0*)
    echo "$1 must be a number of $3 (1 or more), not \"$2\"" >&2
    return 2
    ;;
  esac
  echo "$2"
}
# The jobs a build and a test run use at once: QUILLOX_JOBS, else one per core.
qx_jobs() { qx_count QUILLOX_JOBS "${QUILLOX_JOBS:-$(nproc 2>/dev/null || echo 2)}" jobs; }
# The seconds each fuzz target runs: QUILLOX_FUZZ_SECONDS, else 5.
qx_fuzz_seconds() { qx_count QUILLOX_FUZZ_SECONDS "${QUILLOX_FUZZ_SECONDS:-5}" seconds; }

# cmake --build with its arguments, showing what is compiled and linked but not the lines that
# say a target is up to date (nor those of a configuring step the build starts by itself), so
# a build with nothing to do prints nothing.
qx_build() {
  cmake --build "$@" | { grep --line-buffered -v -E '^\[ *[0-9]+%\] Built target |^-- |^Consolidate compiler generated' || [ $? -eq 1 ]; }
}
