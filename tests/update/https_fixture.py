#!/usr/bin/env python3
"""A throw-away HTTPS server for the network tests: makes its own certificate authority and a
certificate for 127.0.0.1 with openssl, serves the routes below on a free loopback port, and
prints one JSON line {"port", "http_port", "ca", "log"}. Runs until its standard input closes.

Routes: /feed.json, /big (300,000 bytes), /bad-utf8, /status/N, /redirect/N (N more hops, then
/feed.json), /to-http (a redirect to plain HTTP), /gzip-bomb (64 MiB of zeros, gzip), /drip (a
byte every half second, forever), /post-redirect/CODE (redirects a POST to /record), /fail-after-one (200 once, then 500), /record
(answers ok). Every request is written to the log, one JSON line each."""
import gzip
import http.server
import json
import os
import ssl
import subprocess
import sys
import tempfile
import threading
import time

folder = tempfile.mkdtemp(prefix="varqel-https-")


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, capture_output=True, cwd=folder)


openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Varqel test CA",
        "-keyout", "ca.key", "-out", "ca.pem", "-addext", "basicConstraints=critical,CA:TRUE",
        "-addext", "keyUsage=critical,keyCertSign")
openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", "server.key", "-out", "server.csr")
with open(os.path.join(folder, "ext.cnf"), "w") as ext:
    ext.write("subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n")
openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2",
        "-extfile", "ext.cnf", "-out", "server.pem")

log_path = os.path.join(folder, "requests.log")
log_lock = threading.Lock()
served = {}
bomb = gzip.compress(bytes(64 * 1024 * 1024), compresslevel=9)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, status, target):
        self.send(status, b"", [("Location", target)])

    def record(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        with log_lock, open(log_path, "a") as log:
            log.write(json.dumps({"method": self.command, "path": self.path, "headers": dict(self.headers),
                                  "body": body.decode("latin-1")}) + "\n")
        return body

    def do_POST(self):
        self.route()

    def do_GET(self):
        self.route()

    def route(self):
        self.record()
        path = self.path
        if path == "/record":
            return self.send(200, b"ok")
        if path == "/feed.json":
            feed = {"version": "4.0.13", "linux": f"https://127.0.0.1:{server.server_address[1]}/varqel.AppImage"}
            return self.send(200, json.dumps(feed, separators=(",", ":")).encode(), [("Content-Type", "application/json")])
        if path == "/fail-after-one":
            served["fail-after-one"] = served.get("fail-after-one", 0) + 1
            return self.send(200 if served["fail-after-one"] == 1 else 500, b"")
        if path == "/big":
            return self.send(200, b"a" * 300_000)
        if path == "/bad-utf8":
            return self.send(200, b'{"version":"\xff"}')
        if path.startswith("/status/"):
            return self.send(int(path.rsplit("/", 1)[1]), b"failure")
        if path.startswith("/redirect/"):
            hops = int(path.rsplit("/", 1)[1])
            return self.redirect(302, "/feed.json" if hops <= 1 else f"/redirect/{hops - 1}")
        if path == "/to-http":
            return self.redirect(302, f"http://127.0.0.1:{http_server.server_address[1]}/feed.json")
        if path == "/gzip-bomb":
            return self.send(200, bomb, [("Content-Encoding", "gzip")])
        if path == "/drip":
            self.send_response(200)
            self.send_header("Content-Length", "1000000")
            self.end_headers()
            try:
                while True:
                    self.wfile.write(b"x")
                    self.wfile.flush()
                    time.sleep(0.5)
            except OSError:
                return
        if path.startswith("/post-redirect/"):
            return self.redirect(int(path.rsplit("/", 1)[1]), "/record")
        self.send(404, b"not found")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(os.path.join(folder, "server.pem"), os.path.join(folder, "server.key"))
server.socket = context.wrap_socket(server.socket, server_side=True)
http_server = Server(("127.0.0.1", 0), Handler)
for each in (server, http_server):
    threading.Thread(target=each.serve_forever, daemon=True).start()

print(json.dumps({"port": server.server_address[1], "http_port": http_server.server_address[1],
                  "ca": os.path.join(folder, "ca.pem"), "log": log_path}), flush=True)
sys.stdin.read()
subprocess.run(["rm", "-rf", folder])
