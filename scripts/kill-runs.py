#!/usr/bin/python3
"""Stops processing at random moments and compares what it leaves with one plain run.

    scripts/kill-runs.py BUILD_DIR [--files N] [--entries M] [--stops K] [--seed S]

Generates N payment files (30 % faulty) with BUILD_DIR's mt102gen, then, each
in a fresh copy of BUILD_DIR/program:
  plain    one `mt102check process` over all of them;
  KILL, TERM, INT, HUP
           one-shot `process` stopped K times with that signal at a random
           moment within half the plain run's time, then started until it ends by itself with In empty;
  watch    two `process --watch` on one folder, one of them killed (SIGKILL)
           and started again K times, both ended by SIGTERM once In is empty.
For each it prints the files left in In, the files in Out and Error, the
protocol's reception records (missing and repeated against the plain run), the
reports, statist.dbf's IN/OUT/ERR, the errlog.dbf rows that differ, and the
entries the payment index finds; exit 1 when any figure differs from the
plain run's.
"""
import argparse
import collections
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import dbfread

NOW = "2026-12-14T10:00:00"
DAY = "14.12.2026"


def run_files(build, files, entries, seed, into):
    subprocess.run([os.path.join(build, "tools/gen/mt102gen"), "--out", into, "--files",
                    str(files), "--entries", str(entries), "--seed", str(seed),
                    "--faulty-percent", "30"], check=True, stdout=subprocess.DEVNULL)


def fresh_folder(build, payments, root, name):
    folder = os.path.join(root, name)
    shutil.copytree(os.path.join(build, "program"), folder, symlinks=True)
    for sub in ("In", "Out", "Error", "LogErr", "Index"):
        shutil.rmtree(os.path.join(folder, sub), ignore_errors=True)
        os.makedirs(os.path.join(folder, sub))
    for log in os.listdir(os.path.join(folder, "Log")):
        os.remove(os.path.join(folder, "Log", log))
    old = time.time() - 5
    for payment in sorted(os.listdir(payments)):
        target = os.path.join(folder, "In", payment)
        shutil.copyfile(os.path.join(payments, payment), target)
        os.utime(target, (old, old))
    return folder


def command(folder, *more):
    return [os.path.join(folder, "mt102check"), "process", "--now", NOW, "--program-dir",
            folder, *more]


def files_below(folder):
    found = []
    for root, _, names in os.walk(folder):
        found += [os.path.relpath(os.path.join(root, n), folder) for n in names]
    return sorted(found)


def one_shot(build, folder):
    return subprocess.Popen(command(folder), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def stopped_one_shot(build, folder, sig, stops, rng, span):
    done = 0
    while done < stops and os.listdir(os.path.join(folder, "In")):
        process = one_shot(build, folder)
        time.sleep(rng.uniform(0, span))
        if process.poll() is None:
            process.send_signal(sig)
            done += 1
        process.wait()
    while True:
        process = one_shot(build, folder)
        process.wait()
        if not os.listdir(os.path.join(folder, "In")):
            return done


def watcher(build, folder):
    return subprocess.Popen(command(folder, "--watch"), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def watched(build, folder, stops, rng, span):
    watchers = [watcher(build, folder), watcher(build, folder)]
    done = 0
    deadline = time.time() + 600
    while os.listdir(os.path.join(folder, "In")) and time.time() < deadline:
        time.sleep(rng.uniform(0, span))
        if done < stops:
            which = rng.randrange(2)
            watchers[which].kill()
            watchers[which].wait()
            watchers[which] = watcher(build, folder)
            done += 1
    # A signal ends each after the file in hand, everything about it written.
    for process in watchers:
        process.send_signal(signal.SIGTERM)
        process.wait()
    return done


def records(folder):
    path = os.path.join(folder, "Log", DAY + ".log")
    text = open(path, "rb").read() if os.path.exists(path) else b""
    return collections.Counter(r for r in text.split(b"***\r\n") if r)


def rows(table):
    return [tuple(r.values()) for r in dbfread.DBF(table, encoding="cp866", char_decode_errors="replace")]


def index_entries(folder):
    found = subprocess.run([os.path.join(folder, "mt102check"), "find", "--program-dir", folder,
                            "--from", "01.01.2000", "--json"], capture_output=True)
    if found.returncode not in (0, 1):
        return None
    entries = json.loads(found.stdout.decode() or "[]")
    return collections.Counter((os.path.relpath(e["file"], folder), e["entry"]) for e in entries)


def outcome(folder):
    config = os.path.join(folder, "CONFIG")
    return {
        "in": len(os.listdir(os.path.join(folder, "In"))),
        "files": files_below(os.path.join(folder, "Out")) +
                 files_below(os.path.join(folder, "Error")),
        "records": records(folder),
        "reports": files_below(os.path.join(folder, "LogErr")),
        "statist": rows(os.path.join(config, "statist.dbf")),
        "errlog": collections.Counter(rows(os.path.join(config, "errlog.dbf"))),
        "index": index_entries(folder),
    }


def compare(name, stops, got, plain):
    missing = sum((plain["records"] - got["records"]).values())
    repeated = sum((got["records"] - plain["records"]).values())
    statist = got["statist"][-1][1:] if got["statist"] else ()
    errlog = sum(((got["errlog"] - plain["errlog"]) + (plain["errlog"] - got["errlog"])).values())
    index = sum(got["index"].values()) if got["index"] is not None else "-"
    same = (got["in"] == 0 and got["files"] == plain["files"] and not missing and not repeated and
            got["reports"] == plain["reports"] and got["statist"] == plain["statist"] and
            not errlog and got["index"] == plain["index"])
    print(f"{name:6} {stops:5} {got['in']:4} {len(got['files']):6} {sum(got['records'].values()):8}"
          f" {missing:8} {repeated:9} {len(got['reports']):8} {str(statist):16} {errlog:7}"
          f" {index!s:>8}  {'same' if same else 'DIFFERS'}")
    return same


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--files", type=int, default=300)
    parser.add_argument("--entries", type=int, default=400)
    parser.add_argument("--stops", type=int, default=7)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    with tempfile.TemporaryDirectory(prefix="mt102-kill-") as root:
        payments = os.path.join(root, "payments")
        run_files(args.build, args.files, args.entries, args.seed, payments)
        plain_folder = fresh_folder(args.build, payments, root, "plain")
        started = time.time()
        subprocess.run(command(plain_folder), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        # Stops fall anywhere in a run as long as the plain one, less the files done.
        span = (time.time() - started) / 2
        plain = outcome(plain_folder)
        print("run    stops   In  files  records  missing  repeated  reports  IN/OUT/ERR"
              "       errlog±    index")
        compare("plain", 0, plain, plain)
        same = True
        for sig in (signal.SIGKILL, signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            folder = fresh_folder(args.build, payments, root, sig.name)
            stops = stopped_one_shot(args.build, folder, sig, args.stops, rng, span)
            same = compare(sig.name[3:], stops, outcome(folder), plain) and same
        folder = fresh_folder(args.build, payments, root, "watch")
        stops = watched(args.build, folder, args.stops, rng, span)
        same = compare("watch", stops, outcome(folder), plain) and same
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
