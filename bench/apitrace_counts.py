#!/usr/bin/env python3
"""What a traced program asked of OpenGL, frame by frame, from `apitrace dump` and
`glretrace --ppd` (pixels drawn per draw call, counted by occlusion queries on the replay).

    apitrace_counts.py TRACE [--last N] [--skip N]   one line of medians, maxima and sums (JSON)
    apitrace_counts.py --counts FILE                 the same of the renderer's own counters as
                                                     bench_window --counts writes them

A frame ends at each buffer swap. --last N takes the last N frames (the game's counted frames),
--skip N leaves out the first N (a program's first frames, which upload its pictures)."""
import json
import re
import statistics
import subprocess
import sys

DRAWS = re.compile(r"^glDraw(Arrays|Elements|RangeElements)|^glMultiDraw")
CALL = re.compile(r"^\d+ (\w+)\((.*)")
SWAP = ("glXSwapBuffers", "eglSwapBuffers")


def frames_of_dump(trace):
    frames, current = [], dict(draws=0, binds=0, programs=0, blends=0, uploads=0)
    out = subprocess.run(["apitrace", "dump", "--color=never", trace], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        m = CALL.match(line)
        if not m:
            continue
        name, args = m.groups()
        if name in SWAP:
            frames.append(current)
            current = dict(draws=0, binds=0, programs=0, blends=0, uploads=0)
        elif DRAWS.match(name):
            current["draws"] += 1
        elif name == "glBindTexture":
            current["binds"] += 1
        elif name in ("glUseProgram", "glUseProgramObjectARB"):
            current["programs"] += 1
        elif name.startswith("glBlendFunc") or name.startswith("glBlendEquation"):
            current["blends"] += 1
        elif name in ("glEnable", "glDisable") and "GL_BLEND" in args:
            current["blends"] += 1
        elif name in ("glTexSubImage2D", "glCompressedTexImage2D", "glCompressedTexSubImage2D") or (
                name == "glTexImage2D" and "pixels = NULL" not in args):
            current["uploads"] += 1
    return frames


def pixels_of_replay(trace):
    frames, current = [], 0
    out = subprocess.run(["glretrace", "--ppd", trace], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        fields = line.split()
        if fields and fields[0] == "frame_end":
            frames.append(current)
            current = 0
        elif len(fields) >= 12 and fields[0] == "call" and int(fields[10]) > 0:
            current += int(fields[10])
    return frames


def frames_of_counts(file):
    with open(file) as f:
        lines = [line.rstrip("\n").split("\t") for line in f]
    head = lines[0]
    return [{key: int(row[head.index(key)]) for key in ("draws", "binds", "programs", "blends", "uploads", "pixels")}
            for row in lines[1:]]


def main():
    args = sys.argv[1:]
    if args[0] == "--counts":
        frames = frames_of_counts(args[1])
    else:
        trace = args[0]
        last = int(args[args.index("--last") + 1]) if "--last" in args else None
        skip = int(args[args.index("--skip") + 1]) if "--skip" in args else 0
        frames = frames_of_dump(trace)
        pixels = pixels_of_replay(trace)
        n = min(len(frames), len(pixels))
        for f, p in zip(frames, pixels):
            f["pixels"] = p
        frames = frames[:n]
        frames = frames[-last:] if last else frames[skip:]
    result = {"frames": len(frames)}
    for key in ("draws", "binds", "programs", "blends", "uploads", "pixels"):
        values = [f[key] for f in frames] or [0]
        result[key] = {"median": statistics.median(values), "max": max(values), "sum": sum(values)}
    print(json.dumps(result))


if __name__ == "__main__":
    main()
