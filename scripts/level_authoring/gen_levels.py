#!/usr/bin/env python3
"""Writes the level files content/levels/*.json and level_times.json.

    python3 scripts/level_authoring/gen_levels.py content/levels

Each level is a few lines below: its drive as straight lines joined by arcs (levelkit.Leg), its
points placed along that drive, and what stands around it. After a change, run the level file
tests and look at the pictures from example_levels_preview --out."""
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the content folder free of caches
from levelkit import Leg, Level, add, at, dump_list, s_curve_into
from station_dressing import dress

OBJ = {
    "easy": "Drive into the marked bay and hold still until the bar fills.",
    "fuel_easy": "Fill up at the pump if you like, then park in the marked bay.",
    "medium": "Follow the arrow through every checkpoint, then park in the bay.",
    "medium_fuel": "Follow the arrow, refuel at the pump, pass every checkpoint and park in the bay.",
    "multi": "Find your way through the garage and park in the marked bay.",
    "tricky": "Reverse into the tight spot and hold still until the bar fills.",
}
# The fixed sign speaks only to warn: the bay itself carries the P board that says where to park.
GATE = "PASS EVERY CHECKPOINT FIRST"


def scenery(L, lamps=None, trees=(), shop=None, sign=None):
    if shop:
        x, z, w, l, h = shop
        L.building(x, z, w, l, 4.0, h, (0.85, 0.8, 0.7))
    L.trees(trees)
    if L.weather == "Night" and lamps:
        L.lamps(lamps)
    if sign:
        x, z, h, text = sign
        L.prop("sign", x, z, h, text=text)


def road(L, zc, x0, x1, cars=1, speed=18, fence=None):
    """A two-lane loop road along the far edge behind a barrier line at z = fence."""
    L.traffic_loop(x0, x1, zc, speed=speed, gap=8.0, cars=cars)
    if fence is not None:
        L.barrier((x0 - 6, fence), (x1 + 6, fence))


# =============================================================================================
# easy: Point1 is the parking spot; wide, straight at first, then gentle turns; fuel on 4 and 8;
# traffic from level 5 on, on a road behind the lot.
# =============================================================================================

def easy_levels():
    out = []

    # 1: straight ahead, 25 m to the bay beside the first pump.
    L = Level("easy", 0, "Pull up to the first pump", "Normal", OBJ["easy"], (0, 14, 44, 56))
    L.chain(parking=(0, 25, 0))
    L.box("kerb", 3.2, 25, 1.2, 0.15, 8.0, color=(0.7, 0.7, 0.7))
    L.prop("pump", 3.2, 23.4, 0, 0.15)
    L.prop("pump", 3.2, 26.6, 0, 0.15)
    L.prop("canopy", 3.2, 25, 0, 0.15)
    scenery(L, trees=[(-12, 4), (-14, 20), (12, 6), (14, 18)], shop=(0, 37, 18, 7, 0),
            sign=(-6, 25, 0, "FUEL"))
    L.hint("Press the pedal to drive forward", (0, 6), 0, nxt=1, delay=1.0)
    L.hint("Stop inside the marked bay", (0, 15), 0, active=False)
    L.drive((0, 0, 0), [Leg([(0, 25)], slow_last=6)])
    out.append(L)

    # 2: straight, a longer run to the air hose bay with a small kink.
    L = Level("easy", 1, "Stop beside the air hose", "Normal", OBJ["easy"], (4, 18, 48, 60))
    L.chain(parking=(6, 32, 0))
    L.box("planter", 8.6, 32, 1.0, 0.6, 4.0)
    L.prop("sign", 8.6, 29.6, 0, text="AIR")
    scenery(L, trees=[(-10, 8), (-12, 28), (18, 10), (18, 30)], shop=(4, 42, 20, 6, 0))
    L.hint("Steer gently toward the sign", (0, 8), 0, nxt=1, delay=1.0)
    L.hint("Straighten up and stop in the bay", (6, 24), 0, active=False)
    L.drive((0, 0, 0), [Leg([(0, 12), (6, 22), (6, 32)], r=12, slow_last=6)])
    out.append(L)

    # 3: back straight into the wide car wash bay.
    L = Level("easy", 2, "Back into the car wash bay", "Rain", OBJ["easy"], (0, 8, 40, 48))
    L.chain(parking=(0, 18, 0), bay=(3.6, 6.0))
    L.wall((-2.6, 14), (-2.6, 23))
    L.wall((2.6, 14), (2.6, 23))
    L.wall((-2.6, 23.15), (2.6, 23.15))
    L.prop("shower", 0, 18)
    L.prop("sign", -4, 13, 0, text="CAR WASH")
    scenery(L, trees=[(-12, 0), (12, 0), (-12, 20), (12, 20)])
    L.hint("Select reverse and back up slowly", (0, 6), 0)
    L.drive((0, 0, 180), [Leg([(0, 18)], reverse=True, slow_last=6)])
    out.append(L)

    # 4: round the delivery van, then a gentle quarter turn into the bay.
    L = Level("easy", 3, "Squeeze past the delivery van", "Normal", OBJ["easy"], (8, 16, 52, 52))
    L.parked(-3.0, 13, 0, "van", color=(0.95, 0.95, 0.95))
    L.chain(parking=(22, 26, 90))
    L.bay_row((22, 28.7), 0, 90, 1, fill=(0,))
    L.building(22, 36, 14, 6, 4.0, 0, (0.8, 0.75, 0.65))
    scenery(L, trees=[(-12, 4), (-12, 30), (28, 6), (14, 8)])
    L.prop("sign", -5, 22, 0, text="DELIVERIES")
    L.drive((0, 0, 0), [Leg([(0, 26), (22, 26)], r=10, slow_last=6)])
    out.append(L)

    # 5: a fuel stop on the way, then round to the far pump.
    L = Level("easy", 4, "Park at the far pump", "Normal", OBJ["fuel_easy"], (10, 22, 52, 60))
    L.drive((0, 0, 0), [Leg([(0, 16)], wait=6.0), Leg([(0, 38), (24, 38)], r=9, slow_last=6)])
    L.chain(parking=(24, 38, 90), fuel=(0, 16, 0))
    L.island((2.4, 16), 0)
    L.prop("shower", 0, 16)
    L.island((24, 40.4), 90)
    scenery(L, trees=[(-10, 4), (-10, 44), (30, 10), (20, 10)], shop=(10, 48, 16, 5, 0), sign=(-4, 8, 0, "FUEL"))
    out.append(L)

    # 6: drive past the shop and back up to its door; traffic from here on.
    L = Level("easy", 5, "Reverse up to the shop door", "Night", OBJ["easy"], (0, 15, 72, 64))
    L.drive((-20, 16, 90), [Leg([(12, 16)]), Leg([(0, 16), (0, 30)], reverse=True, r=8, slow_last=5)])
    L.chain(parking=(0, 30, 0))
    L.building(0, 37.5, 20, 8, 4.0, 0, (0.85, 0.8, 0.7))
    L.mark(-2.7, 30, 0)
    L.mark(2.7, 30, 0)
    L.parked(-5.4, 30, 180)
    L.mark(-5.4, 30, 0)
    road(L, -8, -26, 26, cars=2, fence=-1.0)
    scenery(L, lamps=[(-12, 26), (12, 26), (-24, 6), (24, 6), (0, 4)], trees=[(-28, 30), (28, 30)])
    L.prop("sign", 10, 32, 0, text="SHOP")
    out.append(L)

    # 7: an S through the bollard gate, then round into the bay.
    L = Level("easy", 6, "Thread between the bollards", "Normal", OBJ["easy"], (-2, 20, 56, 64))
    L.drive((0, 0, 0), [Leg([(0, 6), (4, 14), (4, 36), (-16, 36)], r=9, slow_last=6)])
    L.chain(parking=(-16, 36, 90))
    for z in (18, 21, 24):
        L.prop("bollard", 1.6, z)
        L.prop("bollard", 6.4, z)
    L.bay_row((-16, 33.3), 0, 90, 1, fill=(0,))
    L.building(-16, 45, 14, 6, 4.0, 0, (0.7, 0.75, 0.8))
    road(L, -10, -26, 22, cars=1, fence=-3.0)
    scenery(L, trees=[(-14, 10), (14, 10), (14, 40)])
    out.append(L)

    # 8: a quarter turn into a bay between two parked cars by the kiosk.
    L = Level("easy", 7, "Tight spot by the kiosk", "Hail", OBJ["easy"], (-4, 14, 56, 52))
    L.drive((-24, 10, 90), [Leg([(0, 10), (0, 24)], r=8, slow_last=6)])
    L.chain(parking=(0, 24, 0))
    L.bay_row((-5.4, 24), 90, 0, 5, fill=(0, 1, 3))
    L.building(0, 32.5, 12, 5, 3.5, 0, (0.9, 0.6, 0.3))
    road(L, -6, -26, 18, cars=2, fence=3.0)
    scenery(L, trees=[(-20, 30), (16, 30)])
    out.append(L)

    # 9: night refuel, then into the bay across the forecourt.
    L = Level("easy", 8, "Night shift at the pumps", "Night", OBJ["fuel_easy"], (-8, 20, 56, 60))
    L.drive((0, 0, 0), [Leg([(0, 16)], wait=6.0), Leg([(0, 32), (-22, 32)], r=9, slow_last=6)])
    L.chain(parking=(-22, 32, 90), fuel=(0, 16, 0))
    L.island((2.4, 16), 0)
    L.prop("shower", 0, 16)
    L.bay_row((-22, 34.7), 0, 90, 2, fill=(0, 1))
    L.building(-22, 44, 14, 6, 4.0, 0, (0.85, 0.8, 0.7))
    road(L, -9, -30, 14, cars=2, fence=-2.5)
    scenery(L, lamps=[(-4, 10), (6, 22), (-12, 26), (-30, 30), (8, 40)], trees=[(14, 2), (14, 34)])
    out.append(L)

    # 10: one free bay in a full row.
    L = Level("easy", 9, "Full forecourt, one gap left", "Rain", OBJ["easy"], (0, 14, 64, 60))
    L.drive((-26, 8, 90), [Leg([(6, 8), (6, 22)], r=8, slow_last=6)])
    L.chain(parking=(6, 22, 0))
    L.bay_row((6 - 2.7 * 6, 22), 90, 0, 10, fill="all", free=(6,), flip=(1, 4, 8))
    L.bay_row((6 - 2.7 * 6, -6), 90, 180, 10, fill="all", free=(2, 7))
    road(L, 38, -28, 28, cars=2, fence=31.0)
    scenery(L, trees=[(-30, 22), (30, 22)])
    out.append(L)

    return out


