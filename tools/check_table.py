#!/usr/bin/env python3
"""Checks translation tables: each must load (backticks, comments, no repeated key).

With several tables, the first is the reference: keys it has that another lacks are listed, and so
are language-independent values (message tags, numbers, stat changes, triggers, outlets, node tags)
that differ from it.

    tools/check_table.py assets/I18n/en.json [assets/I18n/cz.json ...]
"""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from i18n_table import TableError, load_table  # noqa: E402

# Message fields that are the same in every language.
_SHARED_MESSAGE_FIELDS = re.compile(
    r"^msgs2\.\d{3}\.(tags|total|likes|hearts|angry|comments|shares|reacts|"
    r"(paranoia|good|food|danger|veg|nut)01|trigger01|medium|react01)$")
_NODE_TAG = re.compile(r"^nodes\.temp\.\d{4}\.tags\.\d{4}$")


def language_independent(key):
    return bool(_SHARED_MESSAGE_FIELDS.match(key))


def compare(reference, other):
    """Problems of `other` measured against `reference`, as text lines."""
    problems = [f"missing key {key}" for key in reference if key not in other]
    for key, value in reference.items():
        if key in other and language_independent(key) and other[key] != value:
            problems.append(f"{key} is {other[key]!r}, must be {value!r} as in every table")
    # Node tags may sit at other value numbers, but each type must offer the same tags.
    def node_tags(table):
        tags = {}
        for key, value in table.items():
            if _NODE_TAG.match(key) and value:
                tags.setdefault(key.split(".")[2], set()).add(value)
        return tags
    ref_tags, other_tags = node_tags(reference), node_tags(other)
    for node_type, tags in ref_tags.items():
        if other_tags.get(node_type, set()) != tags:
            problems.append(f"node type {node_type} offers {sorted(other_tags.get(node_type, set()))}, "
                            f"must offer {sorted(tags)}")
    return problems


def main(paths):
    if not paths:
        print(__doc__.strip())
        return 2
    failed = False
    tables = []
    for path in paths:
        try:
            table = load_table(path)
        except (OSError, TableError) as error:
            print(f"{path}: {error}")
            failed = True
            continue
        print(f"{path}: {len(table)} entries")
        tables.append((path, table))
    if tables:
        ref_path, reference = tables[0]
        for path, table in tables[1:]:
            for problem in compare(reference, table):
                print(f"{path}: {problem} (reference {ref_path})")
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
