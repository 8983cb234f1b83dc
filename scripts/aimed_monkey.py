#!/usr/bin/env python3
"""Aimed monkey: plays the headless game with inputs aimed at what the scene dumps show.

Where `monkey` (scripts/monkey.sh) spreads its inputs uniformly over the frame, this one reads a
scene dump before every action and aims: at the buttons (menu items, the sprites the screens use
as buttons and paging arrows), at the thumbnails of the open catalogue, and in the spa at the
tool the current step wants, picked up from the strip and worked over the face. A share of the
actions stays blind (random taps, drags, back keys, trips to the background), so that aimed
inputs also meet whatever a random one left behind.

    aimed_monkey.py PLAYER ASSETS OUTDIR ACTIONS [SEED] [JOBS]

runs JOBS players side by side (default 1), each with ACTIONS / JOBS actions and a seed of its own,
and prints the figures: actions, frames, spa steps completed, the furthest spa step, catalogues
reached, the longest stretch of frames with input off, and whether every player ended clean
(exit 0, no sanitizer report on its standard error, every dump answered within the time limit).
Exit status 0 when all ended clean. scripts/aimed-monkey.sh builds the sanitizer player and calls
this; the environment (sanitizer options) is passed on to the players.
"""

import json
import os
import queue
import random
import subprocess
import sys
import threading
import time

W, H = 768.0, 1024.0
ANSWER_LIMIT = float(os.environ.get("GG_AIMED_ANSWER_LIMIT", "120"))  # seconds a dump may take


def walk(node, visible=True):
    """Every node with whether it and all its parents are visible."""
    visible = visible and node.get("visible", True)
    yield node, visible
    for child in node.get("children", []):
        yield from walk(child, visible)


def centre(box):
    return (box[0] + box[2]) / 2.0, (box[1] + box[3]) / 2.0


def on_screen(box):
    x, y = centre(box)
    return 0 <= x <= W and 0 <= y <= H and box[2] - box[0] > 2 and box[3] - box[1] > 2


def is_button_name(name):
    return "button" in name or name.endswith("_arrow") or name.endswith("_picture")


def targets(dump):
    """(menu items, sprites used as buttons, thumbnails, named nodes by name) of the dump's
    visible nodes on the screen."""
    items, buttons, thumbs, by_name = [], [], [], {}
    for node, visible in walk(dump["root"]):
        name = node.get("name", "")
        by_name.setdefault(name, node)
        if not visible or not on_screen(node["world_box"]):
            continue
        kind = node.get("type")
        if kind == "MenuItem" and node.get("enabled", True):
            items.append(node)
        elif kind == "Sprite" and is_button_name(name):
            buttons.append(node)
        elif kind == "Sprite" and "[" in name and not name.startswith("step_"):
            thumbs.append(node)
    return items, buttons, thumbs, by_name


def screen_state(dump):
    for node, _ in walk(dump["root"]):
        if node.get("name") == dump.get("screen") and "state" in node:
            return node["state"]
    return {}


def pt(cmd, x, y):
    return "%s %.2f %.2f\n" % (cmd, x, y)


def spa_work(rng, state, by_name):
    """The current step's tool: picked from the strip (turning its page first when it is not in
    view) and worked over the face with many moves, then let go. None when nothing to aim at."""
    step = int(state.get("tool_needto_use", 0))
    icon = by_name.get("step_icon[%d]" % step)
    if icon is None:
        return None
    box = icon["world_box"]
    x, y = centre(box)
    if x < 0:
        arrow = by_name.get("back_arrow")
        return pt("tap", *centre(arrow["world_box"])) + "wait 1.2\n" if arrow else None
    if x > W:
        arrow = by_name.get("next_arrow")
        return pt("tap", *centre(arrow["world_box"])) + "wait 1.2\n" if arrow else None
    spots = []
    for prefix in ("pimples", "pimple_dots", "eyebrow_hairs", "eye_dark", "water_drops", "eye_cucumbers"):
        for i in range(1, 11):
            n = by_name.get("%s[%d]" % (prefix, i))
            if n is not None and n.get("visible", True):
                spots.append(centre(n["world_box"]))
    face = by_name.get("dirty_mask") or by_name.get("princess")
    fx0, fy0, fx1, fy1 = face["world_box"] if face else (200, 460, 550, 880)
    s = pt("down", x, y)
    for _ in range(rng.randint(20, 160)):
        if spots and rng.random() < 0.6:
            # The tools that work on a spot hold it away from the finger: the finger aims at the
            # spot itself or somewhere right of and below it.
            sx, sy = rng.choice(spots)
            dx, dy = (rng.uniform(-12, 12), rng.uniform(-12, 12)) if rng.random() < 0.4 else \
                (rng.uniform(0, 120), rng.uniform(-90, 20))
            s += pt("move", sx + dx, sy + dy)
        else:
            s += pt("move", rng.uniform(fx0, fx1), rng.uniform(fy0, fy1))
    ux, uy = rng.uniform(fx0, fx1), rng.uniform(fy0, fy1)
    s += "frames %d\n" % rng.randint(0, 70) if rng.random() < 0.3 else ""
    return s + pt("up", ux, uy)


