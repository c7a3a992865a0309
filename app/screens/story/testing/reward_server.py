"""A reward server for the wallet's tests: HTTPS on 127.0.0.1 with the certificate it is
given, answering each path with one kind of reply, and writing every path asked for, one
a line, to the log file.

Usage: reward_server.py CERT KEY LOG [PORT]; CERT and KEY "-" serve plain http instead.
Prints its port on one line, then serves:
  /json          200 application/json; charset=utf-8, a JSON string holding an address
  /text          200 text/plain, an address and a line break
  /hop/N         302 to /hop/N-1; /hop/0 is /text
  /goto?ADDRESS  302 to ADDRESS
  /object        200 application/json, a JSON object holding an address
  /error         500 text/plain, an address
  /controls      200 text/plain, terminal control sequences and a bare C1 byte
  /file          200 text/plain, a file: address
  /javascript    200 text/plain, a javascript: address
The address in the answers is https://127.0.0.1:PORT/reward/<path>, also from a plain
server: the game must never get that far with one.
"""
import http.server
import ssl
import sys

LOG = sys.argv[3]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type="text/plain", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        with open(LOG, "a") as log:
            log.write(self.path + "\n")
        address = "https://127.0.0.1:%d/reward%s" % (self.server.server_address[1], self.path)
        path, _, query = self.path.partition("?")
        parts = path.strip("/").split("/")
        if parts == ["goto"]:
            self.reply(302, b"", headers=[("Location", query)])
        elif parts == ["json"]:
            self.reply(200, ('"%s"' % address.replace("/", "\\/")).encode(), "application/json; charset=utf-8")
        elif parts == ["text"]:
            self.reply(200, (address + "\n").encode())
        elif parts[0] == "hop" and len(parts) == 2:
            left = int(parts[1])
            target = "/hop/%d" % (left - 1) if left > 1 else "/text"
            self.reply(302, b"", headers=[("Location", target)])
        elif parts == ["object"]:
            self.reply(200, ('{"address": "%s"}' % address).encode(), "application/json")
        elif parts == ["error"]:
            self.reply(500, address.encode())
        elif parts == ["controls"]:
            self.reply(200, b"\x1b]0;owned\x07\x1b[2J\x9b31m" + address.encode())
        elif parts == ["file"]:
            self.reply(200, b"file:///etc/passwd\n")
        elif parts == ["javascript"]:
            self.reply(200, b"javascript:alert(document.cookie)\n")
        else:
            self.reply(404, b"not here")


def main():
    port = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    server.daemon_threads = True
    if sys.argv[1] != "-":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[1], sys.argv[2])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


main()
