#!/usr/bin/env python3
"""A web server for the end-to-end tests, on 127.0.0.1 only.

Serves GET /NAME (any name) with the bytes FileBytes(NAME) gives, records each request as a line
"path<TAB>Referer<TAB>User-Agent" in the log file, and writes its port to the port file once it
listens. Ends on SIGTERM, or when its parent (the test) is gone.
"""
import http.server
import os
import sys
import threading
import time


def file_bytes(name):
    # Different for every name and long enough to come in several pieces.
    return ("%s\n" % name).encode() * 2000


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        with self.server.lock:
            with open(self.server.log_path, "a") as log:
                log.write("%s\t%s\t%s\n" % (path, self.headers.get("Referer", ""),
                                            self.headers.get("User-Agent", "")))
        if path.endswith("/missing"):
            self.send_error(404)
            return
        body = file_bytes(path.rsplit("/", 1)[-1])
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    port_file, log_path = sys.argv[1], sys.argv[2]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.lock = threading.Lock()
    server.log_path = log_path
    open(log_path, "w").close()
    parent = os.getppid()

    def watch_parent():
        while os.getppid() == parent:
            time.sleep(0.5)
        os._exit(0)

    threading.Thread(target=watch_parent, daemon=True).start()
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