def blind(rng):
    r = rng.random()
    if r < 0.45:
        return pt("tap", rng.uniform(0, W), rng.uniform(0, H))
    if r < 0.70:
        x0, y0, x1, y1 = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0, W), rng.uniform(0, H)
        return "drag %.2f %.2f %.2f %.2f %d\n" % (x0, y0, x1, y1, rng.randint(2, 12))
    if r < 0.92:
        return "key back\n"
    return "background\nwait %.2f\nforeground\n" % rng.uniform(1, 11)


def choose(rng, dump):
    """One action's script lines, aimed at the dump's nodes; (lines, kind)."""
    items, buttons, thumbs, by_name = targets(dump)
    state = screen_state(dump)
    wait = "frames %d\n" % rng.randint(0, 40)
    r = rng.random()
    if "tool_needto_use" in state and r < 0.7:
        work = spa_work(rng, state, by_name)
        if work:
            return wait + work, "tool"
    if thumbs and r < 0.45:
        n = rng.choice(thumbs)
        return wait + pt("tap", *centre(n["world_box"])), "thumbnail"
    if buttons and r < 0.75 or items and r < 0.88:
        n = rng.choice(buttons if buttons and r < 0.75 else items)
        x, y = centre(n["world_box"])
        return wait + pt("tap", x + rng.uniform(-5, 5), y + rng.uniform(-5, 5)), "button"
    return wait + blind(rng), "blind"


