"""Building blocks for authoring the level files: boxes, bays, fuel stations, point chains and
reference routes made of straight lines joined by arcs."""
import json
import math
import random
import zlib

CAR_W, CAR_H, CAR_L = 1.8, 1.5, 4.2
STEP_UP = 0.6


def fwd(h):
    r = math.radians(h)
    return (math.sin(r), math.cos(r))


def lat(h):
    """Direction a turn toward larger headings swings to."""
    f = fwd(h)
    return (f[1], -f[0])


def add(a, b, s=1.0):
    return (a[0] + b[0] * s, a[1] + b[1] * s)


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def length(v):
    return math.hypot(v[0], v[1])


def norm(v):
    n = length(v)
    return (v[0] / n, v[1] / n)


def heading_of(d):
    return math.degrees(math.atan2(d[0], d[1]))


def rot(v, deg):
    """Rotate a plan vector the way a heading grows."""
    r = math.radians(deg)
    c, s = math.cos(r), math.sin(r)
    return (v[0] * c + v[1] * s, -v[0] * s + v[1] * c)


def at(p, h, ahead=0.0, side=0.0):
    """Point `ahead` metres along heading h from p and `side` metres toward lat(h)."""
    return add(add(p, fwd(h), ahead), lat(h), side)


def r2(x):
    v = round(x, 2)
    return 0.0 if v == 0 else v


def r3(x):
    v = round(x, 3)
    return 0.0 if v == 0 else v


def signed_turn(d0, d1):
    a = heading_of(d1) - heading_of(d0)
    while a > 180:
        a -= 360
    while a <= -180:
        a += 360
    return a


PALETTE = [(0.75, 0.1, 0.1), (0.1, 0.25, 0.7), (0.9, 0.9, 0.9), (0.15, 0.15, 0.15), (0.8, 0.6, 0.1),
           (0.2, 0.55, 0.25), (0.55, 0.55, 0.6), (0.45, 0.2, 0.5), (0.9, 0.45, 0.1), (0.3, 0.6, 0.8)]


