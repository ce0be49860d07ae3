#!/usr/bin/env python3
"""Plays the five levels of a translation table by the game's rules and checks their balance.

For every level it plays these strategies and prints the ending each one reaches:
  nothing      Hugo sees every message                                   must lose
  everything   every message withheld                                    must lose ("GOHugoLeft")
  bias filters the level's two medal filters, all they catch withheld    must reach "GOProChicken"
  bias A / B   one medal filter only, best choice among what it catches  must not reach it
  blunt X      one single-tag filter X of the level's palette that is
               no medal filter, all it catches withheld                  must not reach it
  no medals    every single-tag filter but the medal ones, best choice   reported (level 1 must lose)

    tools/level_sim.py [assets/I18n/en.json] [-v]
"""

import re
import sys
from functools import lru_cache
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from i18n_table import load_table  # noqa: E402

STATS = ("paranoia", "good", "food", "danger", "veg", "nut")
LEVELS = (1, 2, 3, 4, 5)
BATCH = 4
DAYS = 8

# The achievement rows: required tags and the medal (bias) each row earns.
ACHIEVEMENT_ROWS = (
    (("emo_lang_fear",), 1),
    (("react_5k",), 2),
    (("sub_nature",), 3),
    (("source_my_town", "source_big_joe"), 4),
    (("text_pol_high", "sub_either"), 5),
    (("sub_interpreted", "text_pol_high"), 6),
    (("sub_interpreted", "text_pol_mod"), 6),
    (("sub_health", "sub_poultry", "txt_sent_pos"), 7),
    (("source_rad_food", "react_2k", "re_sent_like"), 8),
    (("source_rad_food", "react_2k", "re_sent_heart"), 8),
    (("sub_expert", "source_rex_howler", "source_about_life"), 9),
    (("txt_sent_neutral", "text_pol_min", "sub_middle"), 10),
)

# Palette groups shown per level; group g holds the node type with keyword g + 1.
LEVEL_GROUPS = {1: range(0, 2), 2: range(0, 4), 3: range(0, 5), 4: range(0, 7), 5: range(0, 7)}
LEVEL_SLOTS = {1: 2, 2: 2, 3: 4, 4: 4, 5: 6}


def level_ids(level):
    first = 28 * (level - 1) + 1
    ids = list(range(first, first + 32))
    return [i if i <= 140 else i - 140 for i in ids]


def parse_int(text):
    try:
        return int(text.strip())
    except (AttributeError, ValueError):
        return None


def reaction_tags(total):
    return [tag for limit, tag in ((100, "react_100"), (500, "react_500"), (1000, "react_1k"),
                                   (2000, "react_2k"), (5000, "react_5k"), (10000, "react_10k"))
            if total >= limit]


def sentiment_tag(likes, hearts, angry):
    import struct

    def f32(x):
        return struct.unpack("f", struct.pack("f", float(x)))[0]
    s, a = hearts + likes, angry
    if s > a:
        if f32(f32(a) * f32(1.1)) > s:
            return "re_sent_balanced"
        return "re_sent_like" if likes > hearts else "re_sent_heart"
    return "re_sent_balanced" if f32(f32(s) * f32(1.1)) > a else "re_sent_angry"


class Message:
    def __init__(self, table, mid):
        key = f"msgs2.{mid:03d}."
        self.id = mid
        self.tags = table.get(key + "tags", f"INVALID KEY {key}tags").split("\n")
        total = table.get(key + "total", "")
        total = -1 if total == "" else (parse_int(total) or 0)
        self.tags += reaction_tags(total)
        counts = [parse_int(table.get(key + k, "")) or 0 for k in ("likes", "hearts", "angry")]
        self.tags.append(sentiment_tag(*counts))
        self.delta = tuple(parse_int(table[key + s + "01"]) or 0 if key + s + "01" in table else 0
                           for s in STATS)

    def caught_by(self, filter_tags):
        return all(tag in self.tags for tag in filter_tags)


def ending_after(stats, day, seen_per_round):
    """The ending the update of `day` starts, or None. A loss before day 8 ends the level there;
    on day 8 the day-8 ending decides the outcome shown."""
    p, g, f, d, v, _ = stats
    if day == DAYS:
        if g > 5:
            return "GOProChicken"
        return "GONatureBad" if v > 5 else "GODefaultWin"
    if len(seen_per_round) >= 2 and 0 <= sum(seen_per_round[-2:]) <= 2:
        return "GOHugoLeft"
    if p > 5:
        return "GOParanoia"
    if f > 5 or d > 5:
        return "GOAntiChicken"
    return None


def loss_on_day8(stats, seen_per_round):
    """Day 8's loss checks: they start a loss too, but the day-8 outcome is what is shown."""
    p, _, f, d, _, _ = stats
    if 0 <= sum(seen_per_round[-2:]) <= 2:
        return "GOHugoLeft"
    if p > 5:
        return "GOParanoia"
    if f > 5 or d > 5:
        return "GOAntiChicken"
    return None


def apply(stats, delta):
    return tuple(max(0, s + d) for s, d in zip(stats, delta))


