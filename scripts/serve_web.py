#!/usr/bin/env python3
"""Serves the web page (build/web/) over HTTP: scripts/web --serve uses it, and so does the browser test.

    serve_web.py FOLDER [--host ADDRESS] [--port PORT]

--host 0.0.0.0 serves every address of this machine, so a phone on the same network can open the page.
"""
import argparse
import functools
import http.server
import socket
import subprocess


class PageHandler(http.server.SimpleHTTPRequestHandler):
    """Files with the types a browser needs for the page, never cached (a rebuilt page loads at once)."""

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass


def make_server(folder, host, port):
    """A threaded server for `folder` on host:port (port 0: any free port); not started yet."""
    handler = functools.partial(PageHandler, directory=folder)
    return http.server.ThreadingHTTPServer((host, port), handler)


def network_addresses():
    """This machine's addresses as `hostname -I` lists them (empty when it cannot)."""
    try:
        listed = subprocess.run(["hostname", "-I"], capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return []
    return [address for address in listed.split() if ":" not in address]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    server = make_server(args.folder, args.host, args.port)
    port = server.server_address[1]
    addresses = network_addresses() if args.host == "0.0.0.0" else [args.host]
    print("Serving %s; open it on a phone on the same network at:" % args.folder)
    for address in addresses or [socket.gethostname()]:
        print("  http://%s:%d/" % (address, port))
    print("Ctrl-C stops.")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
