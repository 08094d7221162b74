#!/usr/bin/env python3
"""The town's economy: writes assets/tables/building.csv and prints the figures of ECONOMY.md.

Run from the repository root: python3 scripts/econ_model.py [--write]
The model player: two sessions a day (08:00 and 20:00), four stages won in each, one stage every
six minutes, a town visit after every stage (collect every ready house, claim the normal mission,
buy the next building of the chain when it is affordable and nothing is under construction).
Rubies are never spent on finishing builds; rewarded videos are never watched.
"""
import math
import sys

HOUSES = 32
GROWTH = float(next((a.split("=")[1] for a in sys.argv if a.startswith("--growth=")), 1.22))
PAYBACK_DAYS = float(next((a.split("=")[1] for a in sys.argv if a.startswith("--payback=")), 8))
DECO_START = 101

def nice(v):
    """Rounds a price to two significant digits, the way a shop would print it."""
    if v < 100:
        return int(round(v / 5.0) * 5) or 5
    mag = 10 ** (int(math.log10(v)) - 1)
    return int(round(v / mag) * mag)

def house(n):
    gold = nice(200 * GROWTH ** (n - 1))
    if n == 1:
        gold = 200
    ticket = (n + 1) // 2
    bt = [10, 60, 180, 300, 600, 900, 1200, 1800, 2700, 3600]
    build = bt[n - 1] if n <= len(bt) else int(round((3600 + (n - 10) * 1145) / 600.0) * 600)
    cycles = [600] * 4 + [1200] * 4 + [1800] * 4 + [3600] * 4 + [5400] * 4 + [7200] * 4 + [10800] * 4 + [14400] * 4
    cycle = cycles[n - 1]
    # A house pays back its gold price in about two and a half days of the model player.
    per_cycle = max(nice(gold / PAYBACK_DAYS / collections_per_day(cycle)), floor_yield(n, cycle))
    factor = 1 + n // 4
    return dict(id=n, type="house", name_id=50000 + n, need=(0 if n == 1 else DECO_START + n - 2),
                build_time=build, build_gold=gold, build_ticket=ticket, collect_time=cycle,
                collect_gold=per_cycle, dec=0, inc=0, factor=factor)

def floor_yield(n, cycle):
    # No house earns less per hour than the one before it, whatever the payback rule gives.
    if n == 1:
        return 20
    prev = house(n - 1)
    rate = prev["collect_gold"] * 3600 / prev["collect_time"] * 1.08
    return nice(rate * cycle / 3600)

