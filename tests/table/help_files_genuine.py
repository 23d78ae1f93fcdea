"""The help table read back by Debian's independent dBASE readers, python3-dbf and pgdbf, and
by ours: every record's number and memo must agree, and a seek of every number through our
index must find the first record with that number in a scan of the table.

Checks the help files the build made, and a larger table written by the same build tool (a
few hundred records, so that the index has more than one level, with soft breaks, PC
characters, empty texts and memos of several blocks).

usage: help_files_genuine.py TABLE_PROBE HELP_BUILD HELP_DIRECTORY
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import warnings

warnings.simplefilter("ignore")
try:
    import dbf  # python3-dbf
except ImportError:
    sys.exit("python3-dbf is missing: apt-get install python3-dbf (tools/setup.sh does)")
if not shutil.which("pgdbf"):
    sys.exit("pgdbf is missing: apt-get install pgdbf (tools/setup.sh does)")

failures = []


def fail(what):
    failures.append(what)
    print("FAIL:", what)


def memo_of(text):
    """The probe's memo: hex bytes, "." for an empty text, "-" for none."""
    return None if text == "-" else b"" if text == "." else bytes.fromhex(text)


def probe(probe_exe, directory, extra):
    out = subprocess.run([probe_exe, directory] + [str(n) for n in extra],
                         check=True, capture_output=True, text=True).stdout
    records, seeks = [], {}
    for line in out.splitlines():
        kind, *rest = line.split()
        if kind == "record":
            records.append((int(rest[1]), memo_of(rest[2])))
        elif kind == "seek":
            seeks[int(rest[0])] = (int(rest[1]), memo_of(rest[2]))
    return records, seeks


def python_dbf(directory):
    table = dbf.Table(os.path.join(directory, "menuhlp.dbf"))
    table.open(dbf.READ_ONLY)
    try:
        if table.codepage.name != "cp437":
            fail("python3-dbf reads code page %s, not cp437" % table.codepage.name)
        return [(int(r.help_num), (r.help_msg or "").encode("cp437")) for r in table]
    finally:
        table.close()


def unescape_copy(field):
    """A field of PostgreSQL's COPY text format back to its bytes."""
    out, i = bytearray(), 0
    simple = {ord("n"): 10, ord("r"): 13, ord("t"): 9, ord("b"): 8, ord("f"): 12, ord("v"): 11, ord("\\"): 92}
    while i < len(field):
        c = field[i]
        if c == 92 and i + 1 < len(field):
            n = field[i + 1]
            if n in simple:
                out.append(simple[n])
                i += 2
                continue
            if 48 <= n <= 55:
                j = i + 1
                while j < len(field) and j < i + 4 and 48 <= field[j] <= 55:
                    j += 1
                out.append(int(field[i + 1:j], 8))
                i = j
                continue
            out.append(n)
            i += 2
            continue
        out.append(c)
        i += 1
    return bytes(out)


def pgdbf(directory):
    out = subprocess.run(["pgdbf", "-m", os.path.join(directory, "menuhlp.dbt"), os.path.join(directory, "menuhlp.dbf")],
                         check=True, capture_output=True).stdout
    lines = out.split(b"\n")
    start = next(i for i, l in enumerate(lines) if l.startswith(b"\\COPY"))
    rows = []
    for line in lines[start + 1:]:
        if line == b"\\.":
            break
        number, memo = line.split(b"\t")
        rows.append((int(number), b"" if memo == b"\\N" else unescape_copy(memo)))
    return rows


def check(name, probe_exe, directory):
    absent = [0, 1000, 998, 4]
    ours, seeks = probe(probe_exe, directory, absent)
    if not ours:
        fail("%s: our reader found no records" % name)
    for reader, rows in (("python3-dbf", python_dbf(directory)), ("pgdbf", pgdbf(directory))):
        if len(rows) != len(ours):
            fail("%s: %s reads %d records, ours %d" % (name, reader, len(rows), len(ours)))
        for i, (theirs, mine) in enumerate(zip(rows, ours), 1):
            if theirs != mine:
                fail("%s: record %d: %s reads %r, ours %r" % (name, i, reader, theirs[:1] + (theirs[1][:40],),
                                                              mine[:1] + (mine[1][:40],)))
    first = {}
    for recno, (number, memo) in enumerate(ours, 1):
        first.setdefault(number, (recno, memo))
    for number in sorted(set(first) | set(absent)):
        want = first.get(number, (0, None))
        if seeks.get(number) != want:
            fail("%s: seek %d through the index gives %r, the scan %r" % (name, number, seeks.get(number), want))
    print("%s: %d records agree with python3-dbf and pgdbf; %d seeks agree with the scan"
          % (name, len(ours), len(set(first) | set(absent))))


def synthetic_source():
    rng = random.Random(437)
    words = "menu file drive help colour caf\u00e9 \u00fcber \u00a3 \u00b1 \u2554\u2550\u2557 \u2591\u2592\u2593 stra\u00dfe window".split()
    numbers = rng.sample(range(1, 998), 300)
    parts = ["# a larger table for the genuineness check\n"]
    for k, n in enumerate(numbers):
        parts.append("@@ %d\n" % n)
        if k % 37 == 0:
            continue  # an empty text: a blank memo field
        for _ in range(rng.randint(1, 6)):
            line = " ".join(rng.choice(words) for _ in range(rng.randint(1, 30)))
            parts.append(line + "\n")
    return "".join(parts)


def main():
    probe_exe, build_exe, help_dir = sys.argv[1:4]
    check("help files of the build", probe_exe, help_dir)
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "big.txt")
        with open(source, "w", encoding="utf-8") as f:
            f.write(synthetic_source())
        subprocess.run([build_exe, source, tmp], check=True)
        if os.path.getsize(os.path.join(tmp, "menuhlp.ntx")) <= 2048:
            fail("the larger table's index has a single level")
        check("larger table", probe_exe, tmp)
    if failures:
        sys.exit("%d disagreements" % len(failures))


main()
