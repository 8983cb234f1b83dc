#!/usr/bin/env python3
"""Packs an asset folder into one file for the page: assets.pack holds the files one after
another, assets.json their names, offsets and sizes (and the pack's total size, for the
progress bar). Names are paths relative to the folder with '/' between parts."""
import json
import os
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: pack_assets.py ASSET_DIR OUT_DIR")
    source, out = sys.argv[1], sys.argv[2]
    if not os.path.isdir(source):
        sys.exit(f"pack_assets.py: {source} is not a folder (build the native 'assets' target first)")
    names = []
    for folder, dirs, files in os.walk(source):
        dirs.sort()
        for f in sorted(files):
            path = os.path.join(folder, f)
            if os.path.isfile(path):
                names.append(os.path.relpath(path, source).replace(os.sep, "/"))
    os.makedirs(out, exist_ok=True)
    entries, offset = [], 0
    tmp_pack = os.path.join(out, "assets.pack.tmp")
    with open(tmp_pack, "wb") as pack:
        for name in names:
            with open(os.path.join(source, name), "rb") as f:
                data = f.read()
            pack.write(data)
            entries.append({"name": name, "offset": offset, "size": len(data)})
            offset += len(data)
    tmp_index = os.path.join(out, "assets.json.tmp")
    with open(tmp_index, "w") as f:
        json.dump({"bytes": offset, "files": entries}, f, separators=(",", ":"))
    os.replace(tmp_pack, os.path.join(out, "assets.pack"))
    os.replace(tmp_index, os.path.join(out, "assets.json"))


if __name__ == "__main__":
    main()
