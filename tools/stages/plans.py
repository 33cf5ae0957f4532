"""What each stage of each table is to be: its recipe, how often the bot should win it, and the bounds it must keep."""

import random
from dataclasses import dataclass, field

from features import FEATURES, GIMMICKS, GOALS, go_together
from stage import Stage, read_drawn

NORMAL_STAGES, DIFFICULT_STAGES, MONDAY_STAGES = 550, 100, 50
# Moves added to the stages that survey.py found harder than their tuning had, or taken from those it found easier.
EXTRA_MOVES = {
    "normal": {70: 2, 80: 5, 307: -2, 309: 2, 317: -2, 319: -2, 322: -2, 324: -2, 327: -2, 332: -2, 333: -2, 334: -2,
               338: -2, 340: -2, 342: -2, 343: -2, 345: -2, 348: -2, 365: 3, 378: 6, 385: 2, 440: 3, 469: 8, 475: 2,
               478: 2, 495: 2, 505: -2, 507: -2, 514: 2, 517: 2, 522: -2, 529: -2, 539: -2, 542: -2, 544: -2,
               550: 5},
    "difficult": {24: 2, 74: 2, 75: 2},
    "event0": {29: 2},
    "event3": {40: 2},
}


@dataclass
class Plan:
    table: str
    number: int
    win_rate: float
    least_win_rate: float = 0.15
    recipe: list = field(default_factory=list)  # names of features, goals first
    bosses: str = ""
    load: float = 0.5
    colors: int = 0  # 0 leaves it to the tool
    moves: tuple = (15, 40)
    spare_moves: int = 0  # on top of what the bot needs
    skill: float = 1  # the share of the bot's scores that a player can be expected to make by now
    star_shares: tuple = (2 / 3, 1 / 3)  # of the wins that earn two stars, and three
    star_bounds: tuple = ((1000, 10**7), (2000, 10**7))
    numbers: dict = field(default_factory=dict)  # those that are settled beforehand
    drawn: Stage = None
    alphabet: str = ""  # the only cell codes allowed, if any
    wanted_code: str = ""
    lenders: tuple = ()  # tables to take the layout from
    twin: tuple = None  # the stage whose record this one repeats


def between(start, end, share):
    return start + (end - start) * share


def add_features(rng, recipe, choices, count, favourite=None):
    for _ in range(count):
        names = [name for name in choices if all(go_together(name, other) for other in recipe)]
        if names:
            weights = [FEATURES[name].weight * (8 if name == favourite else 1) for name in names]
            recipe.append(rng.choices(names, weights)[0])


def mix(rng, known, before, goals, gimmicks, favourite=None):
    """A recipe that leads with another kind of goal than the one before it."""
    known_goals = [name for name in GOALS if name in known]
    last = FEATURES[before[0]].kind if before else None
    recipe = []
    add_features(rng, recipe, [name for name in known_goals if FEATURES[name].kind != last], 1, favourite)
    if FEATURES[recipe[0]].kind != "score":
        add_features(rng, recipe, [name for name in known_goals if GOALS[name].kind != "score"], goals - 1, favourite)
    known_gimmicks = [name for name in GIMMICKS if name in known]
    add_features(rng, recipe, known_gimmicks, gimmicks, favourite)
    # Without plates, ribbons or a barrier the motif would hardly show.
    if not any(name == "plates" or "ribbons" in name or FEATURES[name].kind == "barrier" for name in recipe):
        add_features(rng, recipe, [name for name in known_gimmicks if FEATURES[name].kind == "barrier"], 1)
    return recipe


# Normal and Difficult

# Who speaks in the story's talks: r is the bird, and s to w the captains.
BOSSES = {60: "r", 80: "s", 100: "rs", 120: "r", 140: "t", 160: "t", 180: "r", 200: "rt", 220: "u", 240: "r", 260: "u",
          280: "ru", 300: "ur", 320: "v", 340: "r", 360: "v", 380: "vr", 400: "rv", 420: "r", 440: "w", 460: "wr",
          480: "rw", 500: "wstur"}
# Their cats ask for moves left.
CAT_STAGES = (42, 88, 135, 240, 350)
# Added to the win rate by a stage's last digit: each hard stage is followed by an easy one.
RHYTHM = (-0.15, 0.18, 0.05, 0, -0.04, -0.12, 0.15, 0.03, -0.02, -0.05)
# The first gate asks for nearly all the stars before it.
FIRST_GATE = 34


def normal_win_rate(number):
    if number <= 20:
        return 0.97
    trend = between(0.9, 0.7, (number - 20) / 80) if number <= 100 else between(0.68, 0.4, (number - 100) / 450)
    return min(0.95, max(0.3, trend + RHYTHM[number % 10]))


