#!/usr/bin/env python3
"""Writes the six level files data/levels/level_<L>.json: arenas, classic enemy combos with their Silver times,
and the survival layouts of the first four levels.

    tools/gen_levels.py [DATA_DIR]                       write the levels (default: the repository's data folder)
    tools/gen_levels.py --calibrate VOLTRUN [DATA_DIR]   time the autoplay bot on every variant, then write

The classic variants climb one difficulty step each along the table: level L, variant V is step 6 * L + the
variant's place among the played ones (0, 2, 3, 5, 6, 8), from 0 to 35. Each step brings more walkers, a larger
share of fast chasers, and in turn summoners, shooters and missile launchers; later levels also raise every
enemy's health (levelHealthIncrease in enemies.json).

Silver times come from the autoplay bot, which plays like a sure, quick player with the starting robot (two
blasters, no upgrades): --calibrate runs `voltrun --headless --bot` on every variant with several seeds and keeps
each variant's median play time in tools/level_times.json. Silver is set so that Gold (0.75 of Silver) lies a
tenth above that median: a clean run gets Gold, one half again as slow Silver, one twice as slow Bronze. A variant
without a measured time gets an estimate from the health to shoot away and the walk round the arena.
"""
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ARGS = sys.argv[1:]
CALIBRATE = ARGS[1] if len(ARGS) > 1 and ARGS[0] == "--calibrate" else None
if CALIBRATE:
    ARGS = ARGS[2:]
DATA = ARGS[0] if ARGS else os.path.join(HERE, "..", "data")
TIMES = os.path.join(HERE, "level_times.json")
CALIBRATION_SEEDS = [1, 2, 3, 4, 5, 6]
# Gold lies this much above the bot's median time.
GOLD_MARGIN = 1.1
PLAYED = [0, 2, 3, 5, 6, 8]

#            name        size  floor colour         wall colour          obstacle colour
LEVELS = [
    ("Scrapyard", 26, [0.28, 0.30, 0.33], [0.45, 0.42, 0.38], [0.50, 0.36, 0.22]),
    ("Foundry",   28, [0.30, 0.27, 0.25], [0.55, 0.35, 0.25], [0.40, 0.40, 0.42]),
    ("Reactor",   30, [0.22, 0.28, 0.30], [0.30, 0.55, 0.60], [0.35, 0.45, 0.50]),
    ("Depot",     32, [0.32, 0.32, 0.28], [0.60, 0.55, 0.30], [0.45, 0.40, 0.30]),
    ("Spire",     32, [0.25, 0.24, 0.30], [0.50, 0.40, 0.65], [0.40, 0.35, 0.55]),
    ("Core",      34, [0.20, 0.18, 0.20], [0.70, 0.30, 0.25], [0.55, 0.25, 0.25]),
]

# Survival: the spawn data of each level (enemy type, one more every so many waves), its wave timings and how
# many shooters and missile launchers may stand at once (their spawn points). Walkers are woken at once and
# shooters come from the first wave, while health comes back only every tenth wave: the autoplay bot, which
# never gives up a cheap hit, is worn down after six to eight waves, within two minutes or so.
SURVIVAL = [
    {"spawnData": [("Creeper", 2), ("Chaser", 1), ("ChaserSummoner", 5), ("Shooter", 1), ("Missiler", 5)],
     "maxWaveTime": 16, "refillHealthWave": 10, "shooterPoints": 3, "missilerPoints": 2},
    {"spawnData": [("Creeper", 2), ("Chaser", 1), ("ChaserSummoner", 4), ("Shooter", 1), ("Missiler", 4)],
     "maxWaveTime": 16, "refillHealthWave": 10, "shooterPoints": 4, "missilerPoints": 2},
    {"spawnData": [("Creeper", 2), ("Chaser", 1), ("ChaserSummoner", 5), ("Shooter", 1), ("Missiler", 2)],
     "maxWaveTime": 14, "refillHealthWave": 10, "shooterPoints": 4, "missilerPoints": 3},
    {"spawnData": [("Creeper", 3), ("Chaser", 1), ("ChaserSummoner", 3), ("Shooter", 1), ("Missiler", 2)],
     "maxWaveTime": 14, "refillHealthWave": 10, "shooterPoints": 5, "missilerPoints": 3},
]


def load(name):
    with open(os.path.join(DATA, name)) as f:
        return json.load(f)


ENEMIES = load("enemies.json")
PROGRESS = load("progress.json")
BLASTER = next(w for w in PROGRESS["weaponData"] if w["weaponName"] == "Blaster")
# Two blasters without upgrades. [health per second]
ROBOT_DPS = 2.0 * BLASTER["damageValues"][0] / BLASTER["fireRateValues"][0]
KEYS = {"Creeper": "creeper", "Chaser": "chaser", "CreeperSummoner": "creeperSummoner",
        "ChaserSummoner": "chaserSummoner", "Shooter": "shooter", "Missiler": "missiler"}


