# Sourced by scripts/web and scripts/android-deps: SDL2, SDL2_ttf (FreeType, HarfBuzz), SDL2_image,
# SDL2_mixer, SQLite, TurboJPEG, fmt, spdlog, nlohmann-json and CLI11 built from Debian's source packages into a prefix, once each.
# The caller sets: deps (work folder), src (sources), prefix, logs, jobs, and
#   DEPS_CMAKE  the cmake command with its cross toolchain (emcmake cmake, or cmake -DCMAKE_TOOLCHAIN_FILE=...)
#   DEPS_CC     the C compiler for SQLite's amalgamation
#   DEPS_AR     the archiver
# The source packages come through an apt of its own (deb-src entries for the host's mirrors).

# fetch_sources PACKAGES...: the Debian source packages not yet unpacked under $src.
fetch_sources() {
  local missing=() p
  for p in "$@"; do
    compgen -G "$src/${p}-[0-9]*/" >/dev/null || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "deps: fetching the source packages ${missing[*]}"
  private_apt_init build/source-apt amd64 deb-src
  (cd "$src" && for p in "${missing[@]}"; do private_apt source -qq "$p" >/dev/null; done)
}

source_dir() { compgen -G "$src/$1-[0-9]*/" | head -1; }

# cmake_dep NAME SOURCE-PACKAGE [CMAKE-ARGS...]: configure, build and install one library, once.
cmake_dep() {
  local name=$1 pkg=$2
  shift 2
  [ -f "$prefix/.done-$name" ] && return 0
  local dir
  dir=$(source_dir "$pkg")
  echo "deps: building $name from $(basename "$dir") (log: $logs/$name.log)"
  local start=$SECONDS
  {
    "${DEPS_CMAKE[@]}" -S "$dir" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$deps/build/$name" -j "$jobs" &&
    cmake --install "$deps/build/$name"
  } >"$logs/$name.log" 2>&1 || { echo "deps: $name failed; see $logs/$name.log" >&2; tail -20 "$logs/$name.log" >&2; exit 1; }
  touch "$prefix/.done-$name"
  echo "deps: $name built in $((SECONDS - start)) s"
}

# SQLite's source package has no amalgamation: make it with the host's tools (tcl), compile it with emcc.
sqlite_dep() {
  [ -f "$prefix/.done-sqlite" ] && return 0
  local dir start=$SECONDS
  dir=$(source_dir sqlite3)
  echo "deps: building sqlite from $(basename "$dir") (log: $logs/sqlite.log)"
  local work=$deps/build/sqlite
  mkdir -p "$work" "$prefix/include" "$prefix/lib"
  {
    { [ -f "$work/sqlite3.c" ] || (cd "$work" && "$dir/configure" --disable-tcl && make -j "$jobs" sqlite3.c); } &&
    "${DEPS_CC[@]}" -O2 -c "$work/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION \
      -DSQLITE_THREADSAFE=1 -DSQLITE_DEFAULT_WAL_SYNCHRONOUS=1 &&
    rm -f "$prefix/lib/libsqlite3.a" &&
    "${DEPS_AR[@]}" rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o" &&
    cp "$work/sqlite3.h" "$work/sqlite3ext.h" "$prefix/include/"
  } >"$logs/sqlite.log" 2>&1 || { echo "deps: sqlite failed; see $logs/sqlite.log" >&2; tail -20 "$logs/sqlite.log" >&2; exit 1; }
  touch "$prefix/.done-sqlite"
  echo "deps: sqlite built in $((SECONDS - start)) s"
}

# build_deps [SDL2 CMAKE-ARGS...]: every library the game links, SDL2 built with the given options.
build_deps() {
  fetch_sources libsdl2 libsdl2-ttf freetype harfbuzz libsdl2-image libsdl2-mixer sqlite3 libjpeg-turbo \
    fmtlib spdlog nlohmann-json3 cli11
  mkdir -p "$prefix/lib"
  cmake_dep sdl2 libsdl2 -DSDL_TEST=OFF "$@"
  cmake_dep freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_dep harfbuzz harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
  cmake_dep sdl2-ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
  cmake_dep sdl2-image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_JPG=OFF
  # Its package file asks for libpng even when stb_image reads the PNGs; it needs no PNG library.
  sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/' \
    "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
  cmake_dep sdl2-mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
  cmake_dep libjpeg-turbo libjpeg-turbo -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=ON -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DWITH_JAVA=OFF
  sqlite_dep
  cmake_dep fmt fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
  cmake_dep spdlog spdlog -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF
  cmake_dep nlohmann-json nlohmann-json3 -DJSON_BuildTests=OFF
  cmake_dep cli11 cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
}