def normal(rng, drawn):
    plans, before = [], []
    for number in range(1, NORMAL_STAGES + 1):
        progress = number / NORMAL_STAGES
        plan = Plan("normal", number, normal_win_rate(number), drawn=drawn.get(("normal", number)))
        plan.least_win_rate = 0.8 if number <= 20 else 0.4 if number <= 100 else 0.15
        plan.load = between(0.5, 0.75, progress) - RHYTHM[number % 10]
        plan.spare_moves = 3 if number <= 20 else 2 if number <= 40 or number in CAT_STAGES else 0
        if number <= FIRST_GATE:
            plan.star_shares = (0.97, 0.85)
            plan.skill = between(0.4, 0.9, number / FIRST_GATE)
        plans.append(plan)
        if plan.drawn:
            continue

        known = [name for name, feature in FEATURES.items() if feature.since <= number]
        newest = max(known, key=lambda name: FEATURES[name].since)
        age = number - FEATURES[newest].since
        if number in CAT_STAGES:
            known.remove("the clock")
        if age == 0:
            plan.recipe = [newest] if newest in GOALS else ["plates", newest]
            plan.win_rate, plan.load, plan.moves = 0.88, 0.35, (14, 32)
        elif number in BOSSES:
            plan.bosses, plan.moves = BOSSES[number], (15, 50)
            add_features(rng, plan.recipe, [name for name in known if FEATURES[name].kind == "barrier"], 1)
            if len(plan.bosses) > 1:
                plan.recipe.append("rainbow boxes")
            if plan.bosses == "r":  # He is no match alone.
                plan.recipe.insert(0, "pirates")
        else:
            goals = 1 + (rng.random() < between(0.2, 0.55, progress))
            gimmicks = (rng.random() < 0.9) + (rng.random() < between(0.2, 0.8, progress))
            plan.recipe = mix(rng, known, before, goals, gimmicks, newest if age <= 10 else None)
        before = [] if plan.bosses else plan.recipe
    return plans


def difficult(rng):
    plans, before = [], []
    for number in range(1, DIFFICULT_STAGES + 1):
        progress = number / DIFFICULT_STAGES
        # It opens early, so it brings the gimmicks in as Normal does, and leaves those with a help picture to Normal.
        known = [name for name, feature in FEATURES.items() if feature.since <= between(50, 450, progress)]
        before = mix(rng, known, before, rng.choice([1, 2, 2]), rng.choice([2, 2, 3]))
        win_rate = between(0.38, 0.22, progress) + RHYTHM[number % 10] / 3
        plans.append(Plan("difficult", number, win_rate, 0.05, before, load=between(0.75, 1, progress), moves=(16, 45)))
    return plans


# The old-map event

@dataclass
class Event:
    stages: int
    moves: tuple
    star_bounds: tuple
    codes: str  # besides the common ones
    colors: dict  # the stages that have not 5
    timed: dict  # seconds and score
    scored: dict  # moves and score
    cats_at_once: tuple  # how many stages have 1, 2, 3 and 4
    cats: tuple  # how many send in cats of each kind
    own_layouts: tuple = None  # where most are taken from the first three tables, the stages that are not
    twins: dict = field(default_factory=dict)


COMMON_CODES = "!#$&012345678abcdefghyz"
EVENTS = [
    Event(30, (11, 47), ((7000, 220000), (10000, 337000)), "", {5: 4, 21: 3, 22: 4, 27: 3},
          {2: (60, 6000), 5: (100, 18000), 22: (100, 55000)}, {}, (2, 5, 2, 0), (9, 1, 4)),
    Event(50, (10, 69), ((6500, 70000), (10000, 100000)), "%x←→③■□▲△", {5: 4, 13: 4, 23: 4, 26: 4, 49: 4},
          {2: (40, 4500), 3: (60, 12000), 13: (45, 13000), 26: (58, 35500), 44: (110, 15000)},
          {5: (10, 8000), 22: (35, 12000), 23: (30, 45000), 39: (21, 12500)}, (0, 9, 3, 0), (6, 7, 4)),
    Event(50, (13, 47), ((8000, 58000), (15000, 89000)), "%x←→③⑤■□▲", {19: 4, 46: 4, 49: 4},
          {2: (60, 6000), 5: (85, 15000), 24: (70, 16000), 40: (110, 20000), 46: (150, 48000), 49: (50, 15000)},
          {19: (27, 20000), 27: (19, 11500)}, (2, 7, 2, 1), (6, 3, 8)),
    Event(50, (13, 69), ((8000, 60000), (17000, 84000)), "%x→③■", {8: 4, 21: 4, 36: 4, 47: 4},
          {2: (40, 4500), 47: (58, 35500)}, {8: (16, 9000), 35: (35, 12000), 36: (31, 45000), 39: (23, 12500)},
          (2, 8, 4, 0), (10, 4, 6), (2, 8, 12, 17, 26, 35, 36, 39, 47, 50), {1: ("event0", 1)}),
    Event(50, (11, 60), ((5700, 220000), (10000, 337000)), "%x←→③⑤■□▲▼", {9: 4, 24: 4, 31: 4, 35: 4, 41: 3, 46: 4},
          {1: (60, 6000), 2: (60, 6000), 19: (70, 10000), 35: (100, 55000), 46: (50, 15000)}, {},
          (2, 4, 3, 0), (5, 4, 4), (2, 7, 13, 19, 22, 28, 35, 38, 44, 46, 50), {1: ("event0", 2), 41: ("event0", 27)}),
]
# The one layout that only the last two tables share.
SHARED_LATE = {("event4", 44): ("event3", 26)}
EVENT_GIMMICKS = ["crates", "tough crates", "rainbow boxes", "cages", "time bombs", "eaters", "belts", "sparklers",
                  "rails", "black holes", "carousels", "a nest"]
