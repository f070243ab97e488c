#!/usr/bin/env python3
"""Writes a language's sample for native readers: the words of levels 1-50, then 100 level words
drawn by use from the main and daily catalogues (a word required in 200 levels is 200 times as
likely as one required once), each with the number of levels that require it.

    python3 tools/review-sample.py LOCALE OUT.txt [--seed N]
"""
import json
import random
import sys
from collections import Counter
from pathlib import Path


def level_words(catalogue):
    base = catalogue.parent
    data = json.loads(catalogue.read_text(encoding="utf-8"))
    for pack in data["packs"]:
        for category in pack["categories"]:
            for file in category["levelFiles"]:
                level = json.loads((base / file).read_text(encoding="utf-8"))
                yield level["id"], [w["word"] for w in level["words"]]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    locale, out = sys.argv[1], Path(sys.argv[2])
    seed = int(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[3] == "--seed" else 16
    folder = Path(__file__).resolve().parent.parent / "content" / "languages" / locale
    main_levels = list(level_words(folder / "catalogue.json"))
    daily_levels = list(level_words(folder / "daily" / "catalogue.json"))
    uses = Counter(word for _, words in main_levels + daily_levels for word in set(words))
    # Drawing by use without replacement: each draw picks one requirement among those left.
    rng = random.Random(seed)
    words, weights = zip(*sorted(uses.items()))
    drawn = []
    pool = dict(zip(words, weights))
    while len(drawn) < 100 and pool:
        word = rng.choices(list(pool), weights=list(pool.values()))[0]
        drawn.append(word)
        del pool[word]
    lines = [f"# {locale}: words of levels 1-50, then 100 level words drawn by use "
             f"({len(main_levels)} main and {len(daily_levels)} daily levels)", "## levels 1-50"]
    lines += [f"{level_id}: {' '.join(sorted(level_words_, key=lambda w: (len(w), w)))}"
              for level_id, level_words_ in main_levels[:50]]
    lines.append("## 100 words drawn by use: word, levels that require it")
    lines += [f"{word} {uses[word]}" for word in drawn]
    out.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