# =============================================================================================
# medium: every checkpoint counts (3..6), fuel stops on 1, 3, 5, 7, 8, 9, traffic behind a fence,
# bays between parked cars.
# =============================================================================================

def cps(L, distances, widths=None):
    """Checkpoints across the drive at these distances along it (gates 6 m wide unless given)."""
    out = []
    for i, d in enumerate(distances):
        x, z, h, y = L.pose_at(d)
        c = {"x": x, "z": z, "h": h, "y": y}
        if widths and widths[i]:
            c["w"] = widths[i]
        out.append(c)
    return out


def medium_levels():
    out = []

    # 1: weave past the queues at two pump islands, then into a bay in the row.
    L = Level("medium", 0, "Queue at the busy pumps", "Normal", OBJ["medium"], (14, 20, 60, 60), GATE)
    L.drive((0, 0, 0), [Leg([(0, 40), (16, 40), (16, 8), (30, 8)], r=8, slow_last=6)])
    L.chain(cps(L, [14, 32 + 6.28, 62]), parking=(30, 8, 90))
    L.bay_row((30, 8 - 2.7 * 2), 0, 90, 5, fill="all", free=(2,))
    L.island((8, 20), 0)
    L.parked(5.6, 19, 0)
    L.parked(10.4, 22, 180)
    L.island((-6, 20), 0)
    L.parked(-8.4, 20, 0)
    L.building(39, 8, 6, 18, 4.0, 0, (0.85, 0.8, 0.7))
    road(L, -12, -14, 40, cars=2, fence=-4.0)
    scenery(L, trees=[(-12, 40), (30, 30), (36, 40)], sign=(-3, 36, 0, "EXIT"))
    out.append(L)

    # 2: refuel, go on past the tanker and reverse back past it into a bay.
    L = Level("medium", 1, "Reverse past the tanker", "Rain", OBJ["medium_fuel"], (4, 30, 52, 76), GATE)
    L.drive((0, 0, 0), [Leg([(0, 22)], wait=6.0), Leg([(0, 56)]),
                        Leg([(0, 34), (14, 34)], reverse=True, r=8, slow_last=5)])
    L.chain(cps(L, [10, 36, 50], widths=[0, 0, 4.0]), parking=(14, 34, 90), fuel=(0, 22, 0), fuel_after=1)
    L.island((2.4, 22), 0)
    L.prop("shower", 0, 22)
    L.parked(-4.2, 46, 0, "tanker", color=(0.85, 0.85, 0.9))
    L.bay_row((14, 34 - 2.7 * 2), 0, 90, 5, fill="all", free=(2,))
    L.building(22, 34, 4, 16, 4.0, 0, (0.7, 0.75, 0.8))
    road(L, 74, -18, 24, cars=2, fence=66.0)
    scenery(L, trees=[(-14, 10), (-14, 40), (12, 6)])
    out.append(L)

    # 3: round the kiosk, then forward into the slot between two vans.
    L = Level("medium", 2, "Slot between two vans", "Normal", OBJ["medium"], (0, 18, 52, 60), GATE)
    L.drive((-18, 0, 0), [Leg([(-18, 40), (18, 40), (18, -4), (0, -4), (0, 10)], r=8, slow_last=6)])
    L.chain(cps(L, [16, 36 + 6.28 + 12, 104, 134]), parking=(0, 10, 0))
    L.parked(-2.8, 10, 180, "van", color=(0.95, 0.95, 0.95))
    L.parked(2.8, 10, 0, "van", color=(0.2, 0.3, 0.6))
    L.mark(-2.8, 10, 0, 2.9)
    L.mark(2.8, 10, 0, 2.9)
    L.building(0, 24, 16, 10, 3.5, 0, (0.9, 0.6, 0.3))
    road(L, -17, -22, 22, cars=2, fence=-9.0)
    scenery(L, trees=[(-10, 34), (10, 34), (-24, 20)], sign=(-9, 14, 0, "KIOSK"))
    out.append(L)

    # 4: round the pillar to the fourth pump, refuel, then across into a bay.
    L = Level("medium", 3, "Around the pillar to pump 4", "Night", OBJ["medium_fuel"], (0, 26, 60, 64), GATE)
    L.drive((-24, 4, 90), [Leg([(16, 4), (16, 28)], r=8, wait=6.0),
                           Leg([(16, 52), (-10, 52), (-10, 38)], r=8, slow_last=6)])
    L.chain(cps(L, [12, 44, 74, 98]), parking=(-10, 38, 0), fuel=(16, 28, 0), fuel_after=2)
    L.pillar(11.5, 8.5, h=4.0, s=0.9)
    for k, x in enumerate((-5.6, 2.4, 10.4, 18.4)):
        L.island((x, 28), 0)
        if k < 3:
            L.parked(x - 2.4, 27, 0)
    L.prop("shower", 16, 28)
    L.bay_row((-10 - 2.7 * 2, 38), 90, 0, 5, fill="all", free=(2,))
    road(L, 68, -24, 24, cars=2, fence=61.0)
    scenery(L, lamps=[(-16, 9), (0, 12), (24, 14), (24, 40), (-22, 44), (2, 46)], trees=[(-24, 24)])
    out.append(L)

    # 5: the loop round the shop, then parallel into the gap at its front.
    L = Level("medium", 4, "Parallel park by the shop", "Normal", OBJ["medium"], (8, 16, 48, 60), GATE)
    zf = 10.0
    stop, s_pts = s_curve_into((0, zf + 1.6), 0, -2.6, 7.2)
    L.drive((20, 0, 0), [Leg([(20, 36), (2.6, 36), stop], r=8),
                         Leg(s_pts, reverse=True, slow_last=4, r=7.2), Leg([(0, zf)], speed=4)])
    L.chain(cps(L, [10, 48, 62]), parking=(0, zf, 0), bay=(2.4, 9.5))
    for z in (zf - 6.85, zf + 6.85, zf + 13.6, zf - 13.6):
        L.parked(0, z, 0)
    L.kerb((-1.75, -8), (-1.75, 30))
    L.building(-6, 11, 7, 34, 4.0, 0, (0.85, 0.8, 0.7))
    road(L, 52, -12, 28, cars=2, fence=44.0)
    scenery(L, trees=[(28, 20), (12, 20), (12, 6)], sign=(-2.2, 30, 0, "SHOP PARKING"))
    out.append(L)

    # 6: slalom round the trolley shelter, refuel, and into a bay in the row.
    L = Level("medium", 5, "Dodge the trolley return", "Hail", OBJ["medium_fuel"], (-4, 30, 52, 76), GATE)
    L.drive((0, 0, 0), [Leg([(0, 12), (6, 22), (6, 40)], r=9, wait=6.0),
                        Leg([(6, 60), (-14, 60), (-14, 27)], r=8, slow_last=6)])
    L.chain(cps(L, [6, 26, 50, 66, 90]), parking=(-14, 27, 0), fuel=(6, 40, 0), fuel_after=2)
    L.island((8.4, 40), 0)
    L.prop("shower", 6, 40)
    L.box("barrier", -4, 40, 3, 1.2, 12, color=(0.3, 0.5, 0.8))
    L.prop("sign", -4, 33, 0, text="TROLLEYS")
    L.bay_row((-14 - 2.7 * 2, 27), 90, 0, 5, fill="all", free=(2,), flip=(0, 3))
    L.building(-14, 16, 18, 6, 4.0, 0, (0.85, 0.8, 0.7))
    road(L, 74, -24, 18, cars=2, fence=67.0)
    scenery(L, trees=[(-24, 50), (14, 10), (14, 60)])
    out.append(L)

    # 7: the long way round, then back into a narrow bay between two cars.
    L = Level("medium", 6, "Back into the narrow bay", "Normal", OBJ["medium"], (0, 18, 72, 56), GATE)
    L.drive((-30, 0, 90), [Leg([(0, 0), (0, 28), (30, 28)], r=8),
                           Leg([(18, 28), (18, 41)], reverse=True, r=8, slow_last=5)])
    L.chain(cps(L, [10, 44, 64, 84]), parking=(18, 41, 0), bay=(2.6, 5.5))
    L.bay_row((18 - 2.6 * 3, 41), 90, 0, 7, pitch=2.6, bay=(2.6, 5.5), fill="all", free=(3,), flip=(1, 5))
    L.planter(-12, 14, 2, 14)
    L.planter(12, 14, 2, 14)
    L.building(18, 51, 22, 6, 4.0, 0, (0.7, 0.75, 0.8))
    road(L, -12, -32, 32, cars=2, fence=-5.0)
    scenery(L, trees=[(-12, 24), (12, 4), (-30, 30)])
    out.append(L)

    # 8: a lane with kerbs both sides, a refuel and a bay between kerbs.
    L = Level("medium", 7, "Kerb on both sides", "Rain", OBJ["medium_fuel"], (-10, 28, 52, 72), GATE)
    L.drive((0, 0, 0), [Leg([(0, 40)], wait=6.0), Leg([(0, 56), (-20, 56), (-20, 34)], r=8, slow_last=6)])
    L.chain(cps(L, [12, 26, 48, 66, 82], widths=[3.6, 3.6, 0, 0, 0]), parking=(-20, 34, 0), fuel=(0, 40, 0),
            fuel_after=2)
    for x in (-2.0, 2.0):
        L.kerb((x, 6), (x, 32))
    for x in (-21.55, -18.45):
        L.kerb((x, 31.5), (x, 36.5))
    L.island((2.4, 40), 0)
    L.prop("shower", 0, 40)
    L.bay_row((-20 - 2.9 * 2, 34), 90, 0, 5, pitch=2.9, bay=(2.9, 5.5), fill="all", free=(2,))
    road(L, 72, -30, 12, cars=2, fence=65.0)
    scenery(L, trees=[(-8, 10), (8, 10), (-8, 24), (8, 24), (-30, 14)])
    out.append(L)

    # 9: once round the busy forecourt with a refuel on the far side, then into a bay.
    L = Level("medium", 8, "Rush hour refill", "Night", OBJ["medium_fuel"], (0, 14, 60, 52), GATE)
    L.drive((-24, -4, 90), [Leg([(20, -4), (20, 30), (4, 30)], r=8, wait=6.0),
                            Leg([(-20, 30), (-20, 10), (-6, 10)], r=8, slow_last=6)])
    f = L.leg_end(0)
    L.chain(cps(L, [14, 34, 52, f + 7, f + 30, f + 40]), parking=(-6, 10, 90), fuel=(4, 30, 270), fuel_after=3)
    L.island((4, 32.4), 270)
    L.island((-10, 32.4), 270)
    L.parked(-10, 34.8, 90)
    L.prop("shower", 4, 30)
    L.bay_row((-6, 10 - 2.7 * 2), 0, 90, 5, fill="all", free=(2,))
    L.building(6, 14, 12, 10, 4.0, 0, (0.85, 0.8, 0.7))
    road(L, -16, -30, 30, cars=3, speed=22, fence=-9.0)
    scenery(L, lamps=[(-27, 4), (26, 12), (26, 26), (-26, 24), (-2, 24), (12, 24)])
    out.append(L)

    # 10: the last free pump, then the last free bay.
    L = Level("medium", 9, "The last free pump", "Normal", OBJ["medium_fuel"], (0, 24, 64, 60), GATE)
    L.drive((-26, 0, 90), [Leg([(-8, 0), (-8, 24)], r=8, wait=6.0),
                           Leg([(-8, 44), (22, 44), (22, 8)], r=8, slow_last=6)])
    L.chain(cps(L, [8, 20, 52, 64, 80, 96]), parking=(22, 8, 0), fuel=(-8, 24, 0), fuel_after=2)
    for x in (-21.6, -13.6, -5.6, 2.4, 10.4):
        L.island((x, 24), 0)
        if x != -5.6:
            L.parked(x - 2.4, 23, 0)
    L.prop("shower", -8, 24)
    L.bay_row((22 - 2.7 * 3, 8), 90, 0, 7, fill="all", free=(3,), flip=(0, 2, 5))
    road(L, -12, -32, 32, cars=2, fence=-5.0)
    scenery(L, trees=[(30, 30), (14, 30)], sign=(-30, 12, 0, "PUMPS 1-5"))
    out.append(L)

    return out


