#!/usr/bin/env python3
"""Keeps the translation files (translations/lumivo_<code>.ts) in step with
resources/texts.h, the program's German source texts, and with the rows of
the file type table (src/filelist/file_type_table.h).

  update_translations.py            rewrite every .ts: new texts are added as
                                    unfinished, texts gone from texts.h are dropped
  update_translations.py --add fr   start translations/lumivo_fr.ts
  update_translations.py --check    exit 1 unless every .ts is up to date and
                                    every text has a finished translation with
                                    the same placeholders as its source

Texts whose comment says "never translated" (they end up in file names) get
no entry. Qt's lrelease compiles the files to .qm during the build.
"""
import argparse
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree
from xml.sax.saxutils import escape

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEXTS = ROOT / "resources" / "texts.h"
FILE_TYPES = ROOT / "src" / "filelist" / "file_type_table.h"
FOLDER = ROOT / "translations"
CONTEXT = "texts"
PLACEHOLDER = re.compile(r"%[-+ #0-9.]*[sdufegxX%]")
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def unescape(literal):
    return re.sub(r"\\(.)", lambda m: ESCAPES[m.group(1)], literal)


def source_texts():
    """(name, German text) in the order of texts.h, each text once."""
    content = TEXTS.read_text(encoding="utf-8")
    declaration = re.compile(
        r'inline constexpr std::string_view (k\w+)(\[\])?\s*=\s*\{?((?:\s*"(?:[^"\\]|\\.)*"\s*,?)+)\s*\}?;')
    texts, seen = [], set()
    for match in declaration.finditer(content):
        comment = content[: match.start()].rstrip().splitlines()[-1]
        if "never translated" in comment.lower():
            continue
        name, many, body = match.group(1), match.group(2), match.group(3)
        if many:
            items = [unescape(m) for m in LITERAL.findall(body)]
            named = [(f"{name}[{i}]", item) for i, item in enumerate(items)]
        else:
            named = [(name, "".join(unescape(m) for m in LITERAL.findall(body)))]
        for label, text in named:
            if text and text not in seen:
                seen.add(text)
                texts.append((label, text))
    row = re.compile(r'\{"((?:[^"\\]|\\.)*)", "\*\.\w+", "(\w+)"\}')
    for match in row.finditer(FILE_TYPES.read_text(encoding="utf-8")):
        text = unescape(match.group(1))
        if text not in seen:
            seen.add(text)
            texts.append((f"FileTypeTable:{match.group(2)}", text))
    return texts


def read_ts(path):
    """German source -> (translation, finished)."""
    entries = {}
    for message in ElementTree.parse(path).getroot().iter("message"):
        source = message.findtext("source") or ""
        translation = message.find("translation")
        finished = translation is not None and translation.get("type") is None
        entries[source] = ((translation.text or "") if translation is not None else "", finished)
    return entries


def language_of(path):
    return path.stem.split("_", 1)[1]


def write_ts(language, texts, known):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             f'<TS version="2.1" language="{language}" sourcelanguage="de">', "<context>",
             f"    <name>{CONTEXT}</name>"]
    for name, text in texts:
        translation, finished = known.get(text, ("", False))
        state = "" if finished and translation else ' type="unfinished"'
        lines += ["    <message>", f"        <extracomment>{name}</extracomment>",
                  f"        <source>{escape(text)}</source>",
                  f"        <translation{state}>{escape(translation)}</translation>", "    </message>"]
    lines += ["</context>", "</TS>", ""]
    return "\n".join(lines)


def problems(path, texts):
    found = []
    known = read_ts(path)
    for name, text in texts:
        translation, finished = known.get(text, ("", False))
        if not finished or not translation:
            found.append(f"{path.name}: {name} has no finished translation")
        elif PLACEHOLDER.findall(text) != PLACEHOLDER.findall(translation):
            found.append(f"{path.name}: {name} has other placeholders than its source")
        elif text.count("\n") != translation.count("\n") and name != "kCliHelp":
            found.append(f"{path.name}: {name} has another number of lines than its source")
    stale = set(known) - {text for _, text in texts}
    found += [f"{path.name}: stale entry {text!r}" for text in sorted(stale)]
    if path.read_text(encoding="utf-8") != write_ts(language_of(path), texts, known):
        found.append(f"{path.name}: not as update_translations.py writes it")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--add", metavar="CODE")
    arguments = parser.parse_args()
    texts = source_texts()
    if arguments.add:
        path = FOLDER / f"lumivo_{arguments.add}.ts"
        if not path.exists():
            path.write_text(write_ts(arguments.add, texts, {}), encoding="utf-8")
    files = sorted(FOLDER.glob("lumivo_*.ts"))
    if arguments.check:
        found = [problem for path in files for problem in problems(path, texts)]
        for problem in found:
            print(problem, file=sys.stderr)
        return 1 if found or not files else 0
    for path in files:
        path.write_text(write_ts(language_of(path), texts, read_ts(path)), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
