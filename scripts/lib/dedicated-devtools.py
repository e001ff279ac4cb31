#!/usr/bin/env python3
"""Drives Chromium as a person opens its dedicated DevTools for Node: chrome://inspect, then the
link "Open dedicated DevTools for Node". Chromium runs with --remote-debugging-pipe on two named
pipes (its fd 3 reads what we write to TO_BROWSER, its fd 4 writes what we read from FROM_BROWSER).
The node's address must already be in the profile's discovery configuration, as a person sets it
with "Configure..." on chrome://inspect.

Usage: dedicated-devtools.py TO_BROWSER FROM_BROWSER
Prints "clicked" once the link was clicked and then waits to be ended, since Chromium would quit
when its pipes close; exits 1 when the click did not happen within 30 seconds.
"""
import json
import os
import signal
import sys
import time

LINK_TEXT = "Open dedicated DevTools for Node"
# Where the link is once chrome://inspect has drawn it (the centre of its box), or null.
FIND = """(() => {
  const link = [...document.querySelectorAll('*')]
      .find((e) => e.children.length === 0 && e.textContent.trim() === %s);
  if (!link) return null;
  const box = link.getBoundingClientRect();
  if (box.width === 0) return null;
  return [box.x + box.width / 2, box.y + box.height / 2];
})()""" % json.dumps(LINK_TEXT)


class Pipe:
    def __init__(self, to_browser, from_browser):
        self.out = os.open(to_browser, os.O_RDWR)
        self.inp = os.open(from_browser, os.O_RDWR)
        self.buffer = b""
        self.next_id = 0

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.out, json.dumps(message).encode() + b"\0")
        return self.next_id

    def receive(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.inp, 65536)
            if not chunk:
                raise EOFError("the browser closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=None):
        wanted = self.send(method, params, session)
        while True:
            message = self.receive()
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})


def main():
    signal.signal(signal.SIGALRM, lambda *_: sys.exit(1))
    signal.alarm(30)
    pipe = Pipe(sys.argv[1], sys.argv[2])
    # Chromium opens no chrome:// address given on its command line; the protocol may.
    page = pipe.call("Target.createTarget", {"url": "chrome://inspect/#devices"})["targetId"]
    session = pipe.call("Target.attachToTarget", {"targetId": page, "flatten": True})["sessionId"]
    while True:
        result = pipe.call("Runtime.evaluate", {"expression": FIND, "returnByValue": True},
                           session)
        where = result.get("result", {}).get("value")
        if where:
            break
        time.sleep(0.01)
    # A real click, as a person's: the page opens the window only on a user gesture.
    for kind in ("mousePressed", "mouseReleased"):
        pipe.call("Input.dispatchMouseEvent", {"type": kind, "x": where[0], "y": where[1],
                                               "button": "left", "clickCount": 1}, session)
    signal.alarm(0)
    print("clicked", flush=True)
    signal.pause()


if __name__ == "__main__":
    main()