class Level:
    def __init__(self, lst, index, title, weather, objective, ground, warning=None, seed=None):
        self.lst = lst
        self.index = index
        self.title = title
        self.weather = weather
        self.objective = objective
        self.ground = ground  # (cx, cz, w, l)
        self.warning = warning  # the fixed "WarningText" sign's words, or none
        self.obstacles, self.markings, self.props, self.hints, self.traffic = [], [], [], [], []
        self.points = []
        self.total_points = 0
        # seeded by list and index, so a rerun writes the same colours
        self.rng = random.Random(seed if seed is not None else zlib.crc32(("%s/%d" % (lst, index)).encode()))
        # each level brings its own car: the four models in turn, in the list's colours
        tint = {"easy": (0.8, 0.1, 0.1), "medium": (0.1, 0.3, 0.8), "hard": (0.1, 0.1, 0.12),
                "multi": (0.95, 0.75, 0.1), "tricky": (0.1, 0.6, 0.3)}.get(lst, (0.8, 0.1, 0.1))
        self.car = {"model": index % 4, "color": list(tint)}
        self.start = None  # (x, z, heading)
        self.route = None
        self.time_s = None

    # ---- static things ---------------------------------------------------------------------
    def box(self, kind, x, z, w, h, l, heading=0.0, y=0.0, color=None, rise=None):
        o = {"kind": kind, "position": [r2(x), r2(y), r2(z)], "size": [r2(w), r2(h), r2(l)]}
        if heading:
            o["heading_deg"] = r2(heading)
        if color is not None:
            o["color"] = [r2(c) for c in color]
        if rise is not None:
            o["ramp"] = {"rise": r2(rise)}
        self.obstacles.append(o)
        return o

    def seg(self, kind, p0, p1, t, h, y=0.0, color=None):
        """A wall-like box from p0 to p1 (centreline), thickness t, height h."""
        d = sub(p1, p0)
        c = add(p0, d, 0.5)
        return self.box(kind, c[0], c[1], t, h, length(d), heading_of(d), y, color)

    def wall(self, p0, p1, t=0.3, h=2.5, y=0.0):
        return self.seg("wall", p0, p1, t, h, y)

    def barrier(self, p0, p1, y=0.0):
        return self.seg("barrier", p0, p1, 0.4, 0.9, y)

    def kerb(self, p0, p1, y=0.0, t=0.3):
        return self.seg("kerb", p0, p1, t, 0.15, y)

    def cone(self, x, z, y=0.0):
        return self.box("cone", x, z, 0.4, 0.7, 0.4, 0, y)

    def pillar(self, x, z, y=0.0, h=3.2, s=0.6):
        return self.box("pillar", x, z, s, h, s, 0, y)

    def building(self, x, z, w, l, h=4.0, heading=0.0, color=None):
        return self.box("building", x, z, w, h, l, heading, 0, color)

    def planter(self, x, z, w, l, heading=0.0, y=0.0):
        return self.box("planter", x, z, w, 0.6, l, heading, y)

    def floor(self, x0, z0, x1, z1, top, thick=0.3):
        return self.box("floor", (x0 + x1) / 2, (z0 + z1) / 2, abs(x1 - x0), thick, abs(z1 - z0), 0, top - thick)

    def ramp(self, low, heading, width, run, base, rise, thick=0.3):
        c = at(low, heading, run / 2)
        return self.box("ramp", c[0], c[1], width, thick, run, heading, base, rise=rise)

    def parked(self, x, z, heading, kind="car", y=0.0, color=None):
        size = {"car": (1.8, 1.5, 4.2), "van": (2.0, 2.2, 5.0), "truck": (2.4, 3.0, 8.0),
                "tanker": (2.5, 3.4, 10.0)}[kind]
        if color is None:
            color = self.rng.choice(PALETTE)
        return self.box("parked_car", x, z, size[0], size[1], size[2], heading, y, color)

    def mark(self, x, z, heading, w=2.7, l=5.5, y=0.0):
        m = {"position": [r2(x), r2(y), r2(z)]}
        if (w, l) != (2.7, 5.5):
            m["size"] = [r2(w), r2(l)]
        if heading:
            m["heading_deg"] = r2(heading)
        self.markings.append(m)

    def bay_row(self, first, along, heading, count, pitch=2.7, bay=(2.7, 5.5), fill=(), free=(), kind="car",
                y=0.0, flip=None, skip=()):
        """Bays side by side: centres from `first` stepping `pitch` along heading `along`; cars face
        `heading` (or its opposite for those in `flip`). Parks a car in each index of `fill`, or in every
        bay not in `free` when fill is "all". Returns the bay centres."""
        centres = []
        for i in range(count):
            c = at(first, along, i * pitch)
            centres.append(c)
            if i in skip:
                continue
            self.mark(c[0], c[1], heading, bay[0], bay[1], y)
            taken = (fill == "all" and i not in free) or (fill != "all" and i in fill)
            if taken:
                h = heading + (180 if flip and i in flip else 0)
                self.parked(c[0], c[1], h, kind, y)
        return centres

    def prop(self, kind, x, z, heading=0.0, y=0.0, animate=None, move=None, text=None):
        p = {"kind": kind, "position": [r2(x), r2(y), r2(z)]}
        if heading:
            p["heading_deg"] = r2(heading)
        if animate:
            p["animate"] = animate
        if move:
            p["move_range_z"] = [r2(move[0]), r2(move[1])]
        if text:
            p["text"] = text
        self.props.append(p)
        return p

    def lamps(self, pts, y=0.0):
        for x, z in pts:
            self.prop("street_lamp", x, z, 0, y)

    def trees(self, pts):
        for x, z in pts:
            self.prop("tree", x, z)

    def hint(self, text, p, heading, nxt=None, delay=0.0, active=True):
        h = {"text": text, "position": [r2(p[0]), 0.0, r2(p[1])]}
        if heading:
            h["heading_deg"] = r2(heading)
        if nxt is not None:
            h["next"] = nxt
            h["delay_s"] = delay
        if not active:
            h["active"] = False
        self.hints.append(h)

    def traffic_loop(self, x0, x1, zc, speed=18, gap=8.0, cars=1, color=None):
        """A stadium loop from x0 to x1 around z = zc, lanes `gap` apart; `cars` cars spread along it."""
        r = gap / 2
        pts = []
        for i in range(7):  # east end
            a = -90 + i * 30
            pts.append((x1 + r * math.cos(math.radians(a)), zc + r * math.sin(math.radians(a))))
        n = max(2, int((x1 - x0) / 8))
        for i in range(1, n):
            pts.append((x1 - (x1 - x0) * i / n, zc + r))
        for i in range(7):  # west end
            a = 90 + i * 30
            pts.append((x0 + r * math.cos(math.radians(a)), zc + r * math.sin(math.radians(a))))
        for i in range(1, n):
            pts.append((x0 + (x1 - x0) * i / n, zc - r))
        for c in range(cars):
            k = (c * len(pts)) // cars
            loop = pts[k:] + pts[:k]
            self.traffic.append({"speed_kmh": speed, "waypoints": [[r2(x), r2(z)] for x, z in loop],
                                 "color": [r2(v) for v in (color or self.rng.choice(PALETTE))]})

    def island(self, c, heading, pumps=2, canopy=True):
        """A pump island centred at c, running along `heading`."""
        self.box("kerb", c[0], c[1], 1.2, 0.15, 8.0, heading, color=(0.7, 0.7, 0.7))
        for k in range(pumps):
            p = at(c, heading, (k - (pumps - 1) / 2) * 3.2)
            self.prop("pump", p[0], p[1], heading, 0.15)
        if canopy:
            self.prop("canopy", c[0], c[1], heading, 0.15)

    def pose_at(self, s):
        """(x, z, heading of travel, y) at s metres along the reference drive."""
        prev = (self.start[0], self.start[1])
        prev_y = self.start_y
        done = 0.0
        for st in self.route:
            p = (st["x"], st["z"])
            d = length(sub(p, prev))
            if d > 1e-9 and done + d >= s:
                t = (s - done) / d
                q = add(prev, sub(p, prev), t)
                return (q[0], q[1], heading_of(sub(p, prev)), prev_y + (st["y"] - prev_y) * t)
            done += d
            prev = p
            prev_y = st["y"]
        raise ValueError("the drive is only %.1f m long" % done)

    def drive_length(self):
        prev, done = (self.start[0], self.start[1]), 0.0
        for st in self.route:
            done += length(sub((st["x"], st["z"]), prev))
            prev = (st["x"], st["z"])
        return done

    # ---- driving surface -------------------------------------------------------------------
    def surface(self, x, z, near):
        """The highest driving surface at (x, z) no more than a step above `near` (so a car climbs onto a
        ramp but stays under a floor slab)."""
        best = 0.0
        for o in self.obstacles:
            if o["kind"] not in ("floor", "ramp"):
                continue
            h = o.get("heading_deg", 0.0)
            c = (o["position"][0], o["position"][2])
            d = sub((x, z), c)
            sx = d[0] * lat(h)[0] + d[1] * lat(h)[1]
            sz = d[0] * fwd(h)[0] + d[1] * fwd(h)[1]
            w, th, l = o["size"]
            if abs(sx) > w / 2 + 1e-6 or abs(sz) > l / 2 + 1e-6:
                continue
            if o["kind"] == "floor":
                v = o["position"][1] + th
            else:
                along = min(max(sz + l / 2, 0.0), l)
                v = o["position"][1] + o["ramp"]["rise"] * along / l
            if best < v <= near + STEP_UP:
                best = v
        return best

    # ---- the point chain -------------------------------------------------------------------
    def chain(self, checkpoints=(), parking=None, fuel=None, fuel_after=None, bay=(2.7, 5.5),
              trigger=(1.0, 3.0, 2.0), near_y=0.0):
        """checkpoints: [(x, z, heading)]; parking: (x, z, heading); fuel: (x, z, heading) placed after
        checkpoint number `fuel_after` (1-based; 0 = before the first)."""
        pts = []
        easy = self.lst == "easy"
        for i, c in enumerate(checkpoints):
            pts.append({"name": "Point%d" % (i + 1), "kind": "checkpoint", "xz": (c["x"], c["z"]), "h": c["h"],
                        "w": c.get("w", 6.0), "y": c["y"]})
        if fuel is not None:
            f = {"name": "FuelSpot", "kind": "fuel", "xz": fuel[:2], "h": fuel[2]}
            pts.insert(fuel_after if fuel_after is not None else len(pts), f)
        # easy levels guide the car to Point1 and nowhere else, so there the parking spot is Point1
        # (a fuel spot leads to it); the others end their chain at "ParkingSpot"
        park = {"name": "Point1" if easy else "ParkingSpot", "kind": "parking", "xz": parking[:2], "h": parking[2]}
        pts.append(park)
        for i, p in enumerate(pts[:-1]):
            p["next"] = pts[i + 1]["name"]
        self.total_points = sum(1 for p in pts if p["kind"] == "checkpoint")
        # what the triggers show and enable on the way; everything else starts that way
        byname = {p["name"]: p for p in pts}
        shown, enabled = set(), set()
        for p in pts:
            if p["kind"] == "parking":
                continue
            n = byname[p["next"]]
            enabled.add(n["name"])
            if p["kind"] != "checkpoint":
                continue
            if n["kind"] == "checkpoint":
                shown.add(n["name"])
            if n["kind"] == "parking":
                continue
            a = byname[n["next"]]
            if a["kind"] != "parking":
                shown.add(a["name"])
        self.points = []
        for i, p in enumerate(pts):
            x, z = p["xz"]
            if "y" in p:
                near = p["y"]
            elif not self.route:
                near = near_y
            elif p["kind"] == "parking":
                near = self.route[-1]["y"]
            else:
                best = min(self.route, key=lambda st: (st["x"] - x) ** 2 + (st["z"] - z) ** 2)
                near = best["y"]
            y = self.surface(x, z, near + 0.05)
            rec = {"name": p["name"], "kind": p["kind"], "position": [r2(x), r2(y), r2(z)]}
            if p["kind"] == "checkpoint" and p["w"] != 6.0:
                rec["size"] = [r2(p["w"]), 4.0, 2.0]
            if p["kind"] == "parking":
                rec["size"] = list(trigger)
                if tuple(bay) != (2.7, 5.5):
                    rec["bay_size"] = list(bay)
            if p["h"]:
                rec["heading_deg"] = r2(p["h"])
            if "next" in p:
                rec["next"] = p["next"]
            first = i == 0
            rec["active"] = first or p["kind"] != "checkpoint" or p["name"] not in shown
            rec["collider_enabled"] = first or p["kind"] == "parking" or p["name"] not in enabled
            self.points.append(rec)
            if p["kind"] == "parking":
                self.mark(x, z, p["h"], bay[0], bay[1], y)
        if easy and fuel is not None:
            # easy: the fuel spot is no link of the chain the arrow follows; keep Point1 first
            self.points.sort(key=lambda r: r["name"] != "Point1")

    # ---- the reference drive ---------------------------------------------------------------
    def drive(self, start, legs):
        """start: (x, z, heading); legs: [Leg]."""
        self.start = start
        pos = (start[0], start[1])
        head = start[2]
        steps = []
        last_dir = None
        self.leg_ends = []
        for leg in legs:
            pos, head, last_dir = leg.emit(pos, head, last_dir, steps)
            self.leg_ends.append(len(steps))
        # heights from the driving surface, following the car from floor to floor
        y = self.surface(start[0], start[1], getattr(self, "start_y", 0.0))
        self.start_y = y
        for s in steps:
            y = self.surface(s["x"], s["z"], y)
            s["y"] = y
        self.route = steps
        # distance along the drive at each leg's end
        ends, done, prev, k = [], 0.0, (start[0], start[1]), 0
        for i, st in enumerate(steps):
            done += length(sub((st["x"], st["z"]), prev))
            prev = (st["x"], st["z"])
            while k < len(self.leg_ends) and self.leg_ends[k] == i + 1:
                ends.append(done)
                k += 1
        self.leg_ends = ends

    def leg_end(self, k):
        return self.leg_ends[k]

    def route_time(self):
        t, prev, rev = 0.0, (self.start[0], self.start[1]), False
        for s in self.route:
            d = length(sub((s["x"], s["z"]), prev))
            sp = s.get("speed", 12.0) * 0.6 / 3.6  # average well under the top speed
            t += d / sp + s.get("wait", 0.0)
            if s["reverse"] != rev:
                t += 3.0
                rev = s["reverse"]
            prev = (s["x"], s["z"])
        return t

    def to_json(self):
        if self.time_s is None:
            self.time_s = int(math.ceil((self.route_time() * 1.8 + 20) / 5.0) * 5)
        cx, cz, w, l = self.ground
        # grow the ground to hold the traffic loops with a verge
        x0, x1, z0, z1 = cx - w / 2, cx + w / 2, cz - l / 2, cz + l / 2
        for t in self.traffic:
            for x, z in t["waypoints"]:
                x0, x1, z0, z1 = min(x0, x - 4), max(x1, x + 4), min(z0, z - 4), max(z1, z + 4)
        cx, cz, w, l = r2((x0 + x1) / 2), r2((z0 + z1) / 2), r2(x1 - x0), r2(z1 - z0)
        out = {"title": self.title, "time_s": self.time_s, "weather": self.weather, "objective": self.objective,
               "ground": {"center": [cx, cz], "size": [w, l]},
               "car": {"model": self.car["model"], "color": self.car["color"],
                       "start": {"position": [r2(self.start[0]), r2(self.start_y), r2(self.start[1])],
                                 "heading_deg": r2(self.start[2])}},
               "points": self.points, "total_points": self.total_points}
        seen, marks = set(), []
        for m in self.markings:
            key = json.dumps(m, sort_keys=True)
            if key not in seen:
                seen.add(key)
                marks.append(m)
        self.markings = marks
        for key, val in (("obstacles", self.obstacles), ("markings", self.markings), ("hints", self.hints),
                         ("traffic", self.traffic), ("props", self.props)):
            if val:
                out[key] = val
        if self.warning:
            out["warning_text"] = self.warning
        route = []
        for s in self.route:
            st = {"position": [r3(s["x"]), r3(s["y"]), r3(s["z"])]}
            if s["reverse"]:
                st["reverse"] = True
            if s.get("speed") and s["speed"] != 12:
                st["speed_kmh"] = s["speed"]
            if s.get("wait"):
                st["wait_s"] = s["wait"]
            route.append(st)
        out["route"] = route
        return out


