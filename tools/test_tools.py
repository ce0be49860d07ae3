"""Tests of the table reader and of the level rules the simulator plays by.

    python3 -m unittest discover -s tools
"""

import unittest

from i18n_table import TableError, convert_multiline_strings, parse_table
from level_sim import ending_after, loss_on_day8, play, reaction_tags, sentiment_tag


class TableReading(unittest.TestCase):
    def test_backtick_strings_keep_line_breaks_and_quotes(self):
        table = parse_table('{"a": {"b": `one "two"\nthree\nfour`}}')
        self.assertEqual(table["a.b"], 'one "two"\nthree\nfour')

    def test_quoted_strings_and_comments_pass_unchanged(self):
        raw = '// a `comment`\n{"a": "x`y\\"z", /* " */ "b": `ok`}'
        self.assertEqual(parse_table(raw), {"a": 'x`y"z', "b": "ok"})
        self.assertEqual(convert_multiline_strings('{"a":"C:\\\\","b":`x`}'), '{"a":"C:\\\\","b":"x"}')

    def test_scalars_become_text_and_arrays_add_nothing(self):
        table = parse_table('{"n": 5, "t": true, "f": false, "z": null, "list": ["x", {"y": "z"}], "o": {}}')
        self.assertEqual(table, {"n": "5", "t": "True", "f": "False", "z": ""})

    def test_a_key_defined_twice_makes_the_table_invalid(self):
        for raw in ('{"a": "x", "a": "y"}', '{"a.b": "x", "a": {"b": "y"}}', '{"a": `open'):
            with self.subTest(raw=raw), self.assertRaises(TableError):
                parse_table(raw)


class LevelRules(unittest.TestCase):
    def test_derived_tags(self):
        self.assertEqual(reaction_tags(99), [])
        self.assertEqual(reaction_tags(2500), ["react_100", "react_500", "react_1k", "react_2k"])
        cases = [((5, 5, 9), "re_sent_heart"), ((5, 5, 10), "re_sent_balanced"), ((0, 0, 0), "re_sent_angry"),
                 ((6, 4, 1), "re_sent_like"), ((1, 1, 30), "re_sent_angry")]
        for (likes, hearts, angry), tag in cases:
            self.assertEqual(sentiment_tag(likes, hearts, angry), tag, (likes, hearts, angry))

    def test_endings(self):
        stats = lambda p=0, g=0, f=0, d=0, v=0: (p, g, f, d, v, 0)
        cases = [
            (stats(), 3, [5, 1, 1], "GOHugoLeft"),
            (stats(p=6), 3, [4], "GOParanoia"),          # one round recorded: nobody leaves yet
            (stats(p=6), 4, [2, 0], "GOHugoLeft"),        # leaving is checked before fear
            (stats(f=6, d=6), 5, [4, 4], "GOAntiChicken"),
            (stats(p=5, f=5, d=5), 7, [4, 4], None),
            (stats(g=6, v=9), 8, [4, 4], "GOProChicken"),
            (stats(g=5, v=6), 8, [4, 4], "GONatureBad"),
            (stats(g=5, v=5), 8, [4, 4], "GODefaultWin"),
        ]
        for s, day, seen, ending in cases:
            self.assertEqual(ending_after(s, day, seen), ending, (s, day, seen))
        # On day 8 a loss starts as well, but the day-8 outcome is what the player sees.
        self.assertEqual(loss_on_day8(stats(p=6, g=6), [4, 4]), "GOParanoia")

    def test_stats_are_raised_to_zero_after_each_message(self):
        class Msg:
            def __init__(self, mid, delta):
                self.id, self.delta = mid, delta
        calm = (-3, 0, 0, 0, 0, 0)
        scary = (2, 0, 0, 0, 0, 0)
        messages = [Msg(i, calm if i % 4 == 1 else scary) for i in range(1, 29)]
        ending, day, stats, _ = play(messages, set())
        # Each day: calm first (wasted at 0 the first time), then three scary posts.
        self.assertEqual((ending, day), ("GOParanoia", 2))
        self.assertEqual(stats[0], 6)


if __name__ == "__main__":
    unittest.main()
