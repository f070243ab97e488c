#!/usr/bin/env python3
"""Writes the web build's list of the content tree, so that the page can lay the tree out in the
browser's file system with every file's size and fetch a file only when the game first reads it.

    scripts/content-manifest.py CONTENT_DIR OUT_DIR

OUT_DIR/manifest.json holds the tree outside languages/ and, for each language folder, the address
of its own list (OUT_DIR/languages/<folder>.json), fetched only when the game first looks into that
folder: a player of one language fetches nothing of the other thirteen. It also names the files
the page fetches before the game starts (what the loading scene, the language page and the first
screens of a game scene read) and those it fetches in the background once the game runs.
"""

import json
import os
import re
import sys

# Read by the first screens, whatever the language: fetched before the game starts.
FIRST_FOLDERS = ("UI", "texts", "Sounds", "CategoryScene_", "Kuslar", "Stars", "CoinAnimation")
FIRST_FILES = ("Backgrounds/Main.png",)
# Of the chosen language, read as its game scene opens.
LANGUAGE_FIRST = ("catalogue.json", "words.txt", "privacy.txt")
# Of the chosen language, read later (the word meanings at the first word review, the daily
# puzzle's catalogue): fetched in the background once the game runs.
LANGUAGE_LATER = ("meanings.gz", "daily/catalogue.json")
# Files the page has no reason to serve.
SKIPPED = ("SOURCES.md",)


def tree_of(directory):
    """{name: size or subtree} of a folder, in name order, without hidden files."""
    tree = {}
    for entry in sorted(os.scandir(directory), key=lambda e: e.name):
        if entry.name.startswith(".") or entry.name in SKIPPED:
            continue
        if entry.is_dir(follow_symlinks=True):
            tree[entry.name] = tree_of(entry.path)
        elif entry.is_file(follow_symlinks=True):
            tree[entry.name] = entry.stat().st_size
    return tree


def files_of(tree, prefix=""):
    for name, value in tree.items():
        path = prefix + name
        if isinstance(value, dict):
            yield from files_of(value, path + "/")
        else:
            yield path


def natural_order(path):
    return [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", path)]


def language_code(folder):
    """The code the game stores under "Language" for the folder, from its catalogue."""
    try:
        with open(os.path.join(folder, "catalogue.json"), encoding="utf-8") as catalogue:
            return json.load(catalogue).get("language") or None
    except (OSError, ValueError) as error:
        print(f"content-manifest: no language code for {folder}: {error}", file=sys.stderr)
        return None


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as out:
        json.dump(value, out, ensure_ascii=False, separators=(",", ":"))
    os.replace(temporary, path)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    content, out = argv[1], argv[2]
    if not os.path.isdir(content):
        print(f"content-manifest: {content} is not a folder", file=sys.stderr)
        return 1
    tree = tree_of(content)
    languages = tree.get("languages", {})
    codes = {}
    for folder, subtree in list(languages.items()):
        if not isinstance(subtree, dict):
            continue
        write_json(os.path.join(out, "languages", folder + ".json"), subtree)
        languages[folder] = "languages/" + folder + ".json"
        code = language_code(os.path.join(content, "languages", folder))
        if code:
            codes[code] = folder
    common = [path for path in files_of(tree) if not path.startswith("languages/")]
    first = [p for p in common if p.split("/")[0] in FIRST_FOLDERS or "/" not in p or p in FIRST_FILES]
    # In the order of the packs ("2.Gokyuzu" before "10.Gol"): the pictures of the early packs are
    # the ones a player meets first.
    later = sorted((p for p in common if p not in set(first)), key=natural_order)
    write_json(os.path.join(out, "manifest.json"), {
        "tree": tree,
        "first": first,
        "later": later,
        "languages": codes,
        "languageFirst": list(LANGUAGE_FIRST),
        "languageLater": list(LANGUAGE_LATER),
    })
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