# =============================================================================================
# hard: 4..6 checkpoints, narrow bays (2.4-2.5 m) and gaps, reversing into bays, fuel on 1, 3, 5,
# 8, 9, traffic.
# =============================================================================================

def hard_levels():
    out = []

    # 1: the whole way in reverse, through the gates and into a narrow bay.
    L = Level("hard", 0, "Reverse the whole forecourt", "Normal", OBJ["medium"], (10, 26, 52, 68), GATE)
    L.drive((0, 0, 180), [Leg([(0, 14), (6, 24), (6, 52), (22, 52)], reverse=True, r=10,
                              radii={2: 8}, speed=7, slow_last=5)])
    L.chain(cps(L, [8, 22, 36, 54], widths=[4.4, 0, 0, 0]), parking=(22, 52, 90), bay=(2.5, 5.5))
    L.bay_row((22, 52 - 2.5 * 2), 0, 90, 5, pitch=2.5, bay=(2.5, 5.5), fill="all", free=(2,))
    L.island((-3.4, 10), 0)
    L.island((10.4, 32), 0)
    L.parked(12.8, 31, 0)
    L.building(31, 52, 6, 16, 4.0, 0, (0.85, 0.8, 0.7))
    road(L, -12, -14, 34, cars=2, fence=-5.0)
    scenery(L, trees=[(-10, 40), (24, 10), (30, 30)])
    out.append(L)

    # 2: between the tanker and the wall, refuel, then a narrow bay.
    L = Level("hard", 1, "Between tanker and wall", "Rain", OBJ["medium_fuel"], (-8, 28, 52, 72), GATE)
    L.drive((0, 0, 0), [Leg([(0, 40)], wait=6.0), Leg([(0, 56), (-18, 56), (-18, 32)], r=8, slow_last=6)])
    L.chain(cps(L, [8, 22, 48, 64, 80], widths=[0, 3.2, 0, 0, 0]), parking=(-18, 32, 0),
            fuel=(0, 40, 0), fuel_after=2, bay=(2.5, 5.5))
    L.parked(-2.95, 22, 0, "tanker", color=(0.9, 0.9, 0.95))
    L.wall((2.0, 14), (2.0, 31), h=3.0)
    L.island((2.4, 40), 0)
    L.prop("shower", 0, 40)
    L.bay_row((-18 - 2.5 * 2, 32), 90, 0, 5, pitch=2.5, bay=(2.5, 5.5), fill="all", free=(2,), flip=(1,))
    road(L, 72, -30, 14, cars=2, fence=65.0)
    scenery(L, trees=[(10, 10), (10, 50), (-30, 10)])
    out.append(L)

    # 3: a three-point turn in the dead end by pump 2, then back down and into a bay.
    L = Level("hard", 2, "Three-point turn at pump 2", "Normal", OBJ["medium"], (4, 14, 60, 60), GATE)
    c = (-3.0, 30.0)
    a = at(c, 60, 5.04)
    b = at(c, 300, 5.04)
    L.drive((-3, 0, 0), [Leg([c, a], r=7.2), Leg([c, b], reverse=True, r=7.2),
                         Leg([c, (-3, 6), (20, 6)], r=7.2, radii={1: 8}, slow_last=6)])
    L.chain(cps(L, [14, 46, 70, 80]), parking=(20, 6, 90), bay=(2.5, 5.5))
    L.wall((-11.0, 14), (-11.0, 36.2), h=2.0)
    L.wall((5.0, 14), (5.0, 36.2), h=2.0)
    L.wall((-11.15, 36.2), (5.15, 36.2), h=2.0)
    L.island((-8.6, 20), 0, canopy=False)
    L.island((2.6, 20), 0, canopy=False)
    L.prop("sign", -8.6, 14.8, 0, text="PUMP 1")
    L.prop("sign", 2.6, 14.8, 0, text="PUMP 2")
    L.bay_row((20, 6 - 2.5 * 2), 0, 90, 5, pitch=2.5, bay=(2.5, 5.5), fill="all", free=(2,))
    road(L, -12, -20, 30, cars=2, fence=-5.0)
    scenery(L, trees=[(16, 24), (26, 30)])
    out.append(L)

    # 4: a refuel, the long way round and back into a 2.4 m bay.
    L = Level("hard", 3, "No room for error", "Night", OBJ["medium_fuel"], (-6, 22, 60, 60), GATE)
    L.drive((-28, 0, 90), [Leg([(-6, 0)], wait=6.0), Leg([(10, 0), (10, 30), (-24, 30)], r=8),
                           Leg([(-12, 30), (-12, 43)], reverse=True, r=8, slow_last=5)])
    L.chain(cps(L, [10, 40, 66, 78, 86]), parking=(-12, 43, 0), fuel=(-6, 0, 90), fuel_after=1,
            bay=(2.4, 5.5))
    L.island((-6, -2.4), 90)
    L.prop("shower", -6, 0)
    L.bay_row((-12 - 2.4 * 3, 43), 90, 0, 7, pitch=2.4, bay=(2.4, 5.5), fill="all", free=(3,), flip=(2, 5))
    L.bay_row((-24, 17), 90, 180, 8, fill="all", free=(5,))
    L.wall((-28, 46.5), (8, 46.5), h=2.0)
    road(L, -12, -30, 22, cars=2, fence=-5.5)
    scenery(L, lamps=[(-20, 6), (4, 6), (16, 18), (-30, 30), (0, 40), (16, 40)])
    out.append(L)

    # 5: round the car wash and back into the bay tucked behind it.
    L = Level("hard", 4, "Tight bay behind the wash", "Hail", OBJ["medium"], (-2, 22, 52, 60), GATE)
    L.drive((-20, 0, 90), [Leg([(14, 0), (14, 43), (-12, 43)], r=8),
                           Leg([(0, 43), (0, 31)], reverse=True, r=8, slow_last=5)])
    L.chain(cps(L, [14, 42, 74, 90]), parking=(0, 31, 0), bay=(2.5, 5.5))
    L.building(0, 19, 10, 14, 3.5, 0, (0.6, 0.75, 0.9))
    L.prop("shower", 0, 19)
    L.prop("sign", -6.5, 12, 0, text="CAR WASH")
    L.bay_row((-5, 31), 90, 0, 5, pitch=2.5, bay=(2.5, 5.5), fill="all", free=(2,), flip=(1,))
    L.wall((-24, 49.5), (20, 49.5), h=2.0)
    road(L, -12, -24, 20, cars=2, fence=-5.0)
    scenery(L, trees=[(-16, 14), (-16, 26), (22, 20)])
    out.append(L)

    # 6: a slalom through the cone lanes, a refuel, and back into a bay.
    L = Level("hard", 5, "Slalom through the cones", "Normal", OBJ["medium_fuel"], (-6, 44, 56, 104), GATE)
    L.drive((0, 0, 0), [Leg([(0, 8), (5, 18), (-5, 30), (5, 42), (0, 52), (0, 64)], r=9, wait=6.0),
                        Leg([(0, 78), (-26, 78)], r=8), Leg([(-14, 78), (-14, 91)], reverse=True, r=8, slow_last=5)])
    f = L.leg_end(0)
    L.chain(cps(L, [14, 30, 46, f + 8, f + 20, f + 32], widths=[4.4, 4.4, 4.4, 0, 0, 0]), parking=(-14, 91, 0),
            fuel=(0, 64, 0), fuel_after=3, bay=(2.5, 5.5))
    d = 6.0
    while d < 58:
        x, z, h, _ = L.pose_at(d)
        for side in (-2.7, 2.7):
            p = at((x, z), h, 0, side)
            L.cone(p[0], p[1])
        d += 4.0
    L.island((2.4, 64), 0)
    L.prop("shower", 0, 64)
    L.bay_row((-14 - 2.5 * 2, 91), 90, 0, 5, pitch=2.5, bay=(2.5, 5.5), fill="all", free=(2,))
    road(L, -12, -30, 18, cars=2, fence=-5.0)
    scenery(L, trees=[(-16, 30), (14, 30), (14, 80)])
    out.append(L)

    # 7: round the block, then parallel into the gap between two trucks.
    L = Level("hard", 6, "Parallel between two trucks", "Rain", OBJ["medium"], (8, 16, 52, 64), GATE)
    zf = 10.0
    stop, s_pts = s_curve_into((0, zf + 2.2), 0, -2.8, 7.2)
    L.drive((22, -6, 0), [Leg([(22, 36), (2.8, 36), stop], r=8),
                          Leg(s_pts, reverse=True, slow_last=4, r=7.2), Leg([(0, zf)], speed=4)])
    L.chain(cps(L, [12, 48, 64, 80], widths=[0, 0, 3.6, 3.6]), parking=(0, zf, 0), bay=(2.4, 9.5))
    for z in (zf - 9.0, zf + 9.0):
        L.parked(0, z, 0, "truck")
    L.parked(0, zf + 16.4, 0)
    L.kerb((-1.75, -10), (-1.75, 30))
    L.building(-6, 10, 7, 40, 5.0, 0, (0.75, 0.7, 0.65))
    road(L, 52, -12, 30, cars=2, fence=44.0)
    scenery(L, trees=[(14, 20), (30, 20), (14, 6)], sign=(-2.2, 32, 0, "LOADING ONLY"))
    out.append(L)

    # 8: past the corner, then reverse round it blind into the space along the wall.
    L = Level("hard", 7, "Blind corner reverse", "Night", OBJ["medium"], (-6, 22, 60, 60), GATE)
    L.drive((-26, 0, 90), [Leg([(6, 0), (6, 46)], r=8),
                           Leg([(6, 34), (-10, 34)], reverse=True, r=8, slow_last=5)])
    L.chain(cps(L, [12, 24, 44, 60]), parking=(-10, 34, 90))
    L.building(-10, 20, 20, 20, 6.0, 0, (0.55, 0.5, 0.5))
    L.mark(-15.5, 34, 90)
    L.parked(-15.5, 34, 90)
    L.wall((-22, 39.5), (-3, 39.5), h=2.5)
    road(L, -12, -30, 20, cars=2, fence=-5.0)
    scenery(L, lamps=[(-20, 6), (-4, 6), (10, 16), (10, 32), (-22, 36), (12, 46)])
    out.append(L)

    # 9: a full forecourt at night: refuel on the far side, then a narrow bay in the middle rows.
    L = Level("hard", 8, "Crowded night forecourt", "Night", OBJ["medium_fuel"], (0, 21, 64, 60), GATE)
    L.drive((-26, -2, 90), [Leg([(22, -2), (22, 20)], r=8, wait=6.0),
                            Leg([(22, 44), (-20, 44), (-20, 20), (-6, 20)], r=8, slow_last=6)])
    L.chain(cps(L, [16, 34, 52, 82, 100, 114]), parking=(-6, 20, 90), fuel=(22, 20, 0), fuel_after=3,
            bay=(2.5, 5.5))
    L.island((24.4, 20), 0)
    L.prop("shower", 22, 20)
    L.bay_row((-6, 15), 0, 90, 5, pitch=2.5, bay=(2.5, 5.5), fill="all", free=(2,), flip=(0,))
    L.bay_row((-0.5, 15), 0, 270, 5, pitch=2.5, bay=(2.5, 5.5), fill="all", free=(3,))
    L.bay_row((14, 12), 0, 90, 7, fill="all", free=(4,))
    L.bay_row((-16, 34), 90, 0, 8, fill="all", free=(6,))
    road(L, -15, -30, 30, cars=3, speed=22, fence=-8.0)
    scenery(L, lamps=[(-28, 6), (28, 8), (28, 34), (-28, 34), (6, 30), (-12, 6)])
    out.append(L)

    # 10: the slalom, a refuel, and back between two vans into a 2.4 m bay.
    L = Level("hard", 9, "The master's bay", "Hail", OBJ["medium_fuel"], (6, 38, 56, 92), GATE)
    L.drive((0, 0, 0), [Leg([(0, 8), (5, 18), (-5, 30), (0, 40), (0, 48)], r=9, wait=6.0),
                        Leg([(0, 64), (24, 64)], r=8), Leg([(12, 64), (12, 77)], reverse=True, r=8, slow_last=4)])
    f = L.leg_end(0)
    L.chain(cps(L, [4, 18, 32, f + 8, f + 22, f + 30], widths=[4.4, 4.4, 4.4, 0, 0, 0]), parking=(12, 77, 0),
            fuel=(0, 48, 0), fuel_after=3, bay=(2.4, 5.5))
    d = 6.0
    while d < 42:
        x, z, h, _ = L.pose_at(d)
        for side in (-2.7, 2.7):
            p = at((x, z), h, 0, side)
            L.cone(p[0], p[1])
        d += 4.0
    L.island((2.4, 48), 0)
    L.prop("shower", 0, 48)
    for x in (12 - 2.4, 12 + 2.4):
        L.parked(x, 77, 0, "van")
    for x in (12 - 2.4 * 2, 12, 12 - 2.4, 12 + 2.4):
        L.mark(x, 77, 0, 2.4)
    L.wall((2, 81), (22, 81), h=2.0)
    road(L, -12, -20, 30, cars=3, speed=22, fence=-5.0)
    scenery(L, trees=[(-14, 20), (14, 20), (-14, 60)])
    out.append(L)

    return out


