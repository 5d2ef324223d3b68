"""Dresses a gas-station level after it is laid out: a shop front on each shop building's side that
faces the lot, a kerbed pavement along it, bins by its door, the air-and-water stand beside it and a price sign in a corner of
the lot. Everything goes only where it keeps clear of the drive, the traffic, the points, the bays
and whatever already stands there (a wider margin than the level checks ask for), so dressing never
makes a level harder. The same level always gets the same dressing."""
import math

DRIVE_MARGIN = 0.9  # metres between the car's box on the drive and anything added
TRAFFIC_MARGIN = 1.0
SOLIDS = {"bin": (0.6, 0.6), "air_water": (0.9, 0.5), "price_sign": (1.9, 0.35)}
CAR = (1.8, 4.2)
PAVEMENT_DEPTHS = (1.8, 1.2)  # the widest that fits
PAVEMENT_HEIGHT = 0.15


def _axes(h):
    r = math.radians(h)
    return (math.cos(r), -math.sin(r)), (math.sin(r), math.cos(r))  # local x (side), local z (forward)


def _box(cx, cz, w, l, h, grow=0.0):
    return (cx, cz, w / 2 + grow, l / 2 + grow, h)


def _overlap(a, b):
    d = (b[0] - a[0], b[1] - a[1])
    for box in (a, b):
        for axis in _axes(box[4]):
            reach = 0.0
            for o in (a, b):
                sx, fz = _axes(o[4])
                reach += o[2] * abs(sx[0] * axis[0] + sx[1] * axis[1]) + o[3] * abs(fz[0] * axis[0] + fz[1] * axis[1])
            if abs(d[0] * axis[0] + d[1] * axis[1]) >= reach:
                return False
    return True


def _heading(dx, dz):
    return math.degrees(math.atan2(dx, dz))


def _path_boxes(pts, size, grow, closed=False, step=0.5):
    boxes = []
    seq = list(pts) + ([pts[0]] if closed else [])
    for (x0, z0), (x1, z1) in zip(seq, seq[1:]):
        d = math.hypot(x1 - x0, z1 - z0)
        if d < 1e-6:
            continue
        h = _heading(x1 - x0, z1 - z0)
        n = max(1, int(d / step))
        for i in range(n + 1):
            t = i / n
            boxes.append(_box(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, size[0], size[1], h, grow))
    return boxes


def _keep_out(d):
    """Everything an added piece must keep clear of, as grown boxes in plan."""
    out = []
    start = d["car"]["start"]["position"]
    drive = [(start[0], start[2])] + [(s["position"][0], s["position"][2]) for s in d["route"]]
    out += _path_boxes(drive, CAR, DRIVE_MARGIN)
    for t in d.get("traffic", []):
        out += _path_boxes([tuple(w) for w in t["waypoints"]], (2.0, 4.6), TRAFFIC_MARGIN, closed=True, step=1.0)
    for p in d["points"]:
        size = p.get("size", [6, 4, 2])
        out.append(_box(p["position"][0], p["position"][2], size[0], size[2], p.get("heading_deg", 0), 0.3))
        if p["kind"] == "parking":
            bay = p.get("bay_size", [2.7, 5.5])
            out.append(_box(p["position"][0], p["position"][2], bay[0], bay[1], p.get("heading_deg", 0), 0.3))
    for m in d.get("markings", []):
        bay = m.get("size", [2.7, 5.5])
        out.append(_box(m["position"][0], m["position"][2], bay[0], bay[1], m.get("heading_deg", 0), 0.3))
    for h in d.get("hints", []):
        size = h.get("size", [6, 3, 2])
        out.append(_box(h["position"][0], h["position"][2], size[0], size[2], h.get("heading_deg", 0), 0.2))
    for o in d.get("obstacles", []):
        out.append(_box(o["position"][0], o["position"][2], o["size"][0], o["size"][2], o.get("heading_deg", 0), 0.25))
    for p in d.get("props", []):
        w, l = {"canopy": (7.4, 10.4), "shop_front": (0, 0)}.get(p["kind"], SOLIDS.get(p["kind"], (1.2, 1.2)))
        if w:
            out.append(_box(p["position"][0], p["position"][2], w, l, p.get("heading_deg", 0), 0.3))
    return out


def _inside(d, x, z, inset):
    (cx, cz), (w, l) = d["ground"]["center"], d["ground"]["size"]
    return abs(x - cx) <= w / 2 - inset and abs(z - cz) <= l / 2 - inset


