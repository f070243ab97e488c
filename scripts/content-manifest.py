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
# A language folder of at least this many small files (the levels of one category) is also
# written as one bundle: the game may read them all at once (the statistics count every level),
# and one request for the folder is quicker than a hundred for its files.
BUNDLE_MIN_FILES = 8
BUNDLE_MAX_FILE_BYTES = 64 * 1024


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
        if name == "/bundle":
            continue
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


def add_bundles(tree, directory, out, bundle_prefix):
    """Writes a bundle of each folder of small files under `directory` and names it in the tree
    under the key "/bundle" (no file is called that): its address and the order of its files."""
    files = [name for name, value in tree.items() if isinstance(value, int)]
    for name, value in tree.items():
        if isinstance(value, dict):
            add_bundles(value, os.path.join(directory, name), out, bundle_prefix + "/" + name)
    if len(files) < BUNDLE_MIN_FILES or any(tree[name] > BUNDLE_MAX_FILE_BYTES for name in files):
        return
    relative = bundle_prefix + ".bundle"
    path = os.path.join(out, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "wb") as bundle:
        for name in files:
            with open(os.path.join(directory, name), "rb") as part:
                data = part.read()
            if len(data) != tree[name]:
                raise SystemExit(f"content-manifest: {os.path.join(directory, name)} changed while it was listed")
            bundle.write(data)
    os.replace(path + ".tmp", path)
    tree["/bundle"] = {"url": relative, "order": files}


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
        add_bundles(subtree, os.path.join(content, "languages", folder), out, "bundles/" + folder)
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
