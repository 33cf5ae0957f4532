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


def paragraphs(path):
    lines = [line for line in path.read_text(encoding="utf-8").splitlines() if not line.startswith(";")]
    return [text.splitlines() for text in "\n".join(lines).strip().split("\n\n")]


def check_picture(name, rows):
    if len(rows) != SIZE or any(len(row) != SIZE for row in rows):
        raise ValueError(f"{name} is not {SIZE} by {SIZE}")
    return rows


def read_stages(path, margin):
    """By the two words that begin their headings. `margin` rows are dropped at the top and at the bottom."""
    stages = {}
    for note, heading, *rows in paragraphs(path):
        word, number, pairs = re.fullmatch(r"(\w+) (\d+): (.*)", heading).groups()
        numbers = {name: int(value) for name, value in map(str.split, pairs.split(","))}
        picture = check_picture(f"{word} {number}", [row[1:-1] for row in rows[margin:len(rows) - margin]])
        stages[word, int(number)] = Stage(picture, numbers, note.removeprefix("# "))
    return stages


def read_drawn():
    """By (table, number)."""
    return read_stages(HERE / "drawn.txt", margin=0)


def read_table(table):
    """By (table, number)."""
    stages = read_stages(ROOT / f"assets/stages/{table}.txt", margin=1)
    return {(table, number): stage for (_, number), stage in stages.items()}


def read_motifs():
    motifs = {}
    for names, *rows in paragraphs(HERE / "motifs.txt"):
        for column, name in enumerate(names.split()):
            motifs[name] = check_picture(name, [row.split()[column] for row in rows])
    return motifs
