#!/usr/bin/env python3
"""Runs clang-tidy (checks in .clang-tidy) over every translation unit of the compile database that
lives in src/ tests/ bench/ fuzz/ tools/, in parallel, and fails on any finding. Called by
scripts/tidy.sh, which documents the options.

A file that came out clean is remembered in a result cache (~/.cache/airtime-tidy, like ccache's),
keyed by everything clang-tidy reads for it: the clang-tidy version, the .clang-tidy files, the
compile commands (with this clone's path taken out, so a fresh clone elsewhere hits) and the
contents of the source and of every header it includes, as ninja recorded them in the last build.
An unchanged file is then not analysed again. A file without a recorded header list (not built yet)
is analysed every time; findings are never cached.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import pathlib
import shlex
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ("src", "tests", "bench", "fuzz", "tools")
CACHE_DAYS = 30  # cache entries unused for this long are removed


def parse_args():
    p = argparse.ArgumentParser(prog="scripts/tidy.sh")
    p.add_argument("--build", default="build/check", help="build directory with compile_commands.json")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    p.add_argument("--no-cache", action="store_true", help="analyse every file, ignore and keep the cache")
    p.add_argument("--clang-tidy", default=os.environ.get("CLANG_TIDY", "clang-tidy"))
    p.add_argument("files", nargs="*", help="only these sources (paths from the repository root)")
    return p.parse_args()


def command_args(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def object_of(args):
    return args[args.index("-o") + 1] if "-o" in args else None


def ninja_deps(build):
    """Object path (as ninja names it) -> the files its last compilation read, or None if stale."""
    try:
        out = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], check=True, capture_output=True,
                             text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    deps, current = {}, None
    for line in out.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            target, _, info = line.partition(": #deps")
            current = [] if "(VALID)" in info else None
            deps[target] = current
        elif current is not None:
            current.append(line.strip())
    return deps


class KeyMaker:
    """Cache keys; each file's content is hashed once per run."""

    def __init__(self, build, tidy_binary):
        self.build = build
        self.deps = ninja_deps(build)
        self.file_hashes = {}
        version = subprocess.run([tidy_binary, "--version"], check=True, capture_output=True, text=True).stdout
        # clang-tidy reads the nearest .clang-tidy above each file: the root's and any in the folders.
        configs = [ROOT / ".clang-tidy"] + sorted(p for f in FOLDERS for p in (ROOT / f).rglob(".clang-tidy"))
        base = hashlib.sha256(version.encode())
        for c in configs:
            if c.exists():
                base.update(self.portable(str(c)).encode() + b"\0" + c.read_bytes())
        self.base = base.digest()

    def portable(self, text):
        return text.replace(str(ROOT), "<root>")

    def content_hash(self, path):
        if path not in self.file_hashes:
            try:
                self.file_hashes[path] = hashlib.sha256(path.read_bytes()).hexdigest()
            except OSError:
                self.file_hashes[path] = "missing"
        return self.file_hashes[path]

    def key(self, entries):
        """The cache key of one source file (all its compile commands), or None when it cannot be made."""
        h = hashlib.sha256(self.base)
        for entry in entries:
            args = command_args(entry)
            obj = object_of(args)
            read = self.deps.get(obj) if obj else None
            if not read:
                return None
            h.update(self.portable(" ".join(args)).encode() + b"\0")
            directory = pathlib.Path(entry["directory"])
            for name in sorted(read):
                path = (directory / name).resolve()
                h.update(self.portable(str(path)).encode() + b"\0" + self.content_hash(path).encode() + b"\0")
        return h.hexdigest()


def cache_dir():
    base = os.environ.get("AIRTIME_TIDY_CACHE")
    if base:
        return pathlib.Path(base)
    xdg = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return pathlib.Path(xdg) / "airtime-tidy"


def prune(cache):
    limit = time.time() - CACHE_DAYS * 86400
    for entry in cache.glob("*/*"):
        try:
            if entry.stat().st_mtime < limit:
                entry.unlink()
        except OSError:
            pass


def main():
    opts = parse_args()
    build = (ROOT / opts.build).resolve()
    database = build / "compile_commands.json"
    if not database.exists():
        sys.exit(f"tidy: no {database}; configure the build first (./check does)")
    by_file = {}
    for entry in json.loads(database.read_text()):
        source = pathlib.Path(entry["directory"], entry["file"]).resolve()
        try:
            relative = source.relative_to(ROOT)
        except ValueError:
            continue
        if relative.parts[0] in FOLDERS:
            by_file.setdefault(str(relative), []).append(entry)
    if opts.files:
        wanted = {str(pathlib.Path(f)) for f in opts.files}
        unknown = wanted - by_file.keys()
        if unknown:
            sys.exit("tidy: not in the compile database: " + ", ".join(sorted(unknown)))
        by_file = {f: e for f, e in by_file.items() if f in wanted}

    keys = KeyMaker(build, opts.clang_tidy)
    cache = cache_dir()
    todo, cached = [], 0
    for name in sorted(by_file):
        key = None if opts.no_cache else keys.key(by_file[name])
        marker = cache / key[:2] / key if key else None
        if marker and marker.exists():
            try:
                marker.touch()  # recently used: kept by the pruning
            except OSError:
                pass
            cached += 1
        else:
            todo.append((name, marker))

    def analyse(item):
        name, marker = item
        run = subprocess.run([opts.clang_tidy, "--quiet", "-p", str(build), "--extra-arg=-Wno-unknown-warning-option",
                              str(ROOT / name)], capture_output=True, text=True)
        clean = run.returncode == 0 and "warning:" not in run.stdout and "error:" not in run.stdout
        if clean and marker:
            try:
                marker.parent.mkdir(parents=True, exist_ok=True)
                marker.touch()
            except OSError:
                pass  # an unwritable cache only costs the next run time
        output = run.stdout
        if not clean and "warning:" not in output and "error:" not in output:
            output += run.stderr  # clang-tidy itself failed: say why
        return name, clean, output

    start = time.monotonic()
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
        for name, clean, output in pool.map(analyse, todo):
            if not clean:
                failed.append(name)
                print(output.rstrip(), flush=True)
    elapsed = time.monotonic() - start
    if not opts.no_cache:
        prune(cache)
    total = len(by_file)
    if failed:
        print(f"tidy: {len(failed)} of {total} files have findings (fix them, or see .clang-tidy for the "
              f"checks and NOLINT(check-name) for a deliberate exception):")
        print("".join(f"  {f}\n" for f in failed), end="")
        sys.exit(1)
    print(f"tidy: {total} files clean ({len(todo)} analysed in {elapsed:.0f} s, {cached} unchanged from the cache)")


if __name__ == "__main__":
    main()
