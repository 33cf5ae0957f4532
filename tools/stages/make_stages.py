#!/usr/bin/env python3
"""Makes every table of assets/stages/. The same seed and the same rules of the game give the same tables.

The bot does not look at the moves it has left, so a few plays with plenty of them tell how often it would win with any
limit. A layout that needs too few or too many is drawn again, heavier or lighter. Then fresh plays under the real limit
confirm it and give the star scores.
"""

import argparse
import math
import random
import sys
from collections import defaultdict

from bot import Bot, add_bot_options
from designer import Designer, enrich, is_classic, simplify
from plans import EXTRA_MOVES, all_plans
from stage import ROOT, write_table

SCREENING_PLAYS, MEASURING_PLAYS = 5, 7
MOST_TAKES = 12
MOST_CHECKS = 4
MOVE_BONUS = 3000  # for each move left,
CAT_TRIPS, TRIP_BONUS = 3, 1500  # but for the first three, which the cat spends on blasts worth about this
# The bot never hesitates, so a timed stage asks for less than it scores.
HUMAN_PACE = 0.9
# A stage is mended when its win rate is not this far above the least allowed, or falls thrice as far short of its aim.
MARGIN = 0.1


def quantile(values, share):
    return sorted(values)[min(len(values) - 1, max(0, math.ceil(share * len(values)) - 1))]


def round_down(score):
    step = 100 if score < 10000 else 500
    return int(score) // step * step


def clamp(value, bounds):
    return min(bounds[1], max(bounds[0], value))


