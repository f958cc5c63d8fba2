#!/usr/bin/env python3
"""Serves the built page on this machine only (127.0.0.1), for ./play.sh --web and the tests.

  serve.py SITE_DIR [--port N] [--fallback-port] [--port-file FILE]

With --port 0 (the default) the system picks a free port; with --fallback-port it does so when
port N is taken. The address is printed once the server listens, and written to --port-file
when given.

As any static host may: a file with a precompressed copy beside it (X.br, X.gz, written by the
build) is sent as that copy to a browser that accepts its encoding; a file whose name holds its
hash (flightline.0123456789abcdef.wasm) may be kept for a year, everything else is asked for
again each time; a request whose If-Modified-Since is not older than the file gets 304, the
copies as the files themselves.
"""
import argparse
import email.utils
import functools
import http.server
import os
import re
import sys

HASHED = re.compile(r"\.[0-9a-f]{16}\.[a-z]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header allows (a q of 0 refuses one)."""
    allowed = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            allowed.add(name.strip().lower())
    return allowed


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        self.cache = "public, max-age=31536000, immutable" if HASHED.search(path) else "no-cache"
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in allowed and os.path.isfile(path + suffix) and os.path.isfile(path):
                return self.send_encoded(path, path + suffix, name)
        self.encoded = False
        return super().send_head()

    def unchanged(self, path):
        """The browser's copy, as old as the file or newer, is still good."""
        since = self.headers.get("If-Modified-Since")
        if not since or self.headers.get("If-None-Match"):
            return False
        try:
            when = email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return int(os.stat(path).st_mtime) <= when

    def send_encoded(self, path, copy, encoding):
        if self.unchanged(path):
            self.encoded = True
            self.send_response(304)
            self.send_header("Last-Modified", self.date_time_string(int(os.stat(path).st_mtime)))
            self.end_headers()
            return None
        try:
            f = open(copy, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.encoded = True
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(int(os.stat(path).st_mtime)))
        self.end_headers()
        return f

    def end_headers(self):
        # Hashed names never change; the rest is asked again, so a rebuilt page is what the
        # next load gets. Either may come compressed, so caches keep the encodings apart.
        self.send_header("Cache-Control", getattr(self, "cache", "no-cache"))
        self.send_header("Vary", "Accept-Encoding")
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
