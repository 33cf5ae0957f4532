#!/usr/bin/env bash
# The programs as a shell meets them: bad starts, signals, and the driver's answers. Takes the folder that holds them.
set -u
bin=$1
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait; rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export ALSOFT_DRIVERS=null
status=0

fail() {
  echo "FAILED: $*"
  status=1
}

# refused WORDS COMMAND...: one line that holds the words, a failing exit, and no profile made.
refused() {
  local said
  said=$(timeout 60 "${@:2}" 2>&1 </dev/null) && fail "started: ${*:2}"
  [[ $said == *"$1"* && $said != *$'\n'* && ! -e profile ]] || fail "${*:2} said: $said"
}

game=("$bin/felimoor" --data-dir profile)
echo '[device' >broken.toml
touch file
refused "no display" "${game[@]}"
refused "display" env DISPLAY=:999 "${game[@]}"
refused "--nonsense" "${game[@]}" --nonsense
refused "country" "${game[@]}" --country Japan
refused "http" "${game[@]}" --server ftp://host
refused "broken.toml, line 1" "${game[@]}" --settings broken.toml
refused "asset folder" env FELIMOOR_ASSETS=nowhere "${game[@]}"
refused "cannot write" "$bin/felimoor-drive" --data-dir file/profile -

SDL_VIDEODRIVER=dummy "$bin/felimoor" --data-dir running &
running=$!
for _ in {1..300}; do [[ -e running/server/server.db ]] || sleep 0.1; done
refused "already running" "$bin/felimoor-drive" --data-dir running -
kill -TERM $running
wait $running || fail "SIGTERM did not close the game cleanly"

"$bin/felimoor-server" --data-dir shared >address &
serving=$!
for _ in {1..300}; do [[ -s address ]] || sleep 0.1; done
refused "cannot listen" "$bin/felimoor-server" --data-dir other --port "$(cut -d: -f3 address)"
echo 'wait 1' | "$bin/felimoor-drive" --data-dir guest --server "$(<address)" - >/dev/null || fail "no start with --server"
[[ ! -e guest/server ]] || fail "the local server ran beside the one named"
kill -TERM $serving
wait $serving || fail "SIGTERM did not stop the server cleanly"

# One answer a command, across a restart inside an include; standard input goes on after an error.
printf '# a comment\nwait 0.1\nrestart\nwait 0.1\n' >steps.play
answers=$(printf 'include steps.play\nnonsense\n\nwait x\nrestart 60\nframes 1' | "$bin/felimoor-drive" - | cut -d: -f1)
[[ $(echo $answers) == "ok error error ok ok" ]] || fail "standard input answered: $answers"

printf 'restart\nexpect text Not anywhere\nwait 1\n' >failing.play
answers=$("$bin/felimoor-drive" failing.play) && fail "a failing script succeeded"
[[ $answers == $'ok\nerror: failing.play:2: '* && $answers != *$'\nok' ]] || fail "a failing script answered: $answers"

exit $status