# =============================================================================================
# multi: one garage, 48 x 60 m, floors at 0, 3.5 and 7 m. Ramp A climbs the west lane (z 20..45)
# to the first floor, ramp B the east lane (z 45..20) to the roof. Bay rows face the south aisle
# (z = 6) and the north aisle (z = 54) on every floor.
# =============================================================================================

F1, F2 = 3.5, 7.0
ROW_X0 = -13.35            # first bay centre of a row; bays step 2.7 m east
S1, N1, S2, N2 = 17.25, 22.75, 37.25, 42.75  # bay-row centres (z)


def bay_x(k, pitch=2.7, x0=ROW_X0):
    return x0 + pitch * k


def garage(L, fills, lift=False, extra_pillars=(), roof_lamps=False):
    """fills: {(floor_y, row_z): (free_indices, pitch)} rows with parked cars; others painted only."""
    # ground: walls round the ground floor, the entrance in the south-west
    L.wall((-14, 0), (24, 0), h=3.2)
    L.wall((-24, 0), (-24, 60), h=4.6)   # also the first floor's west parapet
    L.wall((-24, 60), (24, 60), h=3.2)
    L.wall((24, 0), (24, 60), h=3.2)
    # ramp A and its inner wall (a parapet round the opening upstairs)
    L.ramp((-21.5, 20), 0, 5.0, 25.0, 0.0, F1)
    L.wall((-19, 20), (-19, 45), h=4.6)
    # first floor
    L.floor(-19, 0, 24, 60, F1)
    L.floor(-24, 0, -19, 20, F1)
    L.floor(-24, 45, -19, 60, F1)
    L.wall((-24, 20), (-19, 20), h=1.1, y=F1)
    L.wall((-19, 0), (24, 0), h=1.1, y=F1)
    L.wall((-19, 60), (24, 60), h=1.1, y=F1)
    L.wall((24, 0), (24, 20), h=1.1, y=F1)
    L.wall((24, 45), (24, 60), h=1.1, y=F1)
    L.wall((24, 20), (24, 45), h=4.5, y=F1)
    # ramp B and its inner wall
    L.ramp((21.5, 45), 180, 5.0, 25.0, F1, F2 - F1)
    L.wall((19, 20), (19, 45), h=4.5, y=F1)
    # roof
    L.floor(-24, 0, 19, 60, F2)
    L.floor(19, 0, 24, 20, F2)
    L.floor(19, 45, 24, 60, F2)
    L.wall((19, 45), (24, 45), h=1.1, y=F2)
    for a, b in (((-24, 0), (24, 0)), ((-24, 60), (24, 60)), ((-24, 0), (-24, 60)), ((24, 0), (24, 20)),
                 ((24, 45), (24, 60))):
        L.wall(a, b, h=1.1, y=F2)
    # columns between the back-to-back rows, on the ground and first floor
    for y in (0.0, F1):
        for z in (20, 40):
            for x in (-12.0, -1.2, 9.6):
                L.pillar(x, z, y=y, h=3.2)
    for x, z, y in extra_pillars:
        L.pillar(x, z, y=y, h=3.2)
    if lift:
        L.box("building", -6.6, N2, 5.0, 3.2, 5.0, 0, F1, (0.6, 0.6, 0.65))
    # bays
    for y in (0.0, F1, F2):
        for row, facing in ((S1, 0), (N1, 180), (S2, 0), (N2, 180)):
            free, pitch = fills.get((y, row), (None, 2.7))
            count = 11 if pitch == 2.7 else 12
            x0 = ROW_X0 if pitch == 2.7 else -14.7 + pitch / 2
            skip = (1, 2, 3) if lift and y == F1 and row == N2 else ()
            L.bay_row((x0, row), 90, facing, count, pitch, (pitch, 5.5),
                      fill="all" if free is not None else (), free=tuple(free or ()), y=y, skip=skip)
    if roof_lamps:
        L.lamps([(-18, 30), (14, 30), (-2, 2), (-2, 58)], y=F2)


