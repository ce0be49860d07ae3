"""Reading a translation table the way the game does.

A table is JSON with two extensions: strings between backticks (may span lines, may hold bare
double quotes) and // or /* */ comments between tokens. Every string, number or boolean leaf
becomes one entry under its dotted path; arrays add nothing; a key that appears twice makes the
table invalid.
"""

import json


class TableError(Exception):
    pass


def convert_multiline_strings(raw):
    """Backtick strings as standard JSON strings, scanned in one pass as the game does; comments
    are copied untouched, so quotes and backticks in them start no string."""
    out = []
    state = "outside"
    prev = ""
    i, n = 0, len(raw)
    while i < n:
        ch = raw[i]
        if state == "outside" and raw.startswith(("//", "/*"), i):
            end = raw.find("\n" if raw[i + 1] == "/" else "*/", i + 2)
            end = n if end < 0 else end + (0 if raw[i + 1] == "/" else 2)
            out.append(raw[i:end])
            i, prev = end, ""
            continue
        if state == "outside":
            if ch == "`":
                out.append('"')
                state = "backtick"
            else:
                out.append(ch)
                if ch == '"':
                    state = "quoted"
        elif state == "quoted":
            out.append(ch)
            if ch == '"' and prev != "\\":
                state = "outside"
        else:
            if ch == "`" and prev != "\\":
                out.append('"')
                state = "outside"
            elif ch == "\n":
                out.append("\\n")
            elif ch == '"':
                out.append('\\"')
            else:
                out.append(ch)
        # an escaped backslash escapes nothing after it
        prev = "" if (ch == "\\" and prev == "\\") else ch
        i += 1
    return "".join(out)


def strip_comments(text):
    """The JSON text without // and /* */ comments outside strings."""
    out = []
    i, n = 0, len(text)
    in_string = False
    while i < n:
        ch = text[i]
        if in_string:
            out.append(ch)
            if ch == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 2
                continue
            if ch == '"':
                in_string = False
            i += 1
        elif ch == '"':
            in_string = True
            out.append(ch)
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            if end < 0:
                raise TableError("unterminated /* comment")
            out.append(" ")
            i = end + 2
        else:
            out.append(ch)
            i += 1
    return "".join(out)


def _leaf_text(value):
    if isinstance(value, bool):
        return "True" if value else "False"
    if value is None:
        return ""
    return value if isinstance(value, str) else str(value)


def parse_table(raw):
    """The flattened entries of a table file's raw text, in document order."""
    def pairs(items):
        names = [name for name, _ in items]
        for name in names:
            if names.count(name) > 1:
                raise TableError(f"property {name!r} appears twice in one object")
        return items

    try:
        root = json.loads(strip_comments(convert_multiline_strings(raw)), object_pairs_hook=pairs)
    except json.JSONDecodeError as error:
        raise TableError(f"not valid JSON after preprocessing: {error}") from None
    if not isinstance(root, list) or not all(isinstance(p, tuple) for p in root):
        raise TableError("the root is not an object")

    entries = {}

    def walk(node, path):
        if isinstance(node, list) and all(isinstance(p, tuple) for p in node):
            for name, value in node:
                walk(value, path + [name])
        elif isinstance(node, list):
            return  # arrays add nothing
        else:
            key = ".".join(path)
            if key in entries:
                raise TableError(f"key {key!r} is defined twice")
            entries[key] = _leaf_text(node)

    walk(root, [])
    return entries


def load_table(path):
    with open(path, encoding="utf-8") as file:
        return parse_table(file.read())
