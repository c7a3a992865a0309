"""HTTPS server for the HTTP client's tests, on 127.0.0.1 with the certificate it is given.

Usage: http_test_server.py CERT KEY. Prints the chosen port on one line, then serves:
  /text              200, text/plain, "hello, tower"
  /redirect/N        302 to /redirect/N-1; /redirect/0 answers 200 "arrived"
  /missing           404
  /bytes/N           200 with N bytes; /bytes/N?nolength sends them without a length
"""
import http.server
import ssl
import sys


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type="text/plain; charset=utf-8", length=True, headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path, _, query = self.path.partition("?")
        parts = path.strip("/").split("/")
        if parts == ["text"]:
            self.reply(200, b"hello, tower")
        elif parts[0] == "redirect" and len(parts) == 2:
            left = int(parts[1])
            if left == 0:
                self.reply(200, b"arrived")
            else:
                self.reply(302, b"", headers=[("Location", "/redirect/%d" % (left - 1))])
        elif parts[0] == "bytes" and len(parts) == 2:
            self.close_connection = True
            self.reply(200, b"x" * int(parts[1]), "application/octet-stream", length=(query != "nolength"))
        else:
            self.reply(404, b"not here")


def main():
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


main()