def mcps(L, distances):
    """Checkpoints in the garage: 4.4 m gates fit its lanes and ramps."""
    return cps(L, distances, [3.4] * len(distances))


def multi_levels():
    out = []
    entry = (-21.5, -12, 0)
    up_a = [(-21.5, 54)]                      # up ramp A to the first floor, then east
    up_b = [(-21.5, 54), (21.5, 54), (21.5, 6)]  # on up ramp B to the roof, then round its south end

    def level(i, title):
        return Level("multi", i, title, "Normal", OBJ["multi"], (0, 26, 52, 80))

    # 1: in through the entrance to a bay on the ground floor.
    L = level(0, "Ground floor, bay 1")
    xb = bay_x(5)
    garage(L, {(0.0, S1): ((5,), 2.7), (0.0, N2): ((2, 7), 2.7), (F1, S1): ((3,), 2.7)})
    L.drive(entry, [Leg([(-21.5, 6), (xb, 6), (xb, S1)], r=8, slow_last=6)])
    L.chain(mcps(L, [10, 24, 36]), parking=(xb, S1, 0))
    out.append(L)

    # 2: up ramp A and into a bay off the first floor's north aisle.
    L = level(1, "Up the first ramp")
    xb = bay_x(6)
    garage(L, {(F1, N2): ((6,), 2.7), (0.0, S1): ((1, 8), 2.7), (F1, S1): ((4,), 2.7)})
    L.drive(entry, [Leg(up_a + [(xb, 54), (xb, N2)], r=8, slow_last=6)])
    L.chain(mcps(L, [14, 40, 62, 80]), parking=(xb, N2, 0))
    out.append(L)

    # 3: first floor, the bay in the south-west corner.
    L = level(2, "Second floor corner bay")
    xb = bay_x(0)
    garage(L, {(F1, S1): ((0,), 2.7), (F1, N2): ((3, 9), 2.7), (0.0, S1): ((5,), 2.7)})
    L.drive(entry, [Leg(up_a + [(16.7, 54), (16.7, 6), (xb, 6), (xb, S1)], r=8, slow_last=6)])
    L.chain(mcps(L, [14, 40, 70, 110, 130]), parking=(xb, S1, 0))
    out.append(L)

    # 4: first floor, past the lift and back into the bay beside it.
    L = level(3, "Reverse beside the lift")
    xb = bay_x(4)
    garage(L, {(F1, N2): ((4,), 2.7), (F1, S1): ((2, 6), 2.7), (0.0, N2): ((5,), 2.7)}, lift=True)
    L.drive(entry, [Leg(up_a + [(xb + 12, 54)], r=8),
                    Leg([(xb, 54), (xb, N2)], reverse=True, r=8, slow_last=5)])
    L.chain(mcps(L, [14, 40, 62, 80]), parking=(xb, N2, 0))
    out.append(L)

    # 5: first floor, round through the middle aisle between the column rows.
    L = level(4, "Around the pillars")
    xb = bay_x(5)
    garage(L, {(F1, S1): ((5,), 2.7), (F1, N1): ((0, 1), 2.7), (F1, S2): ((10,), 2.7), (F1, N2): ((2,), 2.7)})
    L.drive(entry, [Leg(up_a + [(16.7, 54), (16.7, 30), (-16.9, 30), (-16.9, 6), (xb, 6), (xb, S1)], r=8,
                        slow_last=6)])
    L.chain(mcps(L, [14, 40, 70, 100, 128, 150]), parking=(xb, S1, 0))
    out.append(L)

    # 6: up to the roof and into a tight row of 2.5 m bays.
    L = level(5, "Third floor, tight row")
    pitch = 2.5
    xb = -14.7 + pitch / 2 + pitch * 6
    garage(L, {(F2, S1): ((6,), pitch), (F1, N2): ((1, 8), 2.7), (0.0, S1): ((3,), 2.7)}, roof_lamps=True)
    L.drive(entry, [Leg(up_b + [(xb, 6), (xb, S1)], r=8, slow_last=6)])
    L.chain(mcps(L, [14, 40, 80, 118, 140]), parking=(xb, S1, 0), bay=(2.5, 5.5))
    out.append(L)

    # 7: from the roof down both ramps to a ground-floor bay.
    L = level(6, "Down the spiral exit")
    xb = bay_x(6)
    garage(L, {(0.0, S1): ((6,), 2.7), (F2, N2): ((4,), 2.7), (F1, N2): ((2, 3), 2.7)})
    L.start_y = F2
    L.drive((21.5, 4, 0), [Leg([(21.5, 54), (-21.5, 54), (-21.5, 6), (xb, 6), (xb, S1)], r=8, slow_last=6)])
    L.chain(mcps(L, [12, 30, 70, 100, 130]), parking=(xb, S1, 0))
    out.append(L)

    # 8: first floor, past the columns lining the north aisle and back into a bay between them.
    L = level(7, "Between the concrete columns")
    xb = bay_x(6)
    cols = [(x, 48.6, F1) for x in (-12.0, -1.2, 6.9, 14.0)] + [(x, 48.6, 0.0) for x in (-12.0, 6.9)]
    garage(L, {(F1, N2): ((6,), 2.7), (F1, S2): ((0, 5), 2.7), (0.0, N2): ((1,), 2.7)}, extra_pillars=cols)
    L.drive(entry, [Leg(up_a + [(xb + 12, 54)], r=8),
                    Leg([(xb, 54), (xb, N2)], reverse=True, r=8, slow_last=5)])
    L.chain(mcps(L, [14, 40, 62, 86]), parking=(xb, N2, 0))
    out.append(L)

    # 9: a lap of the roof to the bay on its north side.
    L = level(8, "Rooftop bay")
    xb = bay_x(5)
    garage(L, {(F2, N2): ((5,), 2.7), (F2, S1): ((2, 8), 2.7), (F1, N2): ((4,), 2.7)}, roof_lamps=True)
    L.drive(entry, [Leg(up_b + [(-21.5, 6), (-21.5, 54), (xb, 54), (xb, N2)], r=8, slow_last=6)])
    L.chain(mcps(L, [14, 40, 80, 120, 160, 190]), parking=(xb, N2, 0))
    out.append(L)

    # 10: a full roof on a Saturday: round it and back into the one free bay.
    L = level(9, "Busy Saturday garage")
    xb = bay_x(3)
    garage(L, {(F2, N2): ((3,), 2.7), (F2, S1): ((), 2.7), (F2, N1): ((), 2.7), (F2, S2): ((7,), 2.7),
               (F1, N2): ((), 2.7), (F1, S1): ((5,), 2.7), (0.0, S1): ((), 2.7), (0.0, N2): ((2,), 2.7)},
           roof_lamps=True)
    L.drive(entry, [Leg(up_b + [(-21.5, 6), (-21.5, 54), (xb + 12, 54)], r=8),
                    Leg([(xb, 54), (xb, N2)], reverse=True, r=8, slow_last=5)])
    L.chain(mcps(L, [14, 40, 80, 120, 160, 200]), parking=(xb, N2, 0))
    out.append(L)

    return out


