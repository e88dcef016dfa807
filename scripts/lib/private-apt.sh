# Sourced by scripts/cross-arm64 and scripts/web: an apt of their own under a cache folder, reading the
# host's mirrors but keeping its lists, downloads and (empty) package status apart, so fetching arm64
# packages or source packages never changes what the host has installed or where it looks.
#   private_apt_init DIR ARCH [deb-src]   lists for ARCH (deb-src: source entries as well)
#   private_apt ARGS...                   apt-get on those lists

private_apt_init() {
  local dir=$1 arch=$2 with_sources=${3:-}
  PRIVATE_APT_DIR=$(realpath -m "$dir")
  mkdir -p "$PRIVATE_APT_DIR"/{lists/partial,archives/partial,sources.list.d,preferences.d}
  touch "$PRIVATE_APT_DIR/status"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    if [ -n "$with_sources" ]; then
      sed 's/^Types:.*/Types: deb deb-src/' "$f" >"$PRIVATE_APT_DIR/sources.list.d/$(basename "$f")"
    else
      cp "$f" "$PRIVATE_APT_DIR/sources.list.d/"
    fi
  done
  : >"$PRIVATE_APT_DIR/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list >>"$PRIVATE_APT_DIR/sources.list" || true
    [ -n "$with_sources" ] && grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >>"$PRIVATE_APT_DIR/sources.list" || true
  fi
  PRIVATE_APT_OPTS=(
    -o "APT::Architecture=$arch" -o "APT::Architectures=$arch"
    -o "Dir::State=$PRIVATE_APT_DIR" -o "Dir::State::Lists=$PRIVATE_APT_DIR/lists"
    -o "Dir::State::status=$PRIVATE_APT_DIR/status"
    -o "Dir::Cache=$PRIVATE_APT_DIR" -o "Dir::Cache::Archives=$PRIVATE_APT_DIR/archives"
    -o "Dir::Etc::SourceList=$PRIVATE_APT_DIR/sources.list"
    -o "Dir::Etc::SourceParts=$PRIVATE_APT_DIR/sources.list.d"
    -o "Dir::Etc::Preferences=$PRIVATE_APT_DIR/preferences"
    -o "Dir::Etc::PreferencesParts=$PRIVATE_APT_DIR/preferences.d"
    -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root"
  )
  # Lists older than a day are fetched again.
  if [ -z "$(find "$PRIVATE_APT_DIR/lists" -maxdepth 1 -name '*Packages*' -mmin -1440 -print -quit)" ]; then
    apt-get "${PRIVATE_APT_OPTS[@]}" -qq update
  fi
}

private_apt() {
  apt-get "${PRIVATE_APT_OPTS[@]}" "$@"
}
