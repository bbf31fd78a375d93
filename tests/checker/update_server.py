#!/usr/bin/env python3
"""A small HTTP server for the checker's tests, on 127.0.0.1 only.

usage: update_server.py ROOT PORTFILE LOGFILE

GET /silent  accepts the request and never answers
GET /big     answers with a body of 1 MiB
GET /error   answers 404 with an HTML page
GET /<path>  answers with the bytes of ROOT/<path>, or 404 when it is missing
Every request appends "<path> <user agent>" to LOGFILE. The port is written
to PORTFILE once the server listens.
"""
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

root, port_file, log_file = sys.argv[1:4]
log_lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body, kind="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        with log_lock, open(log_file, "a") as log:
            log.write("%s %s\n" % (self.path, self.headers.get("User-Agent", "")))
        if self.path == "/silent":
            threading.Event().wait(600)
            return
        if self.path == "/big":
            self.answer(200, b"OVUPDATEINFO1\r\n209912312359\r\n9.9\r\n" + b"x" * (1 << 20))
            return
        if self.path == "/error":
            self.answer(404, b"<html><body><h1>404 Not Found</h1></body></html>", "text/html")
            return
        path = os.path.normpath(os.path.join(root, self.path.lstrip("/")))
        if path.startswith(root) and os.path.isfile(path):
            with open(path, "rb") as f:
                self.answer(200, f.read())
        else:
            self.answer(404, b"<html><body>missing</body></html>", "text/html")


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + ".tmp", port_file)
server.serve_forever()
