"""Turns plans into layouts: no layout twice, and no motif again soon after itself."""

import random
from collections import Counter

from draft import Draft, Unfit
from features import DRESSING_ORDER, FEATURES, bosses, go_together
from stage import Stage, read_motifs

MOTIF_GAP = 20
TRIES = 600
PLATE_CODES, CAT_CODES = set("124578ef"), set("abc")
BOSS_NAMES = {"r": "the bird pirate", "s": "the cat captain", "t": "the volcano's captain", "u": "the bear captain",
              "v": "the caves' captain", "w": "the lion captain"}


class Designer:
    def __init__(self, seed, plans):
        self.seed = seed
        self.motifs = read_motifs()
        self.stages = {(plan.table, plan.number): plan.drawn.copy() for plan in plans if plan.drawn}
        self.drawn = set(self.stages)
        self.motif_of = {}
        self.takes = Counter()

    def design(self, plan, colors):
        """Another take of the plan's stage."""
        key = plan.table, plan.number
        self.takes[key] += 1
        rng = random.Random(f"{self.seed} {key} {self.takes[key]}")
        stage = self.borrow(plan, rng) if plan.lenders else self.compose(plan, rng, colors)
        if plan.alphabet:
            stage.numbers = {"colors": plan.colors}
        stage.numbers.update(plan.numbers)
        self.stages[key] = stage

    def compose(self, plan, rng, colors, gap=MOTIF_GAP):
        taken = {stage.layout for key, stage in self.stages.items() if key != (plan.table, plan.number)}
        near = {self.motif_of.get((plan.table, plan.number + step)) for step in range(-gap, gap + 1) if step}
        uses = Counter(motif for (table, _), motif in self.motif_of.items() if table == plan.table)
        if gap > 1:
            near.add(self.motif_of.get((plan.table, plan.number)))
        names = sorted(set(self.motifs) - near)
        names.sort(key=lambda name: uses[name] + 2 * rng.random())
        for attempt in range(TRIES):
            name = names[attempt % len(names)]
            try:
                stage = self.dress(plan, name, rng, colors)
            except Unfit:
                continue
            if stage.layout not in taken and fits_alphabet(plan, stage) and plan.wanted_code in stage.layout:
                self.motif_of[plan.table, plan.number] = name
                return stage
        if gap > 1:
            return self.compose(plan, rng, colors, gap=1)
        if plan.wanted_code:
            plan.wanted_code = ""
        elif not simplify(plan):
            raise ValueError(f"no motif carries {plan.table} {plan.number}: {plan.recipe}")
        return self.compose(plan, rng, colors)

    def dress(self, plan, name, rng, colors):
        motif = self.motifs[name]
        if rng.random() < 0.5:
            motif = [row[::-1] for row in motif]
        draft = Draft(motif, rng, min(1, max(0, plan.load)), colors)
        steps = {FEATURES[feature].kind: FEATURES[feature].dress for feature in plan.recipe}
        if plan.bosses:
            steps["boss"] = bosses(plan.bosses)
        for kind in sorted(steps, key=DRESSING_ORDER.index):
            steps[kind](draft)
        contents = [BOSS_NAMES[code] for code in plan.bosses] + plan.recipe
        return draft.finish(f"{name.capitalize()}: {', '.join(contents)}.")

    def borrow(self, plan, rng):
        taken = {stage.layout for (table, _), stage in self.stages.items() if table == plan.table}
        goal_codes = CAT_CODES if "cats" in plan.recipe else PLATE_CODES
        offers = [(key, stage) for key, stage in sorted(self.stages.items())
                  if key[0] in plan.lenders and stage.layout not in taken and fits_alphabet(plan, stage)
                  and goal_codes & set(stage.layout) and key not in self.drawn]
        wanted = [offer for offer in offers if plan.wanted_code in offer[1].layout]
        _, stage = rng.choice(wanted or offers)
        return Stage(stage.rows, {}, stage.note)


def fits_alphabet(plan, stage):
    return not plan.alphabet or set(stage.layout) <= set(plan.alphabet)


def is_classic(stage):
    return stage.note.startswith("A classic")


def enrich(plan):
    """Adds a goal to a recipe that is over too soon however heavy it is."""
    if plan.alphabet or plan.table == "monday" or introduces(plan) or "score" in plan.recipe:
        return
    for goal in ("plates", "colours"):
        if all(go_together(goal, other) for other in plan.recipe):
            plan.recipe.insert(1, goal)
            plan.load = 0.6
            return


def introduces(plan):
    return plan.table == "normal" and any(FEATURES[name].since == plan.number for name in plan.recipe)


def simplify(plan):
    """Drops the recipe's last feature, unless the stage is there to show it."""
    keep = 2 if plan.wanted_code else 0 if plan.bosses else 1
    if len(plan.recipe) <= keep or introduces(plan):
        return False
    plan.recipe.pop(0 if plan.bosses else -1)
    return True
