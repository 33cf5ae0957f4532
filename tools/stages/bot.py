"""Asks felimoor-bot to play stages, which need not be in assets/ yet."""

import csv
import os
import shelve
import subprocess
import tempfile
from collections import defaultdict
from pathlib import Path

from stage import ROOT, write_table


def run_bot(program, jobs, table, numbers, plays, seed, assets):
    """Each stage's plays, as the bot's rows of numbers."""
    command = [program, "--each", f"--jobs={jobs}", f"--table={table}", f"--plays={plays}", f"--seed={seed}",
               "--stages=" + ",".join(map(str, numbers))]
    # Its status only says that some play broke, which that play's row says too.
    output = subprocess.run(command, stdout=subprocess.PIPE, text=True, env=os.environ | {"FELIMOOR_ASSETS": assets})
    results = defaultdict(list)
    for row in csv.DictReader(output.stdout.splitlines()):
        del row["table"]
        results[int(row["stage"])].append({name: int(float(value)) for name, value in row.items()})
    if not results:
        raise RuntimeError(f"{program} played nothing")
    return results


def add_bot_options(parser):
    parser.add_argument("--bot", default=str(ROOT / "build/release/bin/felimoor-bot"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--cache", help="a file that keeps the bot's answers; good while the game's rules stay the same")


class Bot:
    def __init__(self, program, jobs, cache):
        self.program, self.jobs = program, jobs
        self.cache = shelve.open(cache) if cache else {}
        self.folder = tempfile.TemporaryDirectory()
        self.assets = Path(self.folder.name)
        for entry in (ROOT / "assets").iterdir():
            if entry.name != "stages":
                (self.assets / entry.name).symlink_to(entry)
        (self.assets / "stages").mkdir()
        for table in (ROOT / "assets/stages").glob("*.txt"):
            (self.assets / "stages" / table.name).write_bytes(table.read_bytes())

    def play(self, stages, plays, seed):
        """`stages` and the answer are keyed by (table, number)."""
        label = lambda key: f"{key} {plays} {seed} {sorted(stages[key].numbers.items())} {stages[key].layout}"
        tables = defaultdict(dict)
        for (table, number), stage in stages.items():
            if label((table, number)) not in self.cache:
                tables[table][number] = stage
        for table, wanted in tables.items():
            filler = next(iter(wanted.values()))
            write_table(self.assets / f"stages/{table}.txt", [wanted.get(n, filler) for n in range(1, max(wanted) + 1)])
            for number, rows in run_bot(self.program, self.jobs, table, wanted, plays, seed, self.assets).items():
                self.cache[label((table, number))] = rows
            if isinstance(self.cache, shelve.Shelf):
                self.cache.sync()
        return {key: self.cache[label(key)] for key in stages}
