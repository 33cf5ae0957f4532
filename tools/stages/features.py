"""The goals and gimmicks that a recipe can name, and the Normal stage that brings each one in."""

from dataclasses import dataclass
from typing import Callable

from draft import MIDDLE, ON_LOOP_PLATE, PLACES, Unfit, sides
from stage import SIZE

# Goals

# The roles that get one layer and two, from light to heavy.
PLATE_STEPS = [("O%", ""), ("oO%", ""), ("o%", "O"), ("o", "O%"), ("#", "oO%*"), ("-#", "oO%*")]


def plates(draft):
    one_layer, two_layers = PLATE_STEPS[draft.amount(0, len(PLATE_STEPS) - 1)]
    cells = draft.field(one_layer + two_layers)
    if len(cells) < 8:
        raise Unfit
    for place in cells:
        draft.layers[place] = 2 if draft.role[place] in two_layers else 1


def colors(draft):
    wanted = draft.rng.sample(range(1, draft.numbers["colors"] + 1), draft.rng.choice([1, 2, 2, 3]))
    pace = {3: 6, 4: 2.6, 5: 1}[draft.numbers["colors"]] * (1.1 - 0.1 * len(wanted))
    for color in wanted:
        draft.numbers[f"color{color}"] = 5 * round(draft.amount(30, 95) * pace / 5)


def cats(draft):
    def tops_a_column(place):
        x, y = place
        column = [row for row in range(SIZE) if draft.is_open((x, row))]
        return y == column[0] and len(column) >= 5 and 0 < x < SIZE - 1

    places = draft.pick(draft.amount(1, 5), "-oO*", where=tops_a_column)
    kinds = draft.rng.sample("abc", 3)
    for place in places:
        draft.thing[place] = kinds[abs(place[0] - MIDDLE) % 3]
    draft.numbers["cats_at_once"] = len(places)
    if draft.load > 0.5:
        draft.numbers[f"cat_{kinds[0]}"] = draft.amount(-1, 3)


def score(draft):
    pace = {3: 12, 4: 3, 5: 1}[draft.numbers["colors"]]
    draft.numbers["score"] = 1000 * round(draft.amount(10, 36) * pace)


def clock(draft):
    draft.numbers["time"] = draft.rng.choice([45, 60, 60, 75, 90])


def ribbons(double):
    def dress(draft):
        cells = [place for place in draft.field("oO%" if draft.load > 0.15 else "O%") if draft.is_free(place)]
        if len(cells) < 6:
            raise Unfit
        for place in cells:
            draft.thing[place] = "リ" if double and (draft.role[place] != "o" or draft.load > 0.8) else "り"
    return dress


def loop_plates(draft):
    # Each hit turns one on or off, so a few are plenty.
    draft.loop.update(draft.pick(draft.amount(3, 7), "*", "O", where=draft.takes_plate))
    covered = [place for place in PLACES if draft.thing[place] in ON_LOOP_PLATE and draft.thing[place] != "0"
               and all(map(draft.takes_plate, draft.twins(place)))]
    if covered and draft.load > 0.3:
        draft.loop.update(draft.twins(draft.rng.choice(covered)))


def flowers(draft):
    places = draft.pick(draft.amount(2, 5), "*", "#%")
    draft.put(places, "種")
    if len(places) > 3:
        draft.put(draft.twins(places[0]), draft.rng.choice("種芽芽花"))


def clovers(draft):
    for _ in range(draft.amount(1, 4)):
        draft.put_on_spots("一二三四"[min(3, draft.rng.randint(0, 1) + draft.amount(0, 3))], 2)


def on_spots(code, least, most):
    return lambda draft: draft.put_on_spots(code, draft.amount(least, most))


def bosses(codes):
    def dress(draft):
        free = [place for place in PLACES if draft.is_free(place) and all(map(draft.is_open, sides(place)))]
        for code, (x, y) in zip(codes, BOSS_PLACES[len(codes)]):
            place = min(free, key=lambda cell: abs(cell[0] - x) + abs(cell[1] - y))
            free.remove(place)
            draft.thing[place] = code
    return dress


