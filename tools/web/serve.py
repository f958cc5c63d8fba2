#!/usr/bin/env python3
"""Serves the built page on this machine only (127.0.0.1), for ./play.sh --web and the tests.

  serve.py SITE_DIR [--port N] [--fallback-port] [--port-file FILE]

With --port 0 (the default) the system picks a free port; with --fallback-port it does so when
port N is taken. The address is printed once the server listens, and written to --port-file
when given.
"""
import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # Always asked again, so a rebuilt page is what the next load gets.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--fallback-port", action="store_true")
    parser.add_argument("--port-file")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve.py: {args.site} holds no built page (index.html)")
    handler = functools.partial(Handler, directory=args.site)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as e:
        if not args.fallback_port:
            sys.exit(f"serve.py: cannot listen on 127.0.0.1:{args.port}: {e.strerror}")
        print(f"serve.py: port {args.port} is taken ({e.strerror}); using a free one", flush=True)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    address = f"http://127.0.0.1:{server.server_address[1]}/"
    if args.port_file:
        with open(args.port_file, "w") as f:
            f.write(address + "\n")
    print(f"Flightline is served at {address}  (Ctrl+C stops it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