class Leg:
    """A run of the reference drive in one direction: straight lines through `pts` joined by arcs of
    `r` metres (or radii[i] at corner i). The run starts where the drive stands."""

    def __init__(self, pts, reverse=False, r=8.0, radii=None, speed=None, wait=0.0, slow_last=0.0):
        self.pts = [tuple(p) for p in pts]
        self.reverse = reverse
        self.r = r
        self.radii = radii or {}
        self.speed = speed if speed is not None else (6 if reverse else 12)
        self.wait = wait
        self.slow_last = slow_last  # metres before the end driven at 5 km/h

    def emit(self, pos, head, last_dir, steps):
        poly = [pos] + self.pts
        dirs = [norm(sub(poly[i + 1], poly[i])) for i in range(len(poly) - 1)]
        lens = [length(sub(poly[i + 1], poly[i])) for i in range(len(poly) - 1)]
        want = fwd(head) if not self.reverse else fwd(head + 180)
        turn0 = abs(signed_turn(want, dirs[0]))
        if turn0 > 1.0:
            raise ValueError("leg starts %.1f deg off the car's direction at %s" % (turn0, pos))
        tang = [0.0] * len(poly)
        ang = [0.0] * len(poly)
        for i in range(1, len(poly) - 1):
            ang[i] = signed_turn(dirs[i - 1], dirs[i])
            r = self.radii.get(i - 1, self.r)
            tang[i] = r * math.tan(math.radians(abs(ang[i])) / 2)
        for i in range(len(dirs)):
            if tang[i] + tang[i + 1] > lens[i] + 1e-6:
                raise ValueError("segment %d (%s -> %s) too short for its arcs: %.2f < %.2f" % (
                    i, poly[i], poly[i + 1], lens[i], tang[i] + tang[i + 1]))
        out = []

        def put(p):
            out.append(p)

        cur = pos
        for i in range(len(dirs)):
            a = add(poly[i], dirs[i], tang[i])
            b = add(poly[i + 1], dirs[i], -tang[i + 1])
            # straight part from a to b
            dist = length(sub(b, a))
            if dist > 1e-6:
                n = max(1, int(math.ceil(dist / 3.0)))
                for k in range(1, n + 1):
                    put(add(a, dirs[i], dist * k / n))
            cur = b
            if i + 1 < len(dirs) and abs(ang[i + 1]) > 1e-6:
                phi = ang[i + 1]
                r = self.radii.get(i, self.r)
                side = lat(heading_of(dirs[i]))
                centre = add(cur, side, r if phi > 0 else -r)
                n = max(1, int(math.ceil(max(abs(phi) / 15.0, r * math.radians(abs(phi)) / 2.0))))
                v = sub(cur, centre)
                for k in range(1, n + 1):
                    put(add(centre, rot(v, phi * k / n)))
                cur = out[-1]
        # steps with speeds
        total = 0.0
        prev = pos
        cum = []
        for p in out:
            total += length(sub(p, prev))
            cum.append(total)
            prev = p
        for p, c in zip(out, cum):
            s = {"x": p[0], "z": p[1], "reverse": self.reverse, "speed": self.speed}
            if self.slow_last and total - c < self.slow_last:
                s["speed"] = 5
            steps.append(s)
        if self.wait:
            steps[-1]["wait"] = self.wait
        end_dir = dirs[-1]
        head = heading_of(end_dir) if not self.reverse else heading_of(end_dir) + 180
        return poly[-1], head, end_dir


