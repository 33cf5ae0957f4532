#!/usr/bin/env bash
# Two profiles on one server: one sees the other in a ranking, then takes its account over by code. Takes the folder
# that holds the programs.
set -euo pipefail
bin=$1
steps=$(cd "$(dirname "$0")/../play/steps" && pwd)
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait; rm -rf "$work"' EXIT
cd "$work"
cp "$steps"/*.play .

"$bin/felimoor-server" --data-dir server >address &
for _ in {1..300}; do [[ -s address ]] || sleep 0.1; done

# play PROFILE, with the script on standard input; the answers are left in PROFILE.log.
play() {
  cat >"$1.play"
  "$bin/felimoor-drive" --data-dir "$1" --server "$(<address)" --country US "$1.play" >"$1.log" || {
    tail -1 "$1.log"
    exit 1
  }
}
settings=$'tap object Settings\nwait 1\nwheel 240 400 -50\nwait 2'

play old <<END
include shopper.play
sql user insert into Tbl_User_Item values(2, 3, -1, '', 0, 0, 0, 0, 0)
include first_visit.play
$settings
tap object Issue code
until text Expiration date
wait 1
dump
END
mapfile -t codes < <(tail -1 old.log | grep -oP '"text":"\K[0-9]{9}(?=")' | tail -2)

play new <<END
include first_visit.play
tap object Ranking
until text Whiskerton
wait 1
wheel 240 450 -100
until text Mochi
tap object Back
until scene StageSelect000
wait 2
$settings
tap object Enter code
wait 1
tap object Invitation/TextField
type ${codes[0]}
tap object Takeover/TextField
type ${codes[1]}
tap object Change/Transfer
until scene Title
wait 2
restart
expect sql user select sum(Stage_Data) = 21 from Tbl_Stage
expect sql user select state01 = 12 from Tbl_User_Item where category_id = 1 and item_id = 1
expect sql user select count(*) = 1 from Tbl_User_Item where category_id = 2 and item_id = 3
expect sql user select Data >= 100 from Tbl_Data_Int where Id = 12
expect sql user select Data = 'Mochi' from Tbl_Data_Str where Id = 1
END
