#!/usr/bin/env python3
"""quillox-keys in a real terminal (a tmux pane) with the given TERM: the keys of the key table
arrive with their key codes, mouse reports arrive, a cell in attribute F1h is blue on bright
white, a too small window gets the notice, and after the program ends (normally and by SIGTERM)
the terminal is back in its normal mode with the cursor visible.

Usage: keys_session.py <quillox-keys> <TERM>"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
SESSION = "keys"

# tmux key name, key code the program must report
KEYS = [
    ("F1", 28), ("F2", -1), ("F10", -9), ("S-F1", -10), ("S-F10", -19), ("C-F1", -20),
    ("M-F1", -30), ("M-F10", -39), ("M-f", 289), ("M-x", 301), ("M-z", 300), ("M-=", 387),
    ("M--", 386), ("M-1", 376), ("C-w", 23), ("C-c", 3), ("C-z", 26), ("C-s", 19), ("C-q", 17),
    ("Home", 1), ("End", 6), ("PPage", 18), ("NPage", 3), ("Up", 5), ("Down", 24),
    ("Left", 19), ("Right", 4), ("IC", 22), ("DC", 7), ("C-Left", 26), ("C-Right", 2),
    ("C-Home", 29), ("C-End", 23), ("C-PPage", 31), ("C-NPage", 30), ("BTab", 271),
    ("BSpace", 8), ("Enter", 13), ("Tab", 9), ("Escape", 27), ("a", 97), ("S-Left", 52),
]


class Failure(Exception):
    pass


class Tmux:
    def __init__(self, work):
        self.sock = os.path.join(work, "tmux.sock")
        self.env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")

    def run(self, *args):
        return subprocess.run(["tmux", "-S", self.sock, *args], capture_output=True, text=True,
                              env=self.env, check=True).stdout

    def keys(self, *keys):
        self.run("send-keys", "-t", SESSION, *keys)

    def line(self, text):
        self.run("send-keys", "-t", SESSION, "-l", text)
        self.keys("Enter")

    def screen(self, escapes=False):
        return self.run("capture-pane", "-p", *(["-e"] if escapes else []), "-t", SESSION)

    def flags(self):
        return self.run("display-message", "-p", "-t", SESSION,
                        "#{cursor_flag} #{alternate_on} #{mouse_any_flag} #{keypad_cursor_flag}").split()


def wait_for(what, check, timeout=10.0):
    end = time.time() + timeout
    while True:
        got = check()
        if got:
            return got
        if time.time() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


def last_event(tmux, number):
    """The text of log line #number, once it is on the screen."""
    pattern = re.compile(r"#%d\s+(.*?)\s*$" % number, re.M)

    def find():
        m = pattern.search(tmux.screen())
        return m.group(1) if m else None
    return wait_for("event #%d" % number, find, 5.0)


def sgr_before(captured, text):
    """The SGR parameters in force at the first occurrence of text in a captured line."""
    for line in captured.splitlines():
        at = line.find(text)
        if at < 0:
            continue
        params = []
        for m in re.finditer(r"\x1b\[([0-9;]*)m", line[:at]):
            codes = m.group(1).split(";") if m.group(1) else ["0"]
            for c in codes:
                if c == "0":
                    params = []
                else:
                    params.append(c)
        return params
    raise Failure("no %r on the screen" % text)


def mouse_reports(term):
    """Press and release of the left button at row 4, column 9 as the terminal type sends them."""
    if term.startswith("xterm"):
        return ["\x1b[<0;10;5M", "\x1b[<0;10;5m"]          # SGR form
    return ["\x1b[M" + chr(32) + chr(33 + 9) + chr(33 + 4),   # X10 form
            "\x1b[M" + chr(32 + 3) + chr(33 + 9) + chr(33 + 4)]


def send_bytes(tmux, data):
    tmux.run("send-keys", "-t", SESSION, "-H", *["%02x" % ord(c) for c in data])