def s_curve(p, motion_heading, lateral, r, lead=0.6, tail=0.6):
    """Corners of an S that shifts `lateral` metres sideways (toward lat(motion_heading) when positive)
    with two arcs of radius r, a short straight before and after; returns (corner1, corner2, end)."""
    th = math.acos(1 - abs(lateral) / (2 * r))
    t = r * math.tan(th / 2)
    d = fwd(motion_heading)
    n = lat(motion_heading)
    sg = 1 if lateral > 0 else -1
    c1 = add(p, d, t + lead)
    mid = add((d[0] * math.cos(th), d[1] * math.cos(th)), n, sg * math.sin(th))
    c2 = add(c1, mid, 2 * t)
    e = add(c2, d, t + tail)
    return c1, c2, e


def s_curve_into(end, motion_heading, lateral, r):
    """The S of s_curve that ends at `end`: returns (stop, [corner1, corner2, end]) where stop is the
    point the car has to come to rest at before reversing through it."""
    th = math.acos(1 - abs(lateral) / (2 * r))
    t = r * math.tan(th / 2)
    along = 2 * t * (1 + math.cos(th)) + 1.2
    d = fwd(motion_heading)
    n = lat(motion_heading)
    sg = 1 if lateral > 0 else -1
    stop = add(add(end, d, -along), n, -sg * abs(lateral))
    c1, c2, e = s_curve(stop, motion_heading, lateral, r)
    return stop, [c1, c2, e]


