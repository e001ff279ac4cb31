#!/usr/bin/env python3
"""Serves a real inspector's /json on a port of its own, each answer held back for as many seconds
as the delay file says when the request arrives (none without the file), so that a test can make
one look at the inspector slow. The answer is fetched at once and passed on unchanged.

usage: slow_json_proxy.py <inspector host:port> <delay file>
Prints "listening PORT" when ready and "request PATH" for each request, to standard output."""
import http.server
import sys
import time
import urllib.request

upstream, delay_file = sys.argv[1], sys.argv[2]


def delay():
    try:
        with open(delay_file) as f:
            return float(f.read().strip() or 0)
    except (OSError, ValueError):
        return 0.0


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        print("request " + self.path, flush=True)
        held = delay()
        try:
            with urllib.request.urlopen("http://" + upstream + self.path, timeout=3) as answer:
                body = answer.read()
        except OSError:
            self.close_connection = True
            return
        time.sleep(held)
        self.send_response(200)
        self.send_header("Content-Type", "application/json; charset=UTF-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("listening %d" % server.server_address[1], flush=True)
server.serve_forever()
