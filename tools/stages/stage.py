"""A stage's record, and the text files that hold stages and motifs."""

import re
from dataclasses import dataclass, field
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
SIZE = 9  # Stages keep to the middle nine of the board's eleven rows, clear of the goals and the items.
HOLE = "g"
FIELDS = ("colors moves score star1 star2 time cats_at_once cat_a cat_b cat_c "
          "color1 color2 color3 color4 color5").split()


@dataclass
class Stage:
    rows: list
    numbers: dict = field(default_factory=dict)
    note: str = ""

    @property
    def layout(self):
        return "".join(self.rows)

    def copy(self):
        return Stage(list(self.rows), dict(self.numbers), self.note)

    def text(self, number):
        heading = ", ".join(f"{name} {self.numbers[name]}" for name in FIELDS if self.numbers.get(name))
        rows = [HOLE * SIZE, *self.rows, HOLE * SIZE]
        return f"# {self.note}\nstage {number}: {heading}\n" + "".join(f"|{row}|\n" for row in rows)


def write_table(path, stages):
    path.write_text("\n".join(stage.text(number) for number, stage in enumerate(stages, 1)), encoding="utf-8")


def paragraphs(name):
    lines = [line for line in (HERE / name).read_text(encoding="utf-8").splitlines() if not line.startswith(";")]
    return [text.splitlines() for text in "\n".join(lines).strip().split("\n\n")]


def check_picture(name, rows):
    if len(rows) != SIZE or any(len(row) != SIZE for row in rows):
        raise ValueError(f"{name} is not {SIZE} by {SIZE}")
    return rows


def read_drawn():
    """The hand-drawn stages by (table, number)."""
    drawn = {}
    for note, heading, *rows in paragraphs("drawn.txt"):
        table, number, pairs = re.fullmatch(r"(\w+) (\d+): (.*)", heading).groups()
        numbers = {name: int(value) for name, value in map(str.split, pairs.split(","))}
        picture = check_picture(f"{table} {number}", [row[1:-1] for row in rows])
        drawn[table, int(number)] = Stage(picture, numbers, note.removeprefix("# "))
    return drawn


def read_motifs():
    motifs = {}
    for names, *rows in paragraphs("motifs.txt"):
        for column, name in enumerate(names.split()):
            motifs[name] = check_picture(name, [row.split()[column] for row in rows])
    return motifs