# How far (m) a parked car's footprint may stick out of its bay's lines: generous for learners,
# tight where the list promises precision.
BAY_TOLERANCE_M = {"easy": 0.6, "medium": 0.4, "multi": 0.4, "hard": 0.2, "tricky": 0.3}


def dump_list(lst, levels, path, dress=None):
    """One level field per line; arrays of records one record per line. `dress(lst, level)` may add
    to each level's record before it is written."""
    def enc(v):
        return json.dumps(v, separators=(", ", ": "))

    lines = ["{", '  "list": %s,' % enc(lst),
             '  "bay_tolerance_m": %s,' % enc(BAY_TOLERANCE_M[lst]), '  "levels": [']
    for li, lvl in enumerate(levels):
        d = lvl.to_json()
        if dress:
            dress(lst, d)
        lines.append("    {")
        keys = list(d.keys())
        for ki, k in enumerate(keys):
            v = d[k]
            comma = "," if ki + 1 < len(keys) else ""
            if isinstance(v, list) and v and isinstance(v[0], dict):
                lines.append('      %s: [' % enc(k))
                for ii, item in enumerate(v):
                    lines.append("        " + enc(item) + ("," if ii + 1 < len(v) else ""))
                lines.append("      ]" + comma)
            else:
                lines.append('      %s: %s%s' % (enc(k), enc(v), comma))
        lines.append("    }" + ("," if li + 1 < len(levels) else ""))
    lines.append("  ]")
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