def collections_per_day(cycle):
    # Two absences fill one cycle each; during the 2 x 25 minutes of play the town is visited
    # every six minutes, so short cycles are collected again within a session.
    return 2 + 2 * max(0, (25 * 60) // max(cycle, 360) - 0)

def deco(k):
    h = house(k)
    gold = nice(h["build_gold"] * 0.6) if k > 1 else 100
    ticket = k // 8
    build = max(30, int(round(h["build_time"] / 2 / 60.0)) * 60) if k > 1 else 30
    dec = (2 if k <= 16 else 3) if k % 2 == 1 else 0
    inc = (5 if k <= 16 else 8) if k % 2 == 0 else 0
    return dict(id=DECO_START + k - 1, type="deco", name_id=50000 + DECO_START + k - 1, need=k,
                build_time=build, build_gold=gold, build_ticket=ticket, collect_time=0,
                collect_gold=0, dec=dec, inc=inc, factor=0)

ROWS = [house(n) for n in range(1, HOUSES + 1)] + [deco(k) for k in range(1, HOUSES + 1)]
BY_ID = {r["id"]: r for r in ROWS}
CHAIN = []
for n in range(1, HOUSES + 1):
    CHAIN += [n, DECO_START + n - 1]

COLUMNS = ["id", "type", "name_id", "need_building", "build_time", "build_gold", "build_ticket",
           "collect_time", "collect_gold", "collect_time_decrease", "collect_gold_increase",
           "stage_gold_factor"]

def csv_text():
    lines = ["# Town buildings: houses 1-32 and decorations 101-132 in the order of the town strip; see ECONOMY.md",
             ",".join(COLUMNS)]
    for i in CHAIN:
        r = BY_ID[i]
        lines.append(",".join(str(x) for x in [r["id"], r["type"], r["name_id"], r["need"], r["build_time"],
                     r["build_gold"], r["build_ticket"], r["collect_time"], r["collect_gold"], r["dec"],
                     r["inc"], r["factor"]]))
    return "\n".join(lines)

# Expected values of the daily sources besides stages and houses (per day of the model player).
WIN_GOLD, WIN_TICKET = 220, 1
WINS_PER_SESSION, SESSIONS = 4, [8 * 60, 20 * 60]
STAGE_MINUTES = 6
DAILY = [{"gold": 300}, {"hint": 2}, {"ticket": 2}, {"gold": 600}, {"shuffle": 2}, {"ticket": 3},
         {"ruby": 20, "ticket": 3, "undo": 3}]
QUEST_GOLD, QUEST_TICKET, QUEST_RUBY = 250, 0.5, 8   # average over the draw, all four quests cleared
CHEST_GOLD = [100 * .5, 200 * .45, 400 * .4]           # expected gold of chests 1..3 before the factor
CHEST_TICKET = 1 * .1 + 2 * .2 + 3 * .25
CHEST_RUBY = 5 * .15 + 10 * .2
SPIN_GOLD, SPIN_TICKET, SPIN_RUBY = 60, 0.3, 1.0

def simulate(days=45):
    gold, tickets, rubies = 0.0, 0, 0.0
    status = {}  # id -> ("build", end) | ("done", next_ready)
    chain_pos = 0
    dec = inc = 0
    finished_day = {}
    daily_rows = []
    mission_ready = 0
    for day in range(1, days + 1):
        day_start = (day - 1) * 1440
        d_gold = d_house = 0.0
        b = DAILY[(day - 1) % 7]
        gold += b.get("gold", 0); tickets += b.get("ticket", 0); rubies += b.get("ruby", 0)
        gold += QUEST_GOLD + SPIN_GOLD; rubies += QUEST_RUBY + SPIN_RUBY + CHEST_RUBY
        tickets += QUEST_TICKET + SPIN_TICKET + CHEST_TICKET
        d_gold += b.get("gold", 0) + QUEST_GOLD + SPIN_GOLD
        for s in SESSIONS:
            for w in range(WINS_PER_SESSION + 1):
                now = day_start + s + w * STAGE_MINUTES
                if w > 0:
                    gold += WIN_GOLD; tickets += WIN_TICKET; d_gold += WIN_GOLD
                    if w <= 3 and s == SESSIONS[0] or (w == 1 and s == SESSIONS[1]):
                        houses = sum(1 for i, st in status.items() if i < 100 and st[0] == "done")
                        factor = BY_ID[houses]["factor"] if houses >= 1 else 1
                        k = min(2, w - 1) if s == SESSIONS[0] else 2
                        gold += CHEST_GOLD[k] * factor; d_gold += CHEST_GOLD[k] * factor
                if now >= mission_ready and any(i >= 2 and i < 100 and st[0] == "done" for i, st in status.items()):
                    gold += 100 / 3; rubies += 5 / 3; tickets += 1 / 3; d_gold += 100 / 3
                    mission_ready = now + 30
                # finish builds whose timer ran out, collect every ready house
                for i, st in list(status.items()):
                    if st[0] == "build" and now >= st[1]:
                        status[i] = ("done", now + eff_cycle(i, dec))
                        finished_day.setdefault(i, day)
                        if i > 100:
                            dec += BY_ID[i]["dec"]; inc += BY_ID[i]["inc"]
                    elif st[0] == "done" and i < 100 and now >= st[1]:
                        g = BY_ID[i]["collect_gold"] * (100 + inc) // 100
                        gold += g; d_gold += g; d_house += g
                        status[i] = ("done", now + eff_cycle(i, dec))
                busy = any(st[0] == "build" for st in status.values())
                if not busy and chain_pos < len(CHAIN):
                    r = BY_ID[CHAIN[chain_pos]]
                    if gold >= r["build_gold"] and tickets >= r["build_ticket"]:
                        gold -= r["build_gold"]; tickets -= r["build_ticket"]
                        t = 0 if r["id"] == 1 else r["build_time"] / 60.0
                        status[r["id"]] = ("build", now + t)
                        chain_pos += 1
        daily_rows.append((day, d_gold, d_house, gold, tickets, rubies, chain_pos))
    return finished_day, daily_rows

def eff_cycle(i, dec):
    t = BY_ID[i]["collect_time"]
    if t <= 0:
        return 0
    return (t - (t // 2) * dec // 100) / 60.0

if __name__ == "__main__":
    if "--write" in sys.argv:
        with open("assets/tables/building.csv", "w", newline="") as f:
            f.write(csv_text())
    done, daily = simulate()
    print("house | gold | tickets | build | cycle | per cycle | gold/h | stages of gold+tickets | day done")
    for n in range(1, HOUSES + 1):
        r = BY_ID[n]
        stages = max(r["build_ticket"], math.ceil(r["build_gold"] / WIN_GOLD))
        print(f"{n} | {r['build_gold']} | {r['build_ticket']} | {r['build_time']} | {r['collect_time']} | "
              f"{r['collect_gold']} | {r['collect_gold'] * 3600 // r['collect_time']} | {stages} | {done.get(n, '-')}")
    print("deco | gold | tickets | build | -time% | +gold% | day done")
    for k in range(1, HOUSES + 1):
        r = BY_ID[DECO_START + k - 1]
        print(f"{r['id']} | {r['build_gold']} | {r['build_ticket']} | {r['build_time']} | {r['dec']} | {r['inc']} | "
              f"{done.get(r['id'], '-')}")
    print("day | gold earned | from houses | gold held | tickets held | rubies held | buildings bought")
    for row in daily:
        print(" | ".join(f"{x:.0f}" if isinstance(x, float) else str(x) for x in row))