class Work:
    """One stage on its way, and what the bot's plays of its present take have shown."""

    def __init__(self, plan, designer):
        self.plan, self.designer = plan, designer
        self.key = plan.table, plan.number
        few_colors = random.Random(f"{designer.seed} {self.key}").random() < 0.1 and plan.load > 0.5
        self.colors = plan.colors or (4 if few_colors and not plan.bosses else 5)
        self.plays = []
        self.settled = bool({"moves", "time"} & set(plan.numbers))  # its limit is not ours to set
        if not plan.drawn:
            designer.design(plan, self.colors)

    @property
    def stage(self):
        return self.designer.stages[self.key]

    @property
    def timed(self):
        return "time" in self.stage.numbers

    def trial(self, generous):
        stage = self.stage.copy()
        stage.numbers.update(star1=1, star2=1)
        if generous and not self.settled and not self.timed:
            stage.numbers["moves"] = self.plan.moves[1] + 4
        return stage

    def record(self, trial, rows):
        self.plays += [row | {"limit": trial.numbers.get("moves", 0)} for row in rows]

    def moves_needed(self, share):
        return quantile([play["limit"] - play["moves_left"] if play["won"] else math.inf for play in self.plays], share)

    def excess(self):
        """Above 0 when the take is too much work, below when too little, and 0 when it will do."""
        if any(play["broken"] or play["stalemate"] for play in self.plays):
            return 1
        if self.settled:
            return int(self.win_rate() < 0.45)
        if self.timed:
            return 0
        needed, (least, most) = self.moves_needed(self.plan.win_rate), self.plan.moves
        # A stage that is won quickly or not at all is a lottery.
        if needed > most or self.moves_needed(min(0.9, self.plan.win_rate + 0.2)) == math.inf and needed < most * 0.6:
            return 1
        return -1 if needed + self.plan.spare_moves < least else 0

    def retake(self):
        """False when the take stands."""
        plan, takes = self.plan, self.designer.takes[self.key]
        excess = 0 if plan.drawn else self.excess()
        if excess == 0 or takes >= (MOST_TAKES // 2 if excess < 0 else MOST_TAKES):
            return False
        if excess > 0 and plan.load < 0.3 and not plan.colors and "v" not in plan.bosses and self.colors == 5:
            self.colors = 4
        elif excess < 0 and not plan.colors and self.colors == 4:
            self.colors = 5
        elif excess < 0 and plan.load >= 1:
            enrich(plan)
        else:
            plan.load = clamp(plan.load - 0.2 * excess, (0, 1))
        if excess > 0 and takes >= 4:
            simplify(plan)
        self.designer.design(plan, self.colors)
        self.plays = []
        return True

    def set_limit(self):
        plan, numbers = self.plan, self.stage.numbers
        if self.settled:
            return
        if self.timed:
            reached = quantile([play["score"] for play in self.plays], 1 - plan.win_rate)
            numbers["score"] = round_down(HUMAN_PACE * plan.skill * reached)
        else:
            # So few plays may flatter a stage, which must not take it below its least win rate.
            share = max(plan.win_rate, plan.least_win_rate + 2 * MARGIN)
            needed = min(self.moves_needed(share), plan.moves[1]) + plan.spare_moves
            numbers["moves"] = max(needed, numbers.get("moves", plan.moves[0]))

    def winning_scores(self):
        """What each play would have scored under the present limit, if it would have been won."""
        numbers = self.stage.numbers
        bonus = lambda left: TRIP_BONUS * min(left, CAT_TRIPS) + MOVE_BONUS * max(0, left - CAT_TRIPS)
        scores = []
        for play in self.plays:
            left = play["moves_left"] + numbers.get("moves", 0) - play["limit"]
            if play["won"] and left >= 0 and play["score"] >= numbers.get("score", 0):
                scores.append(play["score"] - bonus(play["moves_left"]) + bonus(left))
        return scores

    def win_rate(self):
        return len(self.winning_scores()) / len(self.plays)

    def mend(self, checking_plays):
        """Eases a stage that has turned out too hard. False when it has not."""
        plan, numbers = self.plan, self.stage.numbers
        lately = sum(play["won"] for play in self.plays[-checking_plays:]) / checking_plays
        if self.settled or lately >= max(plan.least_win_rate + MARGIN, plan.win_rate - 3 * MARGIN):
            return False
        if self.timed:
            numbers["score"] = round_down(numbers["score"] * 0.9)
        elif plan.alphabet and numbers["moves"] + 2 > plan.moves[1]:
            return False
        else:
            numbers["moves"] += 2
        return True

    def set_stars(self):
        numbers, scores = self.stage.numbers, self.winning_scores() or [0]
        floor = numbers.get("score", 0)
        for name, share, bounds in zip(("star1", "star2"), self.plan.star_shares, self.plan.star_bounds):
            score = quantile(scores, 1 - share) * self.plan.skill
            floor = numbers[name] = clamp(round_down(max(score, floor * 1.15 + 500)), bounds)


def play(bot, works, plays, seed, generous):
    trials = {work.key: work.trial(generous) for work in works}
    print(f"{len(works)} stages, {plays} plays each", file=sys.stderr, flush=True)
    results = bot.play(trials, plays, seed)
    for work in works:
        work.record(trials[work.key], results[work.key])


def tune(bot, works, checking_plays):
    pending = works
    while pending:
        screening = pending
        while screening:
            play(bot, screening, SCREENING_PLAYS, 1000, generous=True)
            screening = [work for work in screening if work.retake()]
        play(bot, pending, MEASURING_PLAYS, 2000, generous=True)
        pending = [work for work in pending if work.retake()]

    for work in works:
        work.set_limit()
    pending = works
    for check in range(MOST_CHECKS if checking_plays else 0):
        play(bot, pending, checking_plays, 3000 + 100 * check, generous=False)
        pending = [work for work in pending if work.mend(checking_plays)]
    for work in works:
        if extra := EXTRA_MOVES.get(work.plan.table, {}).get(work.plan.number):
            work.stage.numbers["moves"] += extra
        work.set_stars()
        if work.win_rate() < work.plan.least_win_rate + MARGIN:
            print(f"{work.plan.table} {work.plan.number} is hard: {work.win_rate():.0%} won", file=sys.stderr)


def guess(works):
    for work in works:
        numbers = work.stage.numbers
        numbers.setdefault(*(("score", 5000) if work.timed else ("moves", 35)))
        numbers["star1"] = clamp(numbers.get("score", 0) + 8000, work.plan.star_bounds[0])
        numbers["star2"] = clamp(numbers["star1"] + 8000, work.plan.star_bounds[1])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--seed", type=int, default=1)
    add_bot_options(parser)
    parser.add_argument("--checking-plays", type=int, default=12, help="for each stage under its real limit")
    parser.add_argument("--sketch", action="store_true", help="guess the limits without the bot, to look at layouts")
    options = parser.parse_args()

    plans = all_plans(options.seed)
    designer = Designer(options.seed, plans)
    bot = None if options.sketch else Bot(options.bot, options.jobs, options.cache)
    ours = [plan for plan in plans if not plan.twin and not (plan.drawn and is_classic(plan.drawn))]
    # A layout is lent, or repeated, only once it is final.
    for borrowing in (False, True):
        works = [Work(plan, designer) for plan in ours if bool(plan.lenders) == borrowing]
        tune(bot, works, options.checking_plays) if bot else guess(works)
        designer.stages.update({(plan.table, plan.number): designer.stages[plan.twin] for plan in plans if plan.twin})

    tables = defaultdict(list)
    for (table, _), stage in sorted(designer.stages.items()):
        tables[table].append(stage)
    for table, stages in tables.items():
        write_table(ROOT / f"assets/stages/{table}.txt", stages)


if __name__ == "__main__":
    main()
