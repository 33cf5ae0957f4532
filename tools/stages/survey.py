#!/usr/bin/env python3
"""Has the bot play the tables of assets/stages/ on seeds that their tuning never saw, and writes docs/win_rates.csv and
its plot. Fails when one of our stages is won less often than its plan allows."""

import argparse
import sys
from collections import defaultdict
from statistics import mean

from bot import Bot, add_bot_options
from designer import is_classic
from plans import all_plans
from stage import ROOT, read_table

FIRST_SEED = 20_000
# A stage that seems to be near its least win rate is played this many times more.
DOUBT, CLOSER_LOOK = 0.17, 48
WORLD = 50

# Each row of the plot is the tables that share it.
PLOT_ROWS = [["normal"], ["difficult", "monday", "event0", "event1", "event2", "event3", "event4"]]
WIDTH, LEFT, ROW_HEIGHT, ROW_PITCH, TOP, GAP = 1200, 56, 220, 300, 84, 18
DOT, TREND, GRID, INK = "#6aa7d8", "#e2583e", "#e4ddd2", "#4a3728"


def rate(plays):
    return mean(play["won"] for play in plays)


def text(x, y, words, anchor="middle", size=13):
    return f'<text x="{x:.0f}" y="{y:.0f}" text-anchor="{anchor}" font-size="{size}" fill="{INK}">{words}</text>'


def line(x1, x2, y, color, width=1):
    return f'<path d="M{x1:.0f} {y:.0f}H{x2:.0f}" stroke="{color}" stroke-width="{width}"/>'


def plot_table(name, rates, left, top, pitch):
    x = lambda stage: left + stage * pitch
    y = lambda share: top + ROW_HEIGHT * (1 - share)
    parts = [text(left, top - 14, name, "start", 15)]
    parts += [line(left, x(len(rates)), y(quarter / 4), GRID) for quarter in range(5)]
    parts += [f'<circle cx="{x(i + 0.5):.1f}" cy="{y(share):.1f}" r="2.4" fill="{DOT}"/>' for i, share in enumerate(rates)]
    for first in range(0, len(rates), WORLD):
        world = rates[first:first + WORLD]
        parts.append(line(x(first), x(first + len(world)), y(mean(world)), TREND, 3))
        parts.append(text(x(first + len(world)), y(0) + 18, first + len(world), "end"))
    return parts


def plot(rates):
    height = TOP + ROW_PITCH * len(PLOT_ROWS) - 40
    parts = [f'<rect width="{WIDTH}" height="{height}" fill="#fffaf0"/>',
             text(LEFT, 32, "The bot's win rate: a dot for each stage, a line for the mean of each world", "start", 19)]
    for row, tables in enumerate(PLOT_ROWS):
        top, left = TOP + ROW_PITCH * row, LEFT
        pitch = (WIDTH - LEFT - GAP * len(tables)) / sum(len(rates[table]) for table in tables)
        parts += [text(LEFT - 8, top + ROW_HEIGHT * (1 - i / 4) + 4, f"{25 * i}%", "end") for i in range(5)]
        for table in tables:
            parts += plot_table(table, rates[table], left, top, pitch)
            left += pitch * len(rates[table]) + GAP
    head = f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {WIDTH} {height}" font-family="sans-serif">'
    return "\n".join([head, *parts, "</svg>\n"])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    add_bot_options(parser)
    parser.add_argument("--plays", type=int, default=16)
    options = parser.parse_args()

    bot = Bot(options.bot, options.jobs, options.cache)
    plans = {(plan.table, plan.number): plan for plan in all_plans(seed=1)}
    stages = {key: stage for table in dict.fromkeys(key[0] for key in plans) for key, stage in read_table(table).items()}
    results = bot.play(stages, options.plays, FIRST_SEED)
    doubtful = {key: stages[key] for key, plan in plans.items() if rate(results[key]) <= plan.least_win_rate + DOUBT}
    for key, plays in bot.play(doubtful, CLOSER_LOOK, FIRST_SEED + options.plays).items():
        results[key] = results[key] + plays

    rates, rows, sound = defaultdict(list), ["table,stage,plays,wins,two_stars_or_more,three_stars"], True
    for (table, number), plays in results.items():
        rates[table].append(rate(plays))
        starred = [sum(play["stars"] >= least for play in plays) for least in (1, 2, 3)]
        rows.append(",".join(map(str, [table, number, len(plays), *starred])))
        if rate(plays) < plans[table, number].least_win_rate:
            classic = is_classic(stages[table, number])
            print(f"{table} {number} is won in {rate(plays):.0%} of {len(plays)} plays{' (a classic)' * classic}")
            sound = sound and classic

    (ROOT / "docs/win_rates.csv").write_text("\n".join(rows) + "\n")
    (ROOT / "docs/win_rates.svg").write_text(plot(rates))
    return 0 if sound else 1


if __name__ == "__main__":
    sys.exit(main())
