# Shared by the scripts: Debian packages and locales the build needs.

VANTORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# ensure_packages PKG... : installs the packages that are missing.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The faces are part of what the program draws with: DejaVu Sans is the face
# its windows are laid out for, Liberation Sans stands in for Arial (the
# plan's labels, the fixed-face dialogs), and the toolkit's Italian texts
# come from its translations.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev locales ccache
  fontconfig fonts-dejavu-core fonts-liberation2 qt6-translations-l10n)

# scripts/test also runs the programs that measure text with the URW faces
# alone (Nimbus Sans as Arial, as on a machine without Liberation).
TEST_PACKAGES=(fonts-urw-base35)

# ensure_locale NAME : generates a locale (it_IT.UTF-8 writes "," decimals;
# the tests use it to prove that no number text depends on the locale).
ensure_locale() {
  local name="$1"
  if ! locale -a 2>/dev/null | grep -qi "^${name%%.*}\.utf-\?8$"; then
    echo "Generating locale $name"
    if [ -f /etc/locale.gen ] && grep -q "^# *$name" /etc/locale.gen; then
      as_root sed -i "s/^# *\($name.*\)/\1/" /etc/locale.gen
    else
      echo "$name UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    fi
    as_root locale-gen >/dev/null
  fi
}

# Parallel jobs of the build and of CTest: VANTORA_JOBS, or every processor.
jobs_count() {
  if [ -n "${VANTORA_JOBS:-}" ]; then echo "$VANTORA_JOBS"; else nproc 2>/dev/null || echo 2; fi
}