class Player:
    """One headless player fed through its standard input; its trace read by a thread."""

    def __init__(self, player, assets, store, seed, err_path):
        self.err = open(err_path, "wb")
        self.proc = subprocess.Popen(
            [player, "--headless", "--seed", str(seed), "--assets", assets, "--store", store, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err)
        # GG_AIMED_RECORD=1: every command sent is also written to OUTDIR/script-N.gg, a script
        # that plays the same run again (`--script`, the same seed).
        self.record = open(err_path.replace("stderr-", "script-").replace(".txt", ".gg"), "w") \
            if os.environ.get("GG_AIMED_RECORD") else None
        self.lines = queue.Queue()
        self.input_off_since = None
        self.longest_off = 0
        self.longest_off_at = None  # (frame input went off, frame it came on, the screen then)
        self.screen = ""
        self.frames = 0
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in self.proc.stdout:
            if b'"ev":"input"' in raw:
                ev = json.loads(raw)
                if ev["enabled"]:
                    if self.input_off_since is not None and ev["f"] - self.input_off_since > self.longest_off:
                        self.longest_off = ev["f"] - self.input_off_since
                        self.longest_off_at = (self.input_off_since, ev["f"], self.screen)
                    self.input_off_since = None
                elif self.input_off_since is None:
                    self.input_off_since = ev["f"]
            elif b'"ev":"scene"' in raw:
                self.screen = json.loads(raw)["screen"]
            elif b'"ev":"dump"' in raw:
                self.lines.put(raw)
        self.lines.put(None)

    def send(self, text):
        if self.record:
            self.record.write(text)
        self.proc.stdin.write(text.encode())
        self.proc.stdin.flush()

    def dump(self):
        self.send("dump\n")
        raw = self.lines.get(timeout=ANSWER_LIMIT)
        if raw is None:
            raise EOFError("the player ended")
        d = json.loads(raw)
        self.frames = d["f"]
        return d

    def close(self):
        try:
            self.send("quit\n")
            self.proc.stdin.close()
        except OSError:
            pass
        rc = self.proc.wait(timeout=ANSWER_LIMIT)
        self.err.close()
        if self.record:
            self.record.close()
        return rc


def run_one(args):
    player, assets, outdir, actions, seed, index = args
    store = os.path.join(outdir, "store-%d" % index)
    for suffix in ("", ".bak", ".lock"):
        if os.path.exists(store + suffix):
            os.remove(store + suffix)
    err_path = os.path.join(outdir, "stderr-%d.txt" % index)
    rng = random.Random(seed)
    p = Player(player, assets, store, seed, err_path)
    fig = {"actions": 0, "kinds": {}, "spa_steps": 0, "spa_furthest": 0, "catalogues": set(), "screens": set(),
           "why": []}
    last_step = None
    try:
        p.send("wait 10.5\n")
        d = p.dump()
        for _ in range(actions):
            lines, kind = choose(rng, d)
            p.send(lines)
            fig["actions"] += 1
            fig["kinds"][kind] = fig["kinds"].get(kind, 0) + 1
            d = p.dump()
            fig["screens"].add(d["screen"])
            state = screen_state(d)
            if "tool_needto_use" in state:
                step = int(state["tool_needto_use"])
                if last_step is not None and step > last_step:
                    fig["spa_steps"] += step - last_step
                fig["spa_furthest"] = max(fig["spa_furthest"], step - 1)
                last_step = step
            else:
                last_step = None
            for key, value in state.items():
                if key.endswith("_open") and value and key != "is_open":
                    fig["catalogues"].add("%s:%s" % (d["screen"], key))
        # Whatever the last action did, the screen takes input again a few seconds later.
        p.send("wait 5\n")
        d = p.dump()
        if not d["input_enabled"]:
            fig["why"].append("input off at the end")
    except (EOFError, queue.Empty, BrokenPipeError) as e:
        fig["why"].append("player stopped answering: %r" % (e,))
        p.proc.kill()
    rc = p.close()
    if rc != 0:
        fig["why"].append("player exit %s" % rc)
    with open(err_path, "rb") as f:
        err = f.read()
    if b"Sanitizer" in err or b"runtime error:" in err:
        fig["why"].append("sanitizer report in " + err_path)
    fig["frames"] = p.frames
    fig["longest_off"] = p.longest_off
    fig["longest_off_at"] = p.longest_off_at
    return fig


def main():
    if len(sys.argv) < 5:
        print(__doc__.strip().splitlines()[4].strip(), file=sys.stderr)
        return 2
    player, assets, outdir, actions = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    seed = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    jobs = int(sys.argv[6]) if len(sys.argv) > 6 else 1
    os.makedirs(outdir, exist_ok=True)
    share = [actions // jobs + (1 if i < actions % jobs else 0) for i in range(jobs)]
    start = time.time()
    results = [None] * jobs

    def work(i):
        results[i] = run_one((player, assets, outdir, share[i], seed * 1000 + i, i))

    threads = [threading.Thread(target=work, args=(i,)) for i in range(jobs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    wall = time.time() - start
    kinds = {}
    for r in results:
        for k, v in r["kinds"].items():
            kinds[k] = kinds.get(k, 0) + v
    catalogues = set().union(*(r["catalogues"] for r in results))
    screens = set().union(*(r["screens"] for r in results))
    print("actions:              %d (%s)" % (sum(r["actions"] for r in results),
                                             ", ".join("%s %d" % kv for kv in sorted(kinds.items()))))
    print("players:              %d, wall time %.0f s" % (jobs, wall))
    print("frames:               %d" % sum(r["frames"] for r in results))
    print("screens:              %s" % ", ".join(sorted(screens)))
    print("spa steps completed:  %d (furthest step completed: %d of 17)" % (
        sum(r["spa_steps"] for r in results), max(r["spa_furthest"] for r in results)))
    print("catalogues reached:   %d: %s" % (len(catalogues), ", ".join(sorted(catalogues))))
    worst = max(results, key=lambda r: r["longest_off"])
    print("longest input off:    %d frames (%.3f s; player %d, frames %s to %s, on %s)" % (
        worst["longest_off"], worst["longest_off"] / 60.0, results.index(worst),
        *(worst["longest_off_at"] or ("-", "-", "-"))))
    why = [w for r in results for w in r["why"]]
    print("ended clean:          %s" % ("yes" if not why else "NO: " + "; ".join(why)))
    return 0 if not why else 1


if __name__ == "__main__":
    sys.exit(main())
