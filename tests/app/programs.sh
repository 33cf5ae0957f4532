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

# A fault in the profile's own settings file is told of in the window, and the game starts on its defaults.
mkdir damaged && echo 'nonsense = 1' >damaged/settings.toml
SDL_VIDEODRIVER=dummy "$bin/felimoor" --data-dir damaged 2>/dev/null &
damaged=$!
for _ in {1..300}; do [[ -e damaged/server/server.db ]] || sleep 0.1; done
kill -TERM $damaged
wait $damaged || fail "a damaged settings.toml stopped the game"
[[ $(<damaged/settings.toml) == 'nonsense = 1' ]] || fail "the damaged settings.toml was changed"

"$bin/felimoor-server" --data-dir shared/server >address &
serving=$!
for _ in {1..300}; do [[ -s address ]] || sleep 0.1; done
refused "cannot listen" "$bin/felimoor-server" --data-dir other --port "$(cut -d: -f3 address)"
echo 'wait 1' | "$bin/felimoor-drive" --data-dir profiles/guest --server "$(<address)" - >/dev/null || fail "no start with --server"
[[ ! -e profiles/guest/server ]] || fail "the local server ran beside the one named"

# What a profile has uploaded there comes back whole when the server asks for a reload.
guest() {
  cat >guest.play
  "$bin/felimoor-drive" --data-dir profiles/guest --server "$(<address)" guest.play >answers || fail "$1: $(tail -1 answers)"
}
guest "the upload" <<'END'
sql user UPDATE Tbl_Data_Int SET Data = 42 WHERE Id = 12
sql user INSERT INTO Tbl_Stage VALUES (0, 1, 3), (0, 2, 1), (1, 1, 2)
sql user INSERT INTO Tbl_User_Item VALUES (1, 5, 0, 'Tama', 10, 4, 0, 0, 0)
wait 1
END
echo 'sql server UPDATE device SET delete_flg = 1' | "$bin/felimoor-drive" --data-dir shared - >/dev/null
guest "the reload" <<'END'
sql user UPDATE Tbl_Data_Int SET Data = 0 WHERE Id = 12
sql user DELETE FROM Tbl_Stage
sql user DELETE FROM Tbl_User_Item
wait 1
expect sql user SELECT Data = 42 FROM Tbl_Data_Int WHERE Id = 12
expect sql user SELECT group_concat(Game_Mode || Stage_Id || Stage_Data) = '013,021,112' FROM Tbl_Stage
expect sql user SELECT name = 'Tama' AND item_id = 5 AND state01 = 10 FROM Tbl_User_Item WHERE category_id = 1
END
kill -TERM $serving
wait $serving || fail "SIGTERM did not stop the server cleanly"

# One answer a command, across a restart inside an include; standard input goes on after an error.
printf '# a comment\nwait 0.1\nrestart\nwait 0.1\n' >steps.play
answers=$(printf 'include steps.play\nnonsense\n\nwait x\nrestart 60\nframes 1' | "$bin/felimoor-drive" - | cut -d: -f1)
[[ $(echo $answers) == "ok error error ok ok" ]] || fail "standard input answered: $answers"

printf 'restart\nexpect text Not anywhere\nwait 1\n' >failing.play
answers=$("$bin/felimoor-drive" failing.play) && fail "a failing script succeeded"
[[ $answers == $'ok\nerror: failing.play:2: '* && $answers != *$'\nok' ]] || fail "a failing script answered: $answers"

# A crash late in a long run of the monkey names the event and the seed that meet it again. The signal comes well
# after the restart that this seed's early quit brings, since the moment in which the program runs itself anew
# belongs to no event.
"$bin/felimoor-drive" --verbose --monkey 100000 --seed 7 >/dev/null 2>monkey.log &
monkey=$!
for _ in {1..1200}; do grep -q '^info: monkey 200 on' monkey.log && break || sleep 0.1; done
kill -SEGV $monkey
wait $monkey && fail "the monkey lived through SIGSEGV"
grep -q "^the game died at the monkey's event [0-9]* of seed 7 (" monkey.log || fail "a crash said: $(tail -1 monkey.log)"

exit $status