# =============================================================================================
# tricky: one parking spot each, no traffic; the car always has to reverse into its spot.
# =============================================================================================


def garage_box(L, mouth, heading, depth=6.0, inner=2.6, h=2.4, y=0.0):
    """A narrow garage: its open mouth centred at `mouth`, its inside running along `heading`."""
    back = at(mouth, heading, depth)
    for side in (-1, 1):
        a = at(mouth, heading, 0, side * (inner / 2 + 0.1))
        b = at(back, heading, 0, side * (inner / 2 + 0.1))
        L.wall(a, b, t=0.2, h=h, y=y)
    L.wall(at(back, heading, 0.1, -inner / 2 - 0.2), at(back, heading, 0.1, inner / 2 + 0.2), t=0.2, h=h, y=y)


def cone_lane(L, d0, d1, step=4.0, half=2.7):
    d = d0
    while d < d1:
        x, z, h, _ = L.pose_at(d)
        for side in (-half, half):
            p = at((x, z), h, 0, side)
            L.cone(p[0], p[1])
        d += step


def tricky_levels():
    out = []

    def level(i, title, weather, ground):
        return Level("tricky", i, title, weather, OBJ["tricky"], ground)

    # 1: over the ramp and the narrow deck, then back into the garage.
    L = level(0, "Over the narrow ramp", "Normal", (6, 24, 40, 64))
    L.ramp((0, 8), 0, 4.4, 7.0, 0.0, 0.9)
    L.floor(-2.2, 15, 2.2, 25, 0.9, thick=0.9)
    L.ramp((0, 32), 180, 4.4, 7.0, 0.0, 0.9)
    garage_box(L, (12, 40), 90)
    L.drive((0, 0, 0), [Leg([(0, 50)], speed=8), Leg([(0, 40), (15.2, 40)], reverse=True, r=8, slow_last=5)])
    L.chain(parking=(15.2, 40, 90), bay=(2.6, 5.5))
    L.trees([(-10, 10), (-10, 40), (16, 10)])
    out.append(L)

    # 2: along the plank bridge, then parallel between two cars.
    L = level(1, "Along the plank bridge", "Normal", (-2, 30, 36, 72))
    L.ramp((0, 6), 0, 4.4, 5.0, 0.0, 0.6)
    L.floor(-2.2, 11, 2.2, 31, 0.6, thick=0.6)
    L.ramp((0, 36), 180, 4.4, 5.0, 0.0, 0.6)
    zf = 48.0
    stop, s_pts = s_curve_into((-2.6, zf - 1.6), 180, 2.6, 7.2)
    L.drive((0, 0, 0), [Leg([stop], speed=8), Leg(s_pts, reverse=True, r=7.2, slow_last=4),
                        Leg([(-2.6, zf)], speed=4)])
    L.chain(parking=(-2.6, zf, 0), bay=(2.4, 9.5))
    for z in (zf - 6.85, zf + 6.85):
        L.parked(-2.6, z, 0)
    L.kerb((-4.35, 36), (-4.35, 64))
    L.trees([(8, 20), (-10, 20)])
    out.append(L)

    # 3: a zigzag of barrels, then past the barrier and back into the bay behind it.
    L = level(2, "Zigzag through the barrels", "Rain", (-4, 32, 44, 76))
    L.drive((0, 0, 0), [Leg([(0, 8), (4, 18), (-4, 30), (0, 40), (0, 61), (-18, 61)], r=9),
                        Leg([(-6, 61), (-6, 47.75)], reverse=True, r=7.2, slow_last=5)])
    L.chain(parking=(-6, 47.75, 0))
    cone_lane(L, 5, 40)
    L.barrier((-14, 44), (-2.6, 44))
    for x in (-8.7, -3.3):
        L.parked(x, 47.75, 0)
        L.mark(x, 47.75, 0)
    out.append(L)

    # 4: past the platform and back up its ramp into the bay on top.
    L = level(3, "Park on the platform", "Normal", (0, 18, 48, 52))
    L.ramp((0, 22), 0, 4.6, 8.0, 0.0, 1.0)
    L.floor(-2.5, 30, 2.5, 40, 1.0, thick=1.0)
    for a, b in (((-2.3, 30), (-2.3, 40)), ((2.3, 30), (2.3, 40)), ((-2.5, 39.8), (2.5, 39.8))):
        L.barrier(a, b, y=1.0)
    L.drive((-20, 4, 90), [Leg([(12, 4)]), Leg([(0, 4), (0, 35)], reverse=True, r=8, speed=5, slow_last=5)])
    L.chain(parking=(0, 35, 0))
    L.trees([(-12, 30), (12, 30)])
    out.append(L)

    # 5: up onto the island, along its aisle, and back into the bay between two cars.
    L = level(4, "The floating bay", "Night", (1, 26, 44, 64))
    L.ramp((0, 19), 0, 4.6, 5.0, 0.0, 0.5)
    L.floor(-12, 24, 14, 48, 0.5, thick=0.5)
    for a, b in (((-12, 24.2), (-2.5, 24.2)), ((2.5, 24.2), (14, 24.2)), ((-11.8, 24), (-11.8, 48)),
                 ((13.8, 24), (13.8, 48)), ((-12, 47.8), (14, 47.8))):
        L.barrier(a, b, y=0.5)
    L.drive((0, 6, 0), [Leg([(0, 33), (9, 33)], r=7.2), Leg([(-1, 33), (-1, 43)], reverse=True, r=7.2, slow_last=5)])
    L.chain(parking=(-1, 43, 0))
    for x in (-3.7, 1.7):
        L.parked(x, 43, 0, y=0.5)
        L.mark(x, 43, 0, y=0.5)
    L.lamps([(-8, 28), (10, 28), (-8, 44), (10, 44)], y=0.5)
    L.lamps([(6, 12)])
    out.append(L)

    # 6: up the ramp, a U-turn on the deck and back into the garage at its far end.
    L = level(5, "Ramp, turn, reverse", "Normal", (-4, 26, 48, 60))
    L.ramp((10, 11), 0, 4.6, 9.0, 0.0, 1.2)
    L.floor(-24, 20, 14, 48, 1.2, thick=1.2)
    for a, b in (((-24, 20.2), (7.5, 20.2)), ((12.5, 20.2), (14, 20.2)), ((-23.8, 20), (-23.8, 48)),
                 ((13.8, 20), (13.8, 48)), ((-24, 47.8), (14, 47.8))):
        L.barrier(a, b, y=1.2)
    garage_box(L, (-16, 34), 270, y=1.2)
    L.drive((10, 0, 0), [Leg([(10, 44), (-4.5, 44), (-4.5, 24)], r=7.2),
                         Leg([(-4.5, 34), (-19, 34)], reverse=True, r=7.2, slow_last=5)])
    L.chain(parking=(-19, 34, 90), bay=(2.6, 5.5))
    L.trees([(0, 6), (20, 6)])
    out.append(L)

    # 7: past the sliding gates, then parallel between two cars.
    L = level(6, "Between the moving gates", "Hail", (0, 32, 36, 76))
    for x in (-4.6, 4.6):
        L.prop("swing_gate", x, 20, 0, animate="move", move=(10, 30))
    zf = 52.0
    stop, s_pts = s_curve_into((-2.6, zf - 1.6), 180, 2.6, 7.2)
    L.drive((0, 0, 0), [Leg([stop], speed=8), Leg(s_pts, reverse=True, r=7.2, slow_last=4),
                        Leg([(-2.6, zf)], speed=4)])
    L.chain(parking=(-2.6, zf, 0), bay=(2.4, 9.5))
    for z in (zf - 6.85, zf + 6.85):
        L.parked(-2.6, z, 0)
    L.kerb((-4.35, 40), (-4.35, 68))
    L.prop("flag", 8, 8)
    L.prop("fan", -8, 36, animate="rotate")
    out.append(L)

    # 8: three ramps round to the top deck, then back into the bay on it.
    L = level(7, "Up the spiral track", "Normal", (20, 6, 64, 60))
    L.ramp((0, 6), 0, 4.6, 9.0, 0.0, 1.2)
    L.floor(-3, 15, 11, 28, 1.2, thick=1.2)
    L.ramp((11, 23), 90, 4.6, 9.0, 1.2, 1.2)
    L.floor(20, 14, 32, 28, 2.4, thick=2.4)
    L.ramp((27, 14), 180, 4.6, 9.0, 2.4, 1.2)
    L.floor(14, -20, 45, 5, 3.6, thick=3.6)
    for a, b in (((44.8, -20), (44.8, 5)), ((14, -19.8), (45, -19.8)), ((14.2, -20), (14.2, 5))):
        L.barrier(a, b, y=3.6)
    L.drive((0, 0, 0), [Leg([(0, 23), (27, 23), (27, -6), (41.5, -6)], r=7.2, speed=8),
                        Leg([(33, -6), (33, -16)], reverse=True, r=7.2, slow_last=5)])
    L.chain(parking=(33, -16, 0))
    for x in (30.3, 35.7):
        L.parked(x, -16, 0, y=3.6)
        L.mark(x, -16, 0, y=3.6)
    L.prop("flag", 40, 2, 0, 3.6)
    out.append(L)

    # 9: along the narrow raised track, then back into the garage off to the side.
    L = level(8, "Tightrope to the bay", "Rain", (-6, 30, 40, 72))
    L.ramp((0, 5), 0, 4.0, 4.0, 0.0, 0.5)
    L.floor(-2.0, 9, 2.0, 39, 0.5, thick=0.5)
    L.ramp((0, 43), 180, 4.0, 4.0, 0.0, 0.5)
    garage_box(L, (-12, 48), 270)
    L.drive((0, 0, 0), [Leg([(0, 58)], speed=7), Leg([(0, 48), (-15.2, 48)], reverse=True, r=8, slow_last=5)])
    L.chain(parking=(-15.2, 48, 90), bay=(2.6, 5.5))
    L.trees([(-10, 20), (10, 20), (10, 50)])
    out.append(L)

    # 10: barrels, a three-point turn in the dead end, then parallel between two cars.
    L = level(9, "The final puzzle", "Night", (0, 42, 40, 96))
    c = (0.0, 80.0)
    a = at(c, 60, 5.04)
    b = at(c, 300, 5.04)
    zf = 55.0
    stop, s_pts = s_curve_into((2.6, zf + 1.6), 0, 2.6, 7.2)
    L.drive((0, 0, 0), [Leg([(0, 8), (4, 18), (-4, 30), (0, 40), c, a], r=9, radii={4: 7.2}, speed=8),
                        Leg([c, b], reverse=True, r=7.2), Leg([c, stop], r=7.2, speed=8),
                        Leg(s_pts, reverse=True, r=7.2, slow_last=4), Leg([(2.6, zf)], speed=4)])
    L.chain(parking=(2.6, zf, 0), bay=(2.4, 9.5))
    cone_lane(L, 5, 40)
    for z in (zf - 6.85, zf + 6.85):
        L.parked(2.6, z, 0)
    L.kerb((4.35, 44), (4.35, 68))
    L.wall((-8, 70), (-8, 86), h=2.0)
    L.wall((8, 70), (8, 86), h=2.0)
    L.wall((-8.15, 86), (8.15, 86), h=2.0)
    L.lamps([(-8, 50), (10, 74), (-6, 20), (6, 30)])
    out.append(L)

    return out


def main():
    dest = sys.argv[1]
    os.makedirs(dest, exist_ok=True)
    lists = {"easy": easy_levels(), "medium": medium_levels(), "hard": hard_levels(), "multi": multi_levels(),
             "tricky": tricky_levels()}
    for name, levels in lists.items():
        dump_list(name, levels, os.path.join(dest, name + ".json"), dress)
    # one countdown per index for the four gameplay lists, another for tricky: the longest need
    # plus a margin, in tens of seconds
    def table(names):
        n = max(len(lists[k]) for k in names)
        return [int(math.ceil((max(lists[k][i].time_s for k in names if i < len(lists[k])) + 10) / 10.0) * 10)
                for i in range(n)]
    times = {"gameplay": table(("easy", "medium", "hard", "multi")), "tricky": table(("tricky",))}
    with open(os.path.join(dest, "level_times.json"), "w") as f:
        f.write('{\n  "gameplay": %s,\n  "tricky": %s\n}\n' % (json.dumps(times["gameplay"]),
                                                             json.dumps(times["tricky"])))


if __name__ == "__main__":
    main()