def _try(d, keep_out, kind, x, z, heading, y=0.0, **extra):
    w, l = SOLIDS[kind]
    box = _box(x, z, w, l, heading)
    if not _inside(d, x, z, 1.5) or any(_overlap(box, k) for k in keep_out):
        return False
    prop = {"kind": kind, "position": [round(x, 2), y, round(z, 2)]}
    if round(heading, 2):
        prop["heading_deg"] = round(heading, 2)
    prop.update(extra)
    d.setdefault("props", []).append(prop)
    keep_out.append(_box(x, z, w, l, heading, 0.3))
    return True


def _shop_front(d, o, keep_out, toward):
    """The side of building `o` that faces `toward`: its centre, outward heading and length."""
    x, z = o["position"][0], o["position"][2]
    w, l, h = o["size"][0], o["size"][2], o.get("heading_deg", 0)
    side, fwd = _axes(h)
    best = None
    for axis, half, length in ((side, w / 2, l), (fwd, l / 2, w), ((-side[0], -side[1]), w / 2, l),
                               ((-fwd[0], -fwd[1]), l / 2, w)):
        score = (toward[0] - x) * axis[0] + (toward[1] - z) * axis[1] - half
        if best is None or score > best[0]:
            best = (score, (x + axis[0] * half, z + axis[1] * half), axis, length)
    _, centre, normal, length = best
    return centre, normal, length


def dress(lst, d):
    if lst not in ("easy", "medium", "hard"):
        return
    keep_out = _keep_out(d)
    start = d["car"]["start"]["position"]
    drive = [(start[0], start[2])] + [(s["position"][0], s["position"][2]) for s in d["route"]]
    middle = (sum(p[0] for p in drive) / len(drive), sum(p[1] for p in drive) / len(drive))
    shops = [o for o in d.get("obstacles", []) if o["kind"] == "building" and o["size"][1] >= 3.4]
    for o in shops[:1]:
        (fx, fz), normal, length = _shop_front(d, o, keep_out, middle)
        heading = _heading(normal[0], normal[1])
        width = min(12.0, length - 1.0)
        if width < 3.0:
            continue
        d.setdefault("props", []).append({"kind": "shop_front", "position": [round(fx, 2), 0.0, round(fz, 2)],
                                          "heading_deg": round(heading, 2), "width_m": round(width, 2)})
        along = (normal[1], -normal[0])
        # A kerbed pavement along the front where the lot leaves room: the bins stand on it.
        walk = None
        for depth in PAVEMENT_DEPTHS:
            cx, cz = fx + normal[0] * depth / 2, fz + normal[1] * depth / 2
            # Checked from 0.3 m off the wall: the building's own margin is no obstacle to it.
            ox, oz = fx + normal[0] * (depth + 0.3) / 2, fz + normal[1] * (depth + 0.3) / 2
            if not any(_overlap(_box(ox, oz, length, depth - 0.3, heading), k) for k in keep_out):
                d.setdefault("obstacles", []).append(
                    {"kind": "kerb", "position": [round(cx, 2), 0.0, round(cz, 2)],
                     "size": [round(length, 2), PAVEMENT_HEIGHT, round(depth, 2)], "heading_deg": round(heading, 2),
                     "color": [0.74, 0.73, 0.7]})
                walk = (cx, cz, depth)
                break
        for k in (-1, 1):
            off = k * (width / 2 - 0.7)
            _try(d, keep_out, "bin", fx + along[0] * off + normal[0] * 0.7, fz + along[1] * off + normal[1] * 0.7,
                 heading, PAVEMENT_HEIGHT if walk else 0.0)
        if walk:
            keep_out.append(_box(walk[0], walk[1], length, walk[2], heading, 0.25))
        for k in (1, -1):
            off = k * (length / 2 + 1.0)
            if _try(d, keep_out, "air_water", fx + along[0] * off + normal[0] * 0.8,
                    fz + along[1] * off + normal[1] * 0.8, heading):
                break
    # The price sign in a corner of the lot, the corner farthest ahead of the car first, turned to it.
    (cx, cz), (w, l) = d["ground"]["center"], d["ground"]["size"]
    ahead = _axes(d["car"]["start"].get("heading_deg", 0))[1]
    corners = [(cx + sx * (w / 2 - 2.5), cz + sz * (l / 2 - 2.5)) for sx in (-1, 1) for sz in (-1, 1)]
    corners.sort(key=lambda c: -((c[0] - start[0]) * ahead[0] + (c[1] - start[2]) * ahead[1]))
    for x, z in corners:
        if _try(d, keep_out, "price_sign", x, z, _heading(start[0] - x, start[2] - z)):
            break
