#!/usr/bin/env python3
"""Runs a program on a terminal of its own, as a person does in a shell: the program is the
terminal's foreground job. STEPS are separated by ";", each one of: "wait TEXT" reads the terminal
until TEXT has appeared, "key" types Ctrl+C, "alive" and "ended" report whether the program still
runs. The terminal's output goes to standard error as it comes; "exit N" on standard output once
the program has ended, after the last step.

usage: in_terminal.py STEPS PROGRAM [ARGUMENT...]"""
import os
import pty
import select
import sys
import time

steps = sys.argv[1].split(";")
pid, terminal = pty.fork()
if pid == 0:
    os.execvp(sys.argv[2], sys.argv[2:])

seen = b""


def read_for(seconds, until=None):
    global seen
    end = time.time() + seconds
    while time.time() < end and (until is None or until not in seen):
        ready, _, _ = select.select([terminal], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(terminal, 4096)
            except OSError:
                return
            seen += chunk
            sys.stderr.buffer.write(chunk)
            sys.stderr.flush()


status = None


def running():
    global status
    if status is not None:
        return False
    done, code = os.waitpid(pid, os.WNOHANG)
    if done:
        status = os.waitstatus_to_exitcode(code)
    return status is None


for step in steps:
    word, _, rest = step.partition(" ")
    if word == "wait":
        read_for(90, rest.encode())
        print("seen" if rest.encode() in seen else "not seen", rest, flush=True)
    elif word == "key":
        os.write(terminal, b"\x03")
    elif word == "alive":
        read_for(2)
        print("alive" if running() else "ended", flush=True)
end = time.time() + 20
while running() and time.time() < end:
    read_for(0.1)
print("exit", status, flush=True)
