"""Dresses a motif with a recipe's goals and gimmicks."""

from stage import HOLE, SIZE, Stage

MIDDLE = SIZE // 2
PLACES = [(x, y) for y in range(SIZE) for x in range(SIZE)]

# The code of a thing on no plate, on one layer and on two.
PLATED = {"0": "012", "3": "345", "6": "678", "d": "def", "=": "=([", "石": "石岩岩"}
ON_LOOP_PLATE = {"0": "回", "3": "障", "6": "鎖", "d": "堅"}
# What never leaves its cell, so that blocks must slide round it.
FIXTURES = "種芽花色%"


class Unfit(Exception):
    """This motif cannot carry this recipe."""


class Draft:
    """A layout in the making. `load`, from 0 to 1, is how much work the stage should be."""

    def __init__(self, motif, rng, load, colors):
        self.rng, self.load = rng, load
        self.role = {(x, y): motif[y][x] for x, y in PLACES}
        self.symmetric = all(row == row[::-1] for row in motif)
        self.thing = {place: HOLE if role == "." else "0" for place, role in self.role.items()}
        self.layers = dict.fromkeys(PLACES, 0)
        self.loop = set()
        self.reserved = set()  # under a door, where only plates belong
        self.moving = set()  # on a conveyor, which a plate would hide
        self.numbers = {"colors": colors}

    def amount(self, least, most):
        return round(least + (most - least) * self.load)

    def is_open(self, place):
        return self.thing.get(place, HOLE) != HOLE

    def is_free(self, place):
        return self.thing.get(place) == "0" and place not in self.reserved

    def twins(self, place):
        x, y = place
        return sorted({place, (SIZE - 1 - x, y)}) if self.symmetric else [place]

    def groups(self, roles):
        """The free cells of those roles, each with its mirror image, in a random order."""
        groups = {tuple(self.twins(place)) for place in PLACES if self.role[place] in roles}
        groups = [group for group in sorted(groups) if all(map(self.is_free, group))]
        self.rng.shuffle(groups)
        return groups

    def pick(self, count, *role_choices, where=lambda place: True):
        """About that many free cells, from the first roles for as long as they last."""
        picked = []
        for roles in role_choices:
            for group in self.groups(roles):
                if len(picked) < count and group[0] not in picked and all(map(where, group)):
                    picked += group
        if not picked:
            raise Unfit
        return picked

    def put(self, places, code):
        for place in places:
            self.thing[place] = code

    def put_on_spots(self, code, count):
        self.put(self.pick(count, "*", "#%", "O"), code)

    def put_barrier(self, code, core=None):
        """A barrier is built whole, as drawn; `core` is what its part nearest the middle is made of."""
        cells = [place for group in self.groups("#%") for place in group]
        if len(cells) < 3:
            raise Unfit
        reach = sorted(distance_from_middle(place) for place in cells)[len(cells) // 3]
        for place in cells:
            self.thing[place] = core if core and distance_from_middle(place) <= reach else code

    def hide_mark(self, code, places):
        """For the codes that act on the whole board or a whole lane, and leave a plain block in their own cell."""
        free = [place for place in places if self.is_free(place)]
        if not free:
            raise Unfit
        self.thing[min(free, key=lambda place: self.role[place] != "-")] = code

    def in_a_line(self, place):
        """Whether three in a line can ever cover the cell."""
        x, y = place
        usable = lambda cell: self.is_open(cell) and self.thing[cell] not in FIXTURES + "*"
        return any(all(usable((x + dx * (start + i), y + dy * (start + i))) for i in range(3))
                   for dx, dy in ((1, 0), (0, 1)) for start in (-2, -1, 0))

    def field(self, roles):
        """The cells of those roles that can take a plate. A bare spot belongs to the field that surrounds it."""
        def belongs(x, y):
            if self.role[x, y] != "*":
                return self.role[x, y] in roles
            return sum(self.role.get(side, ".") in roles for side in sides((x, y))) >= 3
        return [place for place in PLACES if belongs(*place) and self.thing[place] in PLATED and self.takes_plate(place)]

    def takes_plate(self, place):
        return place not in self.moving and self.in_a_line(place)

    def check_refill(self):
        fed = set()
        for x, y in PLACES:
            if not self.is_open((x, y)) or self.thing[x, y] in FIXTURES + "*":
                continue
            above = [(x, up) for up in range(y) if self.thing[x, up] not in HOLE + "*"]
            if above and not fed & {above[-1], (x - 1, y - 1), (x + 1, y - 1)}:
                raise Unfit
            fed.add((x, y))

    def code(self, place):
        thing = self.thing[place]
        if place in self.loop:
            return ON_LOOP_PLATE[thing]
        return PLATED[thing][self.layers[place]] if thing in PLATED else thing

    def finish(self, note):
        self.check_refill()
        return Stage(["".join(self.code((x, y)) for x in range(SIZE)) for y in range(SIZE)], self.numbers, note)


def sides(place):
    x, y = place
    return [(x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)]


def distance_from_middle(place):
    return abs(place[0] - MIDDLE) + abs(place[1] - MIDDLE)
