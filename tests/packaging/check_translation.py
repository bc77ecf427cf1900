#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
"""Checks that a Qt translation source (.ts) is complete and sound.

    check_translation.py FILE.ts

Fails when a message is left unfinished or empty, when lupdate has marked one
vanished or obsolete (run the update_translations target), when a translation
loses or adds a place marker (%1, %2, ...), or when the menu accelerator
(&) of a text is lost; when a translation puts two spaces after a sentence or
"--" for a dash (the language's own dash is "–"), or names a thing of the
program otherwise than its one name in that language (TERMS). Prints each
fault with its context and source text.
"""
import re
import sys
import xml.etree.ElementTree as ET

MARKER = re.compile(r"%(\d+|n)")

# For each language, words that name a thing of the program by a second name,
# and the one name it has.
TERMS = {
    "de": [
        (r"Gegenstandseditor", "Gegenstands-Editor"),
        (r"Gold am Körper", "Mitgeführtes Gold"),
        (r"Unikat", "einzigartiger Gegenstand"),
        (r"Festplatte", "Datenträger"),
        (r"(?<!Edel)\bStein\b", "Edelstein"),
        (r"\bim gewählten Platz", "auf dem gewählten Platz"),
        (r"\bin den gewählten (&amp;|&)?Platz", "auf den gewählten Platz"),
    ],
}


def language(path):
    match = re.search(r"_([a-z]{2})(_[A-Z]{2})?\.ts$", path)
    return match.group(1) if match else ""


def markers(text):
    return sorted(MARKER.findall(text or ""))


def forms(translation):
    numerus = translation.findall("numerusform")
    if numerus:
        return [form.text or "" for form in numerus]
    return [translation.text or ""]


def main():
    if len(sys.argv) != 2:
        print("usage: check_translation.py FILE.ts")
        return 2
    tree = ET.parse(sys.argv[1])
    terms = TERMS.get(language(sys.argv[1]), [])
    faults = []
    count = 0
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = f"{name}: \"{source}\""
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("unfinished", "vanished", "obsolete", "missing"):
                faults.append(f"{where} is {kind}")
                continue
            for text in forms(translation):
                if not text.strip():
                    faults.append(f"{where} has an empty translation")
                elif markers(text) != markers(source):
                    faults.append(f"{where}: the translation \"{text}\" has other place markers")
                elif re.search(r"&[^&\s]", source) and not re.search(r"&[^&\s]", text):
                    faults.append(f"{where}: the translation \"{text}\" lost its accelerator (&)")
                if re.search(r"[.!?:]  +\S", text):
                    faults.append(f"{where}: the translation \"{text}\" has two spaces after a sentence")
                if "--" in text:
                    faults.append(f"{where}: the translation \"{text}\" writes \"--\" for a dash")
                for wrong, right in terms:
                    if re.search(wrong, text):
                        faults.append(f"{where}: the translation \"{text}\" says \"{wrong}\" for \"{right}\"")
    for fault in faults:
        print("FAIL: " + fault)
    if faults:
        print(f"{len(faults)} of {count} messages need work")
        return 1
    if count == 0:
        print("FAIL: the file holds no messages")
        return 1
    print(f"ok: all {count} messages are translated")
    return 0


if __name__ == "__main__":
    sys.exit(main())