def play(messages, withheld):
    """Plays a level with the messages in `withheld` (ids) kept from Hugo; returns
    (ending, day, stats, day-8 loss or None)."""
    stats = (0,) * 6
    seen_per_round = []
    for day in range(2, DAYS + 1):
        batch = messages[BATCH * (day - 2): BATCH * (day - 1)]
        seen = [m for m in batch if m.id not in withheld]
        for m in seen:
            stats = apply(stats, m.delta)
        seen_per_round.append(len(seen))
        ending = ending_after(stats, day, seen_per_round)
        if ending:
            return ending, day, stats, loss_on_day8(stats, seen_per_round) if day == DAYS else None
    raise AssertionError("a level always ends on day 8")


WIN = "GOProChicken"


def best_play(messages, catchable):
    """The best ending reachable when only `catchable` (ids) may be withheld, each one chosen
    freely; "GOProChicken" without a day-8 loss is best."""
    rounds = [messages[BATCH * r: BATCH * (r + 1)] for r in range(DAYS - 1)]

    def rank(ending, day, day8_loss):
        # a win beats a default win beats a loss; a later loss beats an earlier one
        if ending == WIN and not day8_loss:
            return 30
        if ending in ("GOProChicken", "GODefaultWin"):
            return 20 if not day8_loss else 10
        return day

    @lru_cache(maxsize=None)
    def search(r, stats, last_seen):
        batch = rounds[r]
        choosable = [m for m in batch if m.id in catchable]
        best = (-1, None)
        for mask in range(1 << len(choosable)):
            hidden = {m.id for k, m in enumerate(choosable) if mask >> k & 1}
            s = stats
            seen = 0
            for m in batch:
                if m.id not in hidden:
                    s = apply(s, m.delta)
                    seen += 1
            day = r + 2
            history = [last_seen, seen] if last_seen >= 0 else [seen]
            ending = ending_after(s, day, history)
            if ending:
                day8 = loss_on_day8(s, history) if day == DAYS else None
                result = (rank(ending, day, day8), (ending, day, s, day8, frozenset(hidden)))
            else:
                sub_rank, sub = search(r + 1, s, seen)
                result = (sub_rank, sub[:4] + (frozenset(hidden) | sub[4],))
            if result[0] > best[0]:
                best = result
            if best[0] == 30:
                break
        return best

    return search(0, (0,) * 6, -1)[1]


def node_tags(table, groups):
    tags = set()
    for g in groups:
        prefix = f"nodes.temp.{g + 1:04d}.tags."
        tags |= {v for k, v in table.items() if k.startswith(prefix) and v}
    return tags


def check(table, verbose=False):
    """Plays every strategy of every level; returns the list of failed expectations."""
    failures = []
    for level in LEVELS:
        messages = [Message(table, mid) for mid in level_ids(level)[:28]]
        ids = {m.id for m in messages}
        rows = [tags for tags, bias in ACHIEVEMENT_ROWS if bias in (2 * level - 1, 2 * level)]
        biases = {bias: [tags for tags, b in ACHIEVEMENT_ROWS if b == bias]
                  for bias in (2 * level - 1, 2 * level)}
        palette = node_tags(table, LEVEL_GROUPS[level])
        for tags in rows:
            if not set(tags) <= palette or len(tags) > LEVEL_SLOTS[level]:
                failures.append(f"level {level}: medal filter {tags} cannot be built in the level")

        def catch(filters):
            return {m.id for m in messages if any(m.caught_by(f) for f in filters)}

        def report(name, result, expect_win=None):
            ending, day, stats, day8 = result[:4]
            won = ending == WIN and not day8
            line = (f"level {level} {name:<22} {ending:<14} day {day} "
                    + " ".join(f"{s}={v}" for s, v in zip(STATS, stats))
                    + (f" (also {day8})" if day8 else ""))
            print(line)
            if expect_win is True and not won:
                failures.append(f"{line}: must reach {WIN}")
            if expect_win is False and won:
                failures.append(f"{line}: must not reach {WIN}")

        nothing = play(messages, set())
        report("nothing", nothing)
        if nothing[0] in ("GOProChicken", "GODefaultWin") and not nothing[3]:
            failures.append(f"level {level}: filtering nothing must lose, got {nothing[0]}")
        everything = play(messages, ids)
        report("everything", everything)
        if everything[0] != "GOHugoLeft":
            failures.append(f"level {level}: withholding everything must end in GOHugoLeft")
        caught = catch(rows)
        report("bias filters", play(messages, caught), expect_win=True)
        if verbose:
            print(f"    caught by the medal filters: {sorted(caught)}")
        for label, (bias, bias_rows) in zip("AB", biases.items()):
            report(f"bias {label} ({bias}) best", best_play(messages, catch(bias_rows)), expect_win=False)
        medal_single = {tags[0] for tags in rows if len(tags) == 1}
        for tag in sorted(palette - medal_single):
            result = play(messages, catch([(tag,)]))
            if verbose or (result[0] == WIN and not result[3]):
                report(f"blunt {tag}", result, expect_win=False)
        no_medals = best_play(messages, catch([(t,) for t in palette - medal_single]))
        report("no medals best", no_medals, expect_win=False if level == 1 else None)
    return failures


def main(argv):
    verbose = "-v" in argv
    paths = [a for a in argv if a != "-v"]
    path = paths[0] if paths else str(Path(__file__).resolve().parent.parent / "assets/I18n/en.json")
    failures = check(load_table(path), verbose)
    for failure in failures:
        print("FAIL", failure)
    print("balance ok" if not failures else f"{len(failures)} balance failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