BOSS_PLACES = {1: [(4, 3)], 2: [(2, 3), (6, 3)], 5: [(4, 2), (2, 3), (6, 3), (3, 5), (5, 5)]}

# Gimmicks


def barrier(code, core=None):
    return lambda draft: draft.put_barrier(code, core)


def rails(draft):
    for group in draft.groups("#%"):
        x, y = group[0]
        in_a_row = any(draft.role.get((x + dx, y), ".") in "#%" for dx in (-1, 1))
        draft.put(group, "y" if in_a_row else "x")


def time_bombs(draft):
    draft.put_on_spots(draft.rng.choice("$$#" if draft.load < 0.4 else "$#!"), draft.amount(2, 5))


def covers(draft):
    draft.put(draft.pick(2, "*", where=lambda place: all(map(draft.is_open, sides(place)))), "*")


def nest(draft):
    draft.put_on_spots("%", 1)


def belts(draft):
    across = draft.rng.random() < 0.6
    lane = lambda index: [(i, index) if across else (index, i) for i in range(SIZE)]
    unbroken = lambda index: "g" not in "".join(draft.thing[place] for place in lane(index)).strip("g")
    index = draft.rng.randint(1, MIDDLE)
    codes = draft.rng.sample("←→" if across else "↑↓", 2)
    for code, index in zip(codes, sorted({index, SIZE - 1 - index})):
        if not unbroken(index) or sum(map(draft.is_open, lane(index))) < 5:
            raise Unfit
        draft.hide_mark(code, lane(index))
        draft.moving.update(lane(index))


def carousel(draft):
    def ring(x, y, reach):
        square = [(x + dx, y + dy) for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1)]
        return [cell for cell in square if max(abs(cell[0] - x), abs(cell[1] - y)) == reach]

    reach = draft.rng.randint(1, 4)
    centres = [(2, MIDDLE), (6, MIDDLE)] if reach == 1 and draft.rng.random() < 0.6 else [(MIDDLE, MIDDLE)]
    for centre, codes in zip(centres, draft.rng.sample(["■◆▲▼", "□◇△▽"], 2)):
        if not all(map(draft.is_open, ring(*centre, reach))):
            raise Unfit
        draft.hide_mark(codes[reach - 1], [centre])
        draft.moving.update(ring(*centre, reach))


def black_holes(codes):
    return lambda draft: draft.hide_mark(draft.rng.choice(codes), PLACES)


DOOR_SHAPES = {"し": ["11", "11"], "シ": ["111", "111", "111"], "ク": ["010", "111", "010"],
               "く": ["10101", "01110", "11111", "01110", "10101"]}
DOOR_SHAPES.update({"す": DOOR_SHAPES["し"], "ス": DOOR_SHAPES["く"]})


