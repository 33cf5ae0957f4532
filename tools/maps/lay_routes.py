#!/usr/bin/env python3
"""Spaces the stage icons along the roads of assets/art/maps/worlds.toml and writes assets/maps/routes.toml.

Fails if icons would crowd each other or come to rest under the top bar or the bottom buttons.
"""

import itertools
import math
import sys
import tomllib
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"

STAGES = 50
SIZE, CENTRE, CHART_SCALE = (875, 1400), (480, 810), 5 / 6  # as in _world.svg
ICON_SCALE = 0.7
ICON_ROOM = 98  # an icon with its stars, in its own units
EDGE_ROOM = 210  # the bars and half an icon, at the opening zoom of 1.3
SHORE_ROOM = 12

TRAIL_STAGES, TRAIL_SIZE = 10, (480, 560)  # as in _trail.svg
TRAIL_LIFT = 110  # keeps the first icon above the bottom buttons

HEADER = """\
# Where the stage icons stand on each map scene. Written by tools/maps/lay_routes.py from the roads of the art.
#   size        the background, in map units, centred on the origin
#   icon_scale  the scale of the icons' holder
#   icons       in stage order, in the holder's space (times icon_scale gives map units), y up
# StageMapOld is one block: both its icons and its background repeat upwards every 560 map units.
"""


def between(a, b, t=0.5):
    return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t


def curve(points, closed=False, steps=200):
    """Points along the same quadratic spline that the art draws."""
    if closed:
        points = [points[-1], *points, points[0]]
    joints = [between(a, b) for a, b in itertools.pairwise(points)]
    if not closed:
        joints[0], joints[-1] = points[0], points[-1]
    return [between(between(start, control, i / steps), between(control, end, i / steps), i / steps)
            for start, control, end in zip(joints, points[1:], joints[1:]) for i in range(steps + 1)]


def inland(point, shores, room):
    x, y = point
    crossings = sum((a[1] > y) != (b[1] > y) and x < between(a, b, (y - a[1]) / (b[1] - a[1]))[0]
                    for shore in shores for a, b in itertools.pairwise([*shore, shore[0]]))
    return crossings % 2 == 1 and all(math.dist(point, p) >= room for shore in shores for p in shore)


def spread(road, count):
    """`count` points of the road, from its start, as far apart as they can be."""
    for gap in itertools.count(150, -0.25):
        stops = [road[0]]
        for point in road:
            if math.dist(point, stops[-1]) >= gap:
                stops.append(point)
        if len(stops) >= count:
            return stops[:count]


def table(scene, size, scale, stops):
    icons = [(round(x / scale), round(y / scale)) for x, y in stops]
    nearest = min(math.dist(a, b) for a, b in itertools.combinations(icons, 2))
    print(f"{scene}: {len(icons)} icons, at least {nearest:.0f} apart")
    if nearest < ICON_ROOM:
        sys.exit(f"{scene}: the road is too short for its icons")
    rows = "".join("  " + " ".join(f"[{x}, {y}]," for x, y in icons[i:i + 10]) + "\n" for i in range(0, len(icons), 10))
    return f"\n[{scene}]\nsize = {list(size)}\nicon_scale = {scale}\nicons = [\n{rows}]\n"


def lay_world(scene, chart):
    shores = [curve(coast, closed=True, steps=12) for coast in chart["coasts"]]
    road = [point for point in curve(chart["road"]) if inland(point, shores, SHORE_ROOM)]
    stops = [((x - CENTRE[0]) * CHART_SCALE, (CENTRE[1] - y) * CHART_SCALE) for x, y in spread(road, STAGES)]
    if any(abs(y) > SIZE[1] / 2 - EDGE_ROOM for _, y in stops):
        sys.exit(f"{scene}: the road runs under a bar")
    return table(scene, SIZE, ICON_SCALE, stops)


def lay_trail(scene, chart):
    width, height = TRAIL_SIZE
    road = [(x - width / 2, height / 2 - y) for x, y in curve(chart["road"]) if 0 <= y + TRAIL_LIFT <= height]
    # The last stop is the first icon of the next block.
    return table(scene, TRAIL_SIZE, 1.0, spread(road, TRAIL_STAGES + 1)[:-1])


def main():
    tables = tomllib.loads((ASSETS / "art/maps/worlds.toml").read_text())
    charts = {scene: rows[0] for rows in tables.values() for scene in rows[0].get("scenes", [])}
    routes = [(lay_world if "coasts" in chart else lay_trail)(scene, chart) for scene, chart in sorted(charts.items())]
    (ASSETS / "maps/routes.toml").write_text(HEADER + "".join(routes))


if __name__ == "__main__":
    main()
