# Installs the Debian packages the build and the tests need, when they are missing.
qx_packages="build-essential cmake libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux screen python3 dialog python3-dbf pgdbf"
qx_setup() {
  local missing=""
  for p in $qx_packages; do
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