def doors(codes, keyed):
    def dress(draft):
        code = draft.rng.choice(codes)
        shape = DOOR_SHAPES[code]
        size = len(shape)
        # Low on the board, so that little lies in its shadow.
        top = SIZE - size - draft.rng.randint(0, 1)
        for left in (1, 6) if size == 2 else (MIDDLE - size // 2,):
            cells = [(left + x, top + y) for y in range(size) for x in range(size) if shape[y][x] == "1"]
            if not all(map(draft.is_open, cells)):
                raise Unfit
            draft.hide_mark(code, [(left, top)])
            if keyed:
                column = left + size // 2
                draft.hide_mark("扉", [(column, top)])
                draft.hide_mark("鍵", [(column, max(0, top - 4))])
            draft.reserved.update(cells)
            # What a door guards must be worth opening it for.
            draft.role.update({cell: "O" for cell in cells})
    return dress


@dataclass(frozen=True)
class Feature:
    since: int
    dress: Callable
    kind: str  # a stage has at most one feature of a kind
    weight: float = 1
    clashes: tuple = ()  # kinds and names


ENEMY_CLASHES = ("mystery boxes",)  # A mouse out of a box would be counted off the goal.
FIXTURE_CLASHES = ("cats", "conveyor", "door")

GOALS = {
    "plates": Feature(2, plates, "floor", 7),
    "colours": Feature(5, colors, "colours", 2.5),
    "cats": Feature(7, cats, "cats", 3, ("stones", "vines")),
    "score": Feature(1, score, "score", 0.8),
    "the clock": Feature(15, clock, "score", 1),
    "mice": Feature(26, on_spots("i", 6, 16), "enemy", 1, ENEMY_CLASHES),
    "pirates": Feature(57, on_spots("q", 3, 9), "enemy", 1, ENEMY_CLASHES),
    "hoppers": Feature(92, on_spots("n", 5, 14), "enemy", 0.8, ENEMY_CLASHES),
    "big mice": Feature(138, on_spots("o", 2, 7), "enemy", 0.5, ENEMY_CLASHES),
    "flowers": Feature(151, flowers, "garden", 1.8, FIXTURE_CLASHES),
    "ribbons": Feature(201, ribbons(False), "floor", 1),
    "double ribbons": Feature(251, ribbons(True), "floor", 1.5),
    "big hoppers": Feature(266, on_spots("p", 1, 5), "enemy", 0.5, ENEMY_CLASHES),
    "loop plates": Feature(301, loop_plates, "floor", 1.8),
    "coloured seeds": Feature(501, on_spots("色", 1, 4), "garden", 3, FIXTURE_CLASHES),
    "clovers": Feature(526, clovers, "garden", 4, FIXTURE_CLASHES),
}

GIMMICKS = {
    "crates": Feature(10, barrier("3"), "barrier", 2),
    "tough crates": Feature(23, barrier("3", "d"), "barrier", 2),
    "rainbow boxes": Feature(31, on_spots("h", 2, 2), "toy"),
    "cages": Feature(37, barrier("6"), "barrier", 2.5),
    "time bombs": Feature(44, time_bombs, "toy", 1.2, ("the clock",)),
    "eaters": Feature(51, barrier("z"), "barrier", 1.2),
    "belts": Feature(64, belts, "conveyor", 1.5),
    "chameleons": Feature(72, on_spots("m", 4, 8), "toy", 0.7),
    "sparklers": Feature(83, on_spots("&", 3, 4), "toy"),
    "rails": Feature(101, rails, "barrier", 1.2),
    "mystery boxes": Feature(111, on_spots("j", 3, 5), "toy", 0.8),
    "black holes": Feature(126, black_holes("③④⑤"), "hole", 0.6, ("the clock",)),
    "carousels": Feature(166, carousel, "conveyor", 1.5),
    "a nest": Feature(176, nest, "toy", 0.7, ("cats", "door")),
    "jinxes": Feature(188, on_spots("l", 2, 4), "toy", 0.5),
    "covers": Feature(213, covers, "toy", 0.3, ("conveyor", "door")),
    "vines": Feature(226, barrier("="), "barrier", 1.8),
    "crate holes": Feature(276, black_holes("⑥⑦"), "hole", 0.5, ("the clock",)),
    "eater holes": Feature(326, black_holes("①②"), "hole", 0.4, ("the clock",)),
    "stones": Feature(351, barrier("3", "石"), "barrier", 2),
    "bomb holes": Feature(376, black_holes("⑧"), "hole", 0.4, ("the clock",)),
    "caged crates": Feature(401, barrier("6", "d"), "barrier", 1.5),
    "key doors": Feature(451, doors("しシクく", True), "door", 2.5, ("conveyor",)),
    "score doors": Feature(453, doors("すス", False), "door", 1.5, ("conveyor",)),
}

FEATURES = GOALS | GIMMICKS
# Those that need room go first, and the floor last, under whatever stands by then.
DRESSING_ORDER = ["door", "conveyor", "boss", "cats", "barrier", "garden", "enemy", "toy", "hole", "floor", "colours",
                  "score"]


def go_together(name, other):
    a, b = FEATURES[name], FEATURES[other]
    return a.kind != b.kind and not {name, a.kind} & set(b.clashes) and not {other, b.kind} & set(a.clashes)