# The gimmick that puts each of the rarer codes on the board.
CODE_GIMMICKS = {code: name for codes, name in [
    ("!#$", "time bombs"), ("&", "sparklers"), ("h", "rainbow boxes"), ("xy", "rails"), ("z", "eaters"),
    ("%", "a nest"), ("←→", "belts"), ("③⑤", "black holes"), ("■□▲△▼", "carousels")] for code in codes}
CAT_FIELDS = ("cat_a", "cat_b", "cat_c")


def deal_cats(rng, event, plans, open_plans):
    """Spreads the table's cat stages over the open plans; those already drawn count towards its totals."""
    drawn = [plan.drawn.numbers for plan in plans if plan.drawn]
    at_once = [size for size, count in enumerate(event.cats_at_once, 1)
               for _ in range(count - sum(numbers.get("cats_at_once") == size for numbers in drawn))]
    kinds = [kind for kind, count in zip(CAT_FIELDS, event.cats)
             for _ in range(count - sum(kind in numbers for numbers in drawn))]
    rng.shuffle(at_once)
    chosen = [open_plans[(2 * i + 1) * len(open_plans) // (2 * len(at_once))] for i in range(len(at_once))]
    for plan, size in zip(chosen, at_once):
        plan.recipe = ["cats"]
        plan.numbers["cats_at_once"] = size
    for i, kind in enumerate(kinds):
        chosen[i % len(chosen)].numbers[kind] = rng.randint(1, 2) if kind == "cat_a" else 1


def old_map(rng, table, event, drawn):
    plans = []
    for number in range(1, event.stages + 1):
        progress = number / event.stages
        plan = Plan(table, number, between(0.8, 0.45, progress) + RHYTHM[number % 10] * 0.7, recipe=["plates"],
                    load=between(0.5, 0.8, progress), colors=event.colors.get(number, 5),
                    moves=(max(event.moves[0], 14), min(event.moves[1], 47)), star_bounds=event.star_bounds,
                    drawn=drawn.get((table, number)), alphabet=COMMON_CODES + event.codes,
                    twin=event.twins.get(number) or SHARED_LATE.get((table, number)))
        for limit, stages in (("time", event.timed), ("moves", event.scored)):
            if number in stages:
                plan.numbers = {limit: stages[number][0], "score": stages[number][1]}
                plan.recipe = []
        if event.own_layouts and number not in event.own_layouts:
            plan.lenders = ("event0", "event1", "event2")
        plans.append(plan)

    open_plans = [plan for plan in plans if not plan.drawn and not plan.twin]
    lent_on = SHARED_LATE.values()
    deal_cats(rng, event, plans, [plan for plan in open_plans if plan.recipe and (table, plan.number) not in lent_on])
    codes = [code for code in reversed(plans[0].alphabet) if code in CODE_GIMMICKS]
    for plan in sorted(open_plans, key=lambda plan: (bool(plan.lenders), rng.random())):
        if not plan.recipe:
            plan.recipe = [rng.choice(["rainbow boxes", "sparklers"]), rng.choice(["crates", "cages"])]
            continue
        if codes and plan.recipe == ["plates"] and (table, plan.number) not in lent_on:
            plan.wanted_code = codes.pop(0)
            plan.recipe.append(CODE_GIMMICKS[plan.wanted_code])
        usable = [name for name in EVENT_GIMMICKS
                  if name not in CODE_GIMMICKS.values() or any(CODE_GIMMICKS.get(c) == name for c in plan.alphabet)]
        add_features(rng, plan.recipe, usable, 1 if plan.wanted_code else rng.choice([1, 2]))
    return plans


# The weekdays

FRIDAY_STAGES = 6
# These are the first so many of Friday's.
SHORT_DAYS = {"sunday": 1, "tuesday": 3, "wednesday": 4, "thursday": 5}


def weekdays(drawn):
    plans = [Plan("monday", number, between(0.85, 0.45, number / MONDAY_STAGES), recipe=["plates"],
                  load=between(0.6, 1, number / MONDAY_STAGES), colors=4 if number in (1, 31) else 5, moves=(20, 60))
             for number in range(1, MONDAY_STAGES + 1)]
    for number in range(1, FRIDAY_STAGES + 1):
        stage = drawn["friday", number]
        plans.append(Plan("friday", number, 0.6, drawn=stage, numbers={"moves": stage.numbers["moves"]}))
    for day, count in SHORT_DAYS.items():
        plans += [Plan(day, number, 0.6, twin=("friday", number)) for number in range(1, count + 1)]
    return plans


def all_plans(seed):
    drawn = read_drawn()
    rng = lambda table: random.Random(f"{seed} {table}")
    plans = normal(rng("normal"), drawn) + difficult(rng("difficult")) + weekdays(drawn)
    for index, event in enumerate(EVENTS):
        plans += old_map(rng(index), f"event{index}", event, drawn)
    return plans