def health(kind, level, spawn=1):
    """Health of an enemy on its spawn-th spawn in a classic level: the pool's first enable raises it once and
    every spawn once more."""
    e = ENEMIES[KEYS[kind]]
    return e["maxHealth"] + (spawn + 1) * int(e.get("levelHealthIncrease", 0) * level)


def obstacles(level, size):
    h = size / 2
    obs = []
    r = h * 0.42
    n = 4 + (level // 2) * 2
    for i in range(n):
        a = math.radians(45 + 360 * i / n)
        w = 1.6 if i % 2 == 0 else 1.2
        obs.append({"center": [round(r * math.cos(a), 2), round(r * math.sin(a), 2)],
                    "size": [w, round(1.4 + 0.2 * (level % 3), 2), w]})
    if level >= 3:
        # long low barriers across two sides
        obs.append({"center": [round(h * 0.62, 2), 0.0], "size": [0.8, 1.0, 4.0]})
        obs.append({"center": [round(-h * 0.62, 2), 0.0], "size": [0.8, 1.0, 4.0]})
    return obs


def is_open(p, size, obs, margin=0.8):
    h = size / 2
    if abs(p[0]) > h - margin or abs(p[2]) > h - margin:
        return False
    for o in obs:
        if abs(p[0] - o["center"][0]) < o["size"][0] / 2 + margin and abs(p[2] - o["center"][1]) < o["size"][2] / 2 + margin:
            return False
    return True


def ring_points(n, radius, offset, size, obs, margin=0.8):
    """n points round a ring, each moved in along its ray until it stands clear of walls and obstacles."""
    pts = []
    for i in range(n):
        degrees = offset + 360 * i / n
        # The long barriers of the later arenas stand across the x axis; the pocket behind one is no place to
        # stand a group in.
        if any(o["size"][2] > 3.0 for o in obs):
            off_axis = (degrees + 90) % 180 - 90  # angle from the nearer end of the x axis, -90..90
            if abs(off_axis) < 22:
                degrees += (22 if off_axis >= 0 else -22) - off_axis
        a = math.radians(degrees)
        r = radius
        while True:
            p = [round(r * math.cos(a), 2), 0.0, round(r * math.sin(a), 2)]
            if is_open(p, size, obs, margin if r > 3.0 else 0.8):
                break
            r -= 0.7
        pts.append(p)
    return pts


def heading(p):
    # face the centre: forward (+Z) turned by y degrees points along (sin y, 0, cos y)
    return round(math.degrees(math.atan2(-p[0], -p[2])) % 360, 1)


def combo(step):
    """The enemies of a difficulty step: walkers by kind, then the enemies that stand."""
    walkers = min(2 + (step + 1) // 4, 7)
    chasers = min(walkers - 1, max(1 if step > 0 else 0, round(walkers * min(0.2 + 0.012 * step, 0.55))))
    standing = []
    if step >= 4:
        standing.append("CreeperSummoner" if step % 2 == 0 else "ChaserSummoner")
    if step >= 10:
        standing.append("Shooter")
    if step >= 16:
        standing.append("Missiler")
    if step >= 28:
        standing.append("ChaserSummoner" if step % 2 == 0 else "CreeperSummoner")
    return walkers - chasers, chasers, standing


def estimate(level, size, creepers, chasers, standing, groups):
    """Rough seconds for a sure run with the starting robot, for variants the bot has not been timed on."""
    work = creepers * health("Creeper", level) + chasers * health("Chaser", level)
    called = 0.0
    for kind in standing:
        work += health(kind, level)
        if kind.endswith("Summoner"):
            e = ENEMIES[KEYS[kind]]
            # Walkers called up while the summoner stands: about two groups' worth before the robot gets to it.
            cycle = e["groupSpawnInterval"] + e["spawnPoints"] * e["individualSpawnInterval"]
            walker = "Creeper" if kind == "CreeperSummoner" else "Chaser"
            called += e["spawnPoints"] * min(2.0, 24.0 / cycle) * health(walker, level, 2)
    shooting = (work + called) / ROBOT_DPS
    walking = 0.9 * groups * size / 6.0
    dodging = 2.5 * sum(1 for k in standing if k in ("Shooter", "Missiler"))
    return 1.25 * shooting + walking + dodging + 2.0


def silver_time(seconds):
    """The Silver target for a run of the bot that takes seconds: Gold (0.75 of Silver) a tenth above it."""
    return int(math.ceil(seconds * GOLD_MARGIN / 0.75))


def measured_times():
    if not os.path.exists(TIMES):
        return {}
    with open(TIMES) as f:
        return json.load(f).get("medianSeconds", {})


def calibrate(voltrun):
    """Times the bot on every played variant (the tutorial stands in for level 0, variant 0) and keeps the
    medians."""
    import statistics
    import subprocess
    import tempfile
    from concurrent.futures import ThreadPoolExecutor

    def play(job):
        key, seed = job
        with tempfile.TemporaryDirectory() as tmp:
            env = dict(os.environ, VOLTRUN_DATA=os.path.abspath(DATA), SDL_AUDIODRIVER="dummy")
            out = subprocess.run([voltrun, "--headless", "--bot", "--level", "classic:" + key, "--seed", str(seed),
                                  "--seconds", "600", "--data-dir", os.path.join(tmp, "data"),
                                  "--config-dir", os.path.join(tmp, "config")],
                                 capture_output=True, text=True, env=env).stdout
        summary = json.loads([line for line in out.splitlines() if line.startswith("{")][-1])
        won = summary.get("result") == "victory" and summary.get("medal") != "NoWin"
        return key, summary["time"] if won else None

    jobs = [(f"{level}:{v}", seed) for level in range(len(LEVELS)) for v in PLAYED if (level, v) != (0, 0)
            for seed in CALIBRATION_SEEDS]
    with ThreadPoolExecutor(os.cpu_count() or 4) as pool:
        results = list(pool.map(play, jobs))
    times = {}
    for key in sorted({k for k, _ in jobs}):
        won = [t for k, t in results if k == key and t is not None]
        lost = sum(1 for k, t in results if k == key and t is None)
        if lost:
            print(f"classic:{key}: the bot lost {lost} of {len(CALIBRATION_SEEDS)} runs")
        if won:
            times[key] = round(statistics.median(won), 1)
    with open(TIMES, "w") as f:
        json.dump({"seeds": CALIBRATION_SEEDS, "medianSeconds": times}, f, indent=1, sort_keys=True)
        f.write("\n")


def write_levels():
    times = measured_times()
    for level, (name, size, floor, wall, obst) in enumerate(LEVELS):
        obs = obstacles(level, size)
        h = size / 2
        variants = {}
        for place, v in enumerate(PLAYED):
            step = level * 6 + place
            creepers, chasers, standing = combo(step)
            groups = []
            for kind, count in (("Creeper", creepers), ("Chaser", chasers)):
                while count > 0:
                    k = min(3, count)
                    groups.append((kind, k))
                    count -= k
            # Standing enemies between the walker groups round the ring.
            order = []
            walkers_left = list(groups)
            for kind in standing:
                if walkers_left:
                    order.append(walkers_left.pop(0))
                order.append((kind, 1))
            order.extend(walkers_left)
            # Every group stands in the open, not tucked behind a barrier where the robot could not get at it.
            pts = ring_points(len(order), h - 3.0, 17 * step + 10, size, obs, margin=2.5)
            spawners = [{"zombieType": t, "numZombies": k, "position": p, "rotationY": heading(p)}
                        for (t, k), p in zip(order, pts)]
            seconds = times.get(f"{level}:{v}") or estimate(level, size, creepers, chasers, standing, len(order))
            silver = silver_time(seconds)
            variants[str(v)] = {"silverTimeSeconds": silver, "spawners": spawners}
        doc = {"name": name,
               "arena": {"size": [size, size], "wallHeight": 1.5, "floorColour": floor, "wallColour": wall,
                         "obstacleColour": obst, "obstacles": obs},
               "playerStart": [0.0, 0.5, 0.0], "classic": {"variants": variants}}
        if level < len(SURVIVAL):
            s = SURVIVAL[level]
            doc["survival"] = {
                "spawnData": [{"zombieType": t, "spawnIncreaseInterval": n} for t, n in s["spawnData"]],
                "maxWaveTime": s["maxWaveTime"],
                "refillHealthWave": s["refillHealthWave"],
                # Walkers rise close round the middle, so a wave is on the robot at once.
                "spawnPointsA": ring_points(8, h * 0.4, 22.5, size, obs),
                "spawnPointsB": ring_points(2, h * 0.3, 60, size, obs),
                "spawnPointsC": ring_points(s["shooterPoints"], h * 0.75, 0, size, obs),
                "spawnPointsD": ring_points(s["missilerPoints"], h * 0.75, 60, size, obs)}
        path = os.path.join(DATA, "levels", f"level_{level}.json")
        with open(path, "w") as f:
            text = json.dumps(doc, indent=1)
            text = re.sub(r'\[\s*([-0-9.,\s]+?)\s*\]',
                          lambda m: '[' + ', '.join(x.strip() for x in m.group(1).split(',')) + ']', text)
            f.write(text + "\n")
        print(name, {k: (sum(s["numZombies"] for s in v["spawners"]), v["silverTimeSeconds"])
                     for k, v in variants.items()})


def main():
    write_levels()
    if CALIBRATE:
        calibrate(CALIBRATE)
        write_levels()


if __name__ == "__main__":
    main()
