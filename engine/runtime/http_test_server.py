"""HTTPS server for the HTTP client's tests, on 127.0.0.1 with the certificate it is given.

Usage: http_test_server.py CERT KEY. Prints the chosen port on one line, then serves:
  /text              200, text/plain, "hello, tower"
  /redirect/N        302 to /redirect/N-1; /redirect/0 answers 200 "arrived"
  /missing           404
  /bytes/N           200 with N bytes; /bytes/N?nolength sends them without a length

Or: http_test_server.py --run [--windows-paths] PROGRAM [ARGUMENTS...] makes a certificate
for 127.0.0.1, serves as above and runs the program (the Windows test program under wine)
with ORVANTA_HTTP_TEST_BASE set to the server's https://localhost:PORT and
ORVANTA_HTTP_TEST_CA to the certificate (as a Windows path with --windows-paths); exits
with the program's exit code.
"""
import http.server
import os
import shutil
import ssl
import subprocess
import sys
import tempfile
import threading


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


def serve(cert, key):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.socket = context.wrap_socket(server.socket, server_side=True)
    return server


def run(arguments):
    windows_paths = arguments[:1] == ["--windows-paths"]
    if windows_paths:
        arguments = arguments[1:]
    folder = tempfile.mkdtemp(prefix="orvanta_http_")
    try:
        cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                        "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"], check=True, capture_output=True)
        server = serve(cert, key)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        env = dict(os.environ)
        # Schannel matches the host against the certificate's DNS names only, never its IP.
        env["ORVANTA_HTTP_TEST_BASE"] = "https://localhost:%d" % server.server_address[1]
        # wine shows the Linux root as drive Z:.
        env["ORVANTA_HTTP_TEST_CA"] = "Z:" + cert.replace("/", "\\") if windows_paths else cert
        return subprocess.run(arguments, env=env).returncode
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    if sys.argv[1] == "--run":
        sys.exit(run(sys.argv[2:]))
    server = serve(sys.argv[1], sys.argv[2])
    print(server.server_address[1], flush=True)
    server.serve_forever()


main()