def check_terminal_given_back(tmux, work, after):
    before = open(os.path.join(work, "before")).read()
    wait_for(after, lambda: os.path.exists(os.path.join(work, after)))
    time.sleep(0.1)
    got = open(os.path.join(work, after)).read()
    if got != before:
        raise Failure("terminal modes after the program (%s) differ from before: %s vs %s" % (after, got, before))
    cursor, alternate, mouse, keypad = tmux.flags()
    if cursor != "1":
        raise Failure("cursor hidden after the program (%s)" % after)
    if alternate != "0" or mouse != "0" or keypad != "0":
        raise Failure("alternate screen %s, mouse %s, keypad %s still on (%s)" % (alternate, mouse, keypad, after))


def session(program, term, work, tmux):
    tmux.run("-f", "/dev/null", "new-session", "-d", "-s", SESSION, "-x", "100", "-y", "30",
             "env PS1='$ ' sh")
    tmux.line("cd %s && stty -g >before" % work)
    tmux.line("TERM=%s %s; echo $? >status1; stty -g >after1" % (term, program))
    wait_for("the key check screen", lambda: "Quillox key check" in tmux.screen())

    for n, (key, code) in enumerate(KEYS, start=1):
        tmux.keys(key)
        event = last_event(tmux, n)
        m = re.match(r"key\s+(-?\d+)\s+scan ([0-9A-F]{2})", event)
        if not m or int(m.group(1)) != code:
            raise Failure("%s under %s: expected key code %d, the program shows %r" % (key, term, code, event))

    n = len(KEYS)
    for report in mouse_reports(term):
        send_bytes(tmux, report)
    for buttons in ("L--", "---"):
        n += 1
        event = last_event(tmux, n)
        if event != "mouse row  4 col   9  buttons " + buttons:
            raise Failure("mouse under %s: the program shows %r" % (term, event))

    params = sgr_before(tmux.screen(escapes=True), "F1 blue on bright white")
    if "34" not in params or "107" not in params:
        raise Failure("attribute F1h under %s shows as SGR %s, not blue (34) on bright white (107)" % (term, params))

    tmux.run("resize-window", "-t", SESSION, "-x", "70", "-y", "20")
    wait_for("the notice", lambda: "Please make this window at least 80 x 25" in tmux.screen())
    tmux.run("resize-window", "-t", SESSION, "-x", "100", "-y", "30")
    wait_for("the picture again", lambda: "Quillox key check" in tmux.screen() and "#%d" % n in tmux.screen())

    tmux.keys("Escape", "Escape")
    check_terminal_given_back(tmux, work, "after1")
    if open(os.path.join(work, "status1")).read().strip() != "0":
        raise Failure("the program ended with status " + open(os.path.join(work, "status1")).read())

    tmux.line("TERM=%s sh -c 'echo $$ >pid; exec %s'; echo $? >status2; stty -g >after2" % (term, program))
    wait_for("the key check screen again", lambda: os.path.exists(os.path.join(work, "pid"))
             and "Quillox key check" in tmux.screen())
    os.kill(int(open(os.path.join(work, "pid")).read()), signal.SIGTERM)
    check_terminal_given_back(tmux, work, "after2")
    status = open(os.path.join(work, "status2")).read().strip()
    if status != str(128 + signal.SIGTERM):
        raise Failure("after SIGTERM the shell reports status %s, not death by the signal" % status)


def main():
    program, term = os.path.abspath(sys.argv[1]), sys.argv[2]
    if not shutil.which("tmux"):
        print("tmux is not installed: skipped")
        return SKIP
    work = tempfile.mkdtemp(prefix="quillox-keys-e2e.")
    tmux = Tmux(work)
    try:
        session(program, term, work, tmux)
        print("quillox-keys under %s: all keys, mouse, colours, notice and terminal restore right" % term)
        return 0
    except Failure as e:
        print("FAILED:", e)
        try:
            print("--- screen:\n" + tmux.screen())
        except subprocess.CalledProcessError:
            pass
        return 1
    finally:
        subprocess.run(["tmux", "-S", tmux.sock, "kill-server"], capture_output=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
