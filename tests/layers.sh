#!/usr/bin/env bash
# Includes point one way. The linker holds calls to that; this holds the headers too.
game='foundation|core|board|stage|progression|room|shop|online|services'
status=0

# forbid PATTERN FOLDER...
forbid() {
  if (cd src && grep -rnE "^#include [<\"]($1)" "${@:2}"); then status=1; fi
}

forbid "(app|scenes|server|device|$game)/" engine
forbid "(app|scenes|server|$game)/" device
forbid "(app|scenes|server|device/desktop)/" ${game//|/ }
forbid "(app|server)/" scenes
forbid "(app|scenes|device|$game)/" server
forbid "SDL|AL/|curl/|png\.h|jpeglib\.h|jerror\.h" app scenes server device ${game//|/ }
exit $status
