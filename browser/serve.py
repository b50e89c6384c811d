#!/usr/bin/env python3
"""Serves the web build on localhost. The page needs no special headers (any static host will do); this
server adds what makes it quicker: each file's brotli or gzip copy (made by browser/build.sh) when the
browser accepts it, with the matching Content-Encoding, and revalidation so a new build is seen at once."""
import argparse
import email.utils
import errno
import functools
import http.server
import os
import sys

# Precompressed copies, best first: the extension beside the file and its Content-Encoding.
ENCODINGS = ((".br", "br"), (".gz", "gzip"))


def accepted_encodings(header):
    accepted = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if params.strip().replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
            continue
        accepted.add(name.strip().lower())
    return accepted


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json"}

    def send_head(self):
        path = self.translate_path(self.path)
        self.encoding = None
        if os.path.isfile(path):
            accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
            for suffix, name in ENCODINGS:
                if name in accepted and os.path.isfile(path + suffix):
                    return self.send_encoded(path, path + suffix, name)
        return super().send_head()

    def send_encoded(self, path, encoded, name):
        try:
            f = open(encoded, "rb")
        except OSError:
            return super().send_head()
        stat = os.fstat(f.fileno())
        # A cached copy that is still current is confirmed, not sent again (the offline cache's install
        # revalidates what the page has just downloaded).
        since = self.headers.get("If-Modified-Since")
        if since and "If-None-Match" not in self.headers:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    f.close()
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", name)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return f

    def end_headers(self):
        # Caches may keep a copy but must ask whether it is still the current build.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("directory")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free port")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.directory)
    try:
        # Loopback only: the page is for this machine's browser.
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            print(f"serve.py: port {args.port} is in use (another ./web?): stop that server, or pick another "
                  f"port with --port N (--port 0 picks a free one)", file=sys.stderr)
            return 1
        raise
    server.verbose = args.verbose
    print(f"http://127.0.0.1:{server.server_address[1]}/airtime.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
