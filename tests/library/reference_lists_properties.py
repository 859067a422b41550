#!/usr/bin/env python3
"""The reference as Qt Creator and Qt Assistant read it, from its Qt help file (.qch).

Every property that the widget's header declares is in the help index, and the page the
index leads to documents it in Qt's form: its type, its access functions and its notifier
signal. Every enum of the reading's header and each of its values is in the index too.

Usage: reference_lists_properties.py GAUGE_HEADER READING_HEADER QCH
"""
import html
import re
import sqlite3
import sys
import zlib


def declared_properties(header):
    """(type, name, {READ: getter, WRITE: setter, ...}) of each Q_PROPERTY."""
    text = open(header, encoding="utf-8").read()
    properties = []
    for declaration in re.findall(r"\bQ_PROPERTY\(([^)]*)\)", text):
        words = declaration.split()
        read = words.index("READ")
        functions = dict(zip(words[read::2], words[read + 1 :: 2]))
        properties.append((" ".join(words[: read - 1]), words[read - 1], functions))
    return properties


def declared_enums(header):
    """{enum name: [its values]} of each enum of the header."""
    text = re.sub(r"///<[^\n]*|//[^\n]*", "", open(header, encoding="utf-8").read())
    return {
        name: [value.strip() for value in body.split(",") if value.strip()]
        for name, body in re.findall(r"\benum\s+(\w+)\s*(?::\s*\w+)?\s*\{([^}]*)\}", text)
    }


def page_text(db, file_id, anchor):
    """The text of the member documentation at anchor in the help file's page file_id."""
    (data,) = db.execute("SELECT Data FROM FileDataTable WHERE Id = ?", (file_id,)).fetchone()
    page = zlib.decompress(data[4:]).decode("utf-8")  # qCompress: a length, then zlib
    start = page.find(f'id="{anchor}"')
    if start < 0:
        return None
    end = page.find('<a id="', start + 1)
    section = page[start : end if end > 0 else len(page)]
    return html.unescape(re.sub(r"\s+", " ", re.sub(r"<[^>]+>", " ", section)))


def main(gauge_header, reading_header, qch):
    properties = declared_properties(gauge_header)
    enums = declared_enums(reading_header)
    if not properties or not enums:
        return [f"no properties or enums read from {gauge_header}, {reading_header}"]
    db = sqlite3.connect(f"file:{qch}?mode=ro", uri=True)
    problems = []
    for type_name, name, functions in properties:
        entry = db.execute(
            "SELECT FileId, Anchor FROM IndexTable WHERE Name = ? AND Identifier LIKE ?",
            (name, f"liftview::Gauge::{name}%"),
        ).fetchone()
        if entry is None:
            problems.append(f"{name}: not in the help index")
            continue
        text = page_text(db, *entry)
        if text is None:
            problems.append(f"{name}: the index leads to no anchor {entry[1]}")
            continue
        words = " ".join(type_name.split())
        expected = [f"{words} liftview::Gauge::{name}", "Access functions:", "Notifier signal:"]
        expected += [f"{function}(" for function in functions.values()]
        missing = [part for part in expected if part not in text]
        if missing:
            problems.append(f"{name}: its documentation lacks {missing}")
    for enum, values in enums.items():
        for name in [enum] + values:
            if not db.execute(
                "SELECT 1 FROM IndexTable WHERE Name = ? AND Identifier LIKE ?",
                (name, f"liftview::{name}_%"),
            ).fetchone():
                problems.append(f"liftview::{name} ({enum}): not in the help index")
    print(f"{len(properties)} properties and {len(enums)} enums of the headers checked in {qch}")
    return problems


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    found = main(*sys.argv[1:])
    for problem in found:
        print(f"FAIL: {problem}", file=sys.stderr)
    sys.exit(1 if found else 0)
