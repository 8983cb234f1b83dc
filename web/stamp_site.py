#!/usr/bin/env python3
"""Finishes the page's folder once everything else is in it:

- service-worker.js from web/service-worker.in.js, with the list of the folder's files and a
  build id (a hash of their contents): a new build changes the worker, and the browser then
  installs the new one, which caches the new files;
- beside each file that compresses well (the code, the scripts, the index: not the PNG and MP3
  of the asset pack), FILE.gz and FILE.br, for a server that sends them as they are.

usage: stamp_site.py SITE_DIR TEMPLATE"""
import gzip
import hashlib
import json
import os
import sys

import brotli  # python3-brotli

kCompressed = (".wasm", ".js", ".json", ".html", ".css", ".webmanifest")
kWorker = "service-worker.js"


def site_files(site):
    files = []
    for f in sorted(os.listdir(site)):
        path = os.path.join(site, f)
        if not os.path.isfile(path) or f == kWorker or f.endswith((".gz", ".br", ".tmp")):
            continue
        files.append(f)
    return files


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def compress(path):
    made = [path + ".gz", path + ".br"]
    if all(os.path.isfile(m) and os.path.getmtime(m) >= os.path.getmtime(path) for m in made):
        return
    with open(path, "rb") as f:
        data = f.read()
    write_if_changed(path + ".gz", gzip.compress(data, compresslevel=9, mtime=0))
    write_if_changed(path + ".br", brotli.compress(data, quality=11))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: stamp_site.py SITE_DIR TEMPLATE")
    site, template = sys.argv[1], sys.argv[2]
    files = site_files(site)
    digest = hashlib.sha256()
    for f in files:
        digest.update(f.encode() + b"\0")
        with open(os.path.join(site, f), "rb") as fh:
            digest.update(hashlib.sha256(fh.read()).digest())
    with open(template, encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@BUILD@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    write_if_changed(os.path.join(site, kWorker), worker.encode())
    for f in files + [kWorker]:
        if f.endswith(kCompressed):
            compress(os.path.join(site, f))


if __name__ == "__main__":
    main()
