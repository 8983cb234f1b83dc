#!/usr/bin/env python3
"""Packs an asset folder for the page, in parts that arrive one after another:

  assets-1.pack  what the loading screen shows (the game starts once it is in),
  assets-2.pack  what the title menu shows (its title in every language: a picture named with a
                 number brings the pictures named alike), and the sounds the game starts with,
  assets-3.pack  everything else, in the order a visit of every screen first opens it.

assets.json indexes them: the parts (file, bytes), every file's part, offset and size, and the
total. The order comes from the native player's asset trace of that visit (--order TRACE: the
JSON lines of `glimmerglow --headless --trace-assets`); without one, every file goes into the
last part, by name. Names are paths relative to the folder with '/' between parts.

With --icons, also writes the page's icons from the game's art: favicon.ico and icon-192.png,
icon-512.png (the princess's face on the game's colour)."""
import argparse
import json
import os
import re
import sys

kSounds = (".mp3", ".wav", ".ogg")
kIconColour = (200, 97, 155, 255)  # the title menu's background
kIconPicture = "Character-1.png"
kIconFace = (130, 30, 350, 250)  # the princess's head in that picture


def asset_names(source):
    names = []
    for folder, dirs, files in os.walk(source):
        dirs.sort()
        for f in sorted(files):
            path = os.path.join(folder, f)
            if os.path.isfile(path):
                names.append(os.path.relpath(path, source).replace(os.sep, "/"))
    return names


def split_into_parts(names, trace_lines):
    """Three lists of names: the loading screen's pictures; the title menu's files with the
    sounds asked for before it; the rest in order of first use, then the unused by name."""
    first_use = []  # (name, frame, kind) in trace order
    seen = set()
    menu_frame = None
    scenes = 0
    for line in trace_lines:
        try:
            e = json.loads(line)
        except ValueError:
            continue
        if e.get("ev") == "scene":
            scenes += 1
            if scenes == 2 and menu_frame is None:
                menu_frame = e.get("f", 0)
        if e.get("ev") == "asset" and e.get("found") and e.get("file") not in seen:
            seen.add(e["file"])
            first_use.append((e["file"], e.get("f", 0), e.get("kind", "")))
    known = set(names)
    loading, menu, rest = [], [], []
    for name, frame, kind in first_use:
        if name not in known:
            continue
        if frame == 0 and kind != "sound":
            loading.append(name)
        elif menu_frame is not None and frame <= menu_frame:
            menu.append(name)
        else:
            rest.append(name)
    rest += [n for n in names if n not in seen]
    # The title menu's picture numbered by the language brings its siblings along.
    families = {numbered(n) for n in menu}
    siblings = [n for n in rest if numbered(n) in families]
    rest = [n for n in rest if n not in siblings]
    return [loading, menu + siblings, rest]


def numbered(name):
    """The name with each run of digits as '#': pictures named alike share it."""
    return re.sub(r"[0-9]+", "#", name)


def write_pack(source, out, parts):
    index = {"parts": [], "files": [], "bytes": 0}
    written = []
    for number, part in enumerate(parts, start=1):
        if not part:
            continue
        file = f"assets-{number}.pack"
        tmp = os.path.join(out, file + ".tmp")
        offset = 0
        with open(tmp, "wb") as pack:
            for name in part:
                with open(os.path.join(source, name), "rb") as f:
                    data = f.read()
                pack.write(data)
                index["files"].append({"name": name, "part": len(index["parts"]), "offset": offset, "size": len(data)})
                offset += len(data)
        index["parts"].append({"file": file, "bytes": offset})
        index["bytes"] += offset
        written.append((tmp, os.path.join(out, file)))
    tmp_index = os.path.join(out, "assets.json.tmp")
    with open(tmp_index, "w") as f:
        json.dump(index, f, separators=(",", ":"))
    for tmp, final in written:
        os.replace(tmp, final)
    os.replace(tmp_index, os.path.join(out, "assets.json"))
    # Packs of an earlier build that this one no longer has (the service worker would keep them).
    kept = {os.path.basename(final) for _, final in written}
    for f in os.listdir(out):
        if f.startswith("assets") and f.endswith(".pack") and f not in kept:
            os.remove(os.path.join(out, f))


def write_icons(source, out):
    from PIL import Image  # python3-pil

    picture = os.path.join(source, kIconPicture)
    face = None
    try:
        with Image.open(picture) as im:
            face = im.convert("RGBA").crop(kIconFace)
    except (OSError, ValueError) as e:
        print(f"pack_assets.py: {picture}: {e}; the icons show the game's colour alone", file=sys.stderr)
    for size in (192, 512):
        icon = Image.new("RGBA", (size, size), kIconColour)
        if face is not None:
            # The face fills the middle four fifths: the rest is the margin a round mask may cut.
            inner = size * 4 // 5
            scaled = face.resize((inner, inner), Image.LANCZOS)
            icon.alpha_composite(scaled, ((size - inner) // 2, (size - inner) // 2))
        icon.save(os.path.join(out, f"icon-{size}.png"), optimize=True)
        if size == 192:
            icon.save(os.path.join(out, "favicon.ico"), sizes=[(16, 16), (32, 32), (48, 48)])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source", help="the asset folder")
    parser.add_argument("out", help="the page's folder")
    parser.add_argument("--order", help="the native player's asset trace of a visit of every screen")
    parser.add_argument("--icons", action="store_true", help="also write the page's icons")
    args = parser.parse_args()
    if not os.path.isdir(args.source):
        sys.exit(f"pack_assets.py: {args.source} is not a folder (build the native 'assets' target first)")
    names = asset_names(args.source)
    trace = []
    if args.order:
        with open(args.order, encoding="utf-8") as f:
            trace = f.readlines()
    parts = split_into_parts(names, trace) if trace else [[], [], names]
    os.makedirs(args.out, exist_ok=True)
    write_pack(args.source, args.out, parts)
    if args.icons:
        write_icons(args.source, args.out)


if __name__ == "__main__":
    main()
