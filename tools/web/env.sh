# Sourced by the browser build's scripts: emscripten's tools on PATH and able to run.
# emcc's JavaScript optimiser loads acorn from Debian's node modules, which a node that is not
# Debian's own does not look in.
if [ -d /usr/share/nodejs ]; then
  case ":${NODE_PATH:-}:" in
    *:/usr/share/nodejs:*) ;;
    *) export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" ;;
  esac
fi
# Debian keeps emcc, emcmake and the rest in /usr/bin; a private cache would be rebuilt and
# fail (ports cannot be fetched), so emscripten's own frozen cache is the one used.
if ! command -v emcc >/dev/null 2>&1; then
  echo "emcc is missing: run tools/install-deps.sh tools/web/packages.txt" >&2
  exit 1
fi
