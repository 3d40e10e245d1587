#!/usr/bin/env python3
"""Test server for the network units: HTTPS on 127.0.0.1, the port chosen by the system.

Usage: https_server.py CERT KEY LOGFILE. Prints the port and the port of a refusing proxy on
the first line of stdout, logs every request path to LOGFILE and serves until killed.

Paths:
  /external/ask.php?...p1=404...  status 404
  /external/ask.php?...p1=bomb<n>...  <n> MiB of zero bytes, zlib-packed (a few KiB)
  /external/ask.php?...p1=junk...     bytes that are not zlib data
  /external/ask.php?...           the zlib-packed version list of the file versions.csv
  /files/<n>                      <n> bytes of data
  /announce/<n>                   announces <n> bytes, sends 600 and closes
  /missing                        status 404 with a page
  /empty                          status 200, nothing, no length
  /slow                           1 MiB in chunks with pauses
"""
import http.server
import os
import ssl
import sys
import threading
import time
import zlib

CERT, KEY, LOG = sys.argv[1:4]
HERE = os.path.dirname(os.path.abspath(__file__))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def send(self, status, body=b"", length=True, head=False):
        self.send_response(status)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def route(self, head):
        with open(LOG, "a") as log:
            log.write(self.path + "\n")
        path = self.path
        if path.startswith("/external/ask.php"):
            if "p1=404" in path:
                return self.send(404, b"<html>not found</html>", head=head)
            if "p1=bomb" in path:
                mib = int(path.split("p1=bomb")[1].split("&")[0])
                return self.send(200, zlib.compress(bytes(mib << 20), 9), head=head)
            if "p1=junk" in path:
                return self.send(200, b"not packed at all", head=head)
            name = "versions_bad.csv" if "p1=bad" in path else "versions.csv"
            with open(os.path.join(HERE, "data", name), "rb") as f:
                return self.send(200, zlib.compress(f.read(), 9), head=head)
        if path.startswith("/files/"):
            n = int(path.split("/")[2])
            return self.send(200, bytes((i * 7) % 251 for i in range(n)), head=head)
        if path.startswith("/announce/"):
            self.send_response(200)
            self.send_header("Content-Length", path.split("/")[2])
            self.end_headers()
            if not head:
                self.wfile.write(b"x" * 600)
            return
        if path == "/missing":
            return self.send(404, b"<html>Brak pliku</html>", head=head)
        if path == "/empty":
            return self.send(200, b"", length=False, head=head)
        if path == "/slow":
            self.send_response(200)
            self.send_header("Content-Length", str(1 << 20))
            self.end_headers()
            if head:
                return
            try:
                for _ in range(256):
                    self.wfile.write(b"s" * 4096)
                    self.wfile.flush()
                    time.sleep(0.02)
            except OSError:
                pass
            return
        self.send(404, b"", head=head)

    def do_GET(self):
        self.route(False)

    def do_HEAD(self):
        self.route(True)


class RefusingProxy(http.server.BaseHTTPRequestHandler):
    """A proxy that wants credentials nobody has."""

    def log_message(self, *args):
        pass

    def do_CONNECT(self):
        self.send_response(407, "Proxy Authentication Required")
        self.send_header("Proxy-Authenticate", 'Basic realm="test"')
        self.send_header("Content-Length", "0")
        self.end_headers()


def leave_with_parent(parent):
    # A test process that dies without stopping us (a crash, a time-out kill) must not leave
    # the server behind holding its output pipes: end when the parent is gone.
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)


def main():
    threading.Thread(target=leave_with_parent, args=(os.getppid(),), daemon=True).start()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(CERT, KEY)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    proxy = http.server.ThreadingHTTPServer(("127.0.0.1", 0), RefusingProxy)
    threading.Thread(target=proxy.serve_forever, daemon=True).start()
    print(server.server_address[1], proxy.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
