#!/usr/bin/env python3
"""Serves the page's folder on 127.0.0.1 as a static host should (docs/web.md):

- a file with a precompressed copy beside it (FILE.br, FILE.gz, made by stamp_site.py) is sent
  as that copy with Content-Encoding when the browser accepts it, with Vary: Accept-Encoding;
- every answer has Cache-Control: no-cache: the browser asks again each time, and an unchanged
  file comes back as 304 Not Modified (Last-Modified / If-Modified-Since);
- .wasm as application/wasm, .webmanifest as application/manifest+json.

usage: serve.py DIR [--port N] [--mount /PREFIX/=DIR ...]; --port 0 takes a free port. The
first line on standard output is the address."""
import argparse
import email.utils
import http.server
import os
import sys
import urllib.parse

kTypes = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
          ".wasm": "application/wasm", ".json": "application/json", ".webmanifest": "application/manifest+json",
          ".png": "image/png", ".ico": "image/x-icon", ".pack": "application/octet-stream"}
kEncodings = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.BaseHTTPRequestHandler):
    site = "."
    mounts = []  # (url prefix, folder)

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def resolve(self, url):
        """The file a URL path names, never outside its folder; None when there is none."""
        root, rel = self.site, url.lstrip("/")
        for prefix, folder in self.mounts:
            if url.startswith(prefix):
                root, rel = folder, url[len(prefix):]
        if rel == "" or rel.endswith("/"):
            rel += "index.html"
        path = os.path.realpath(os.path.join(root, rel))
        if not path.startswith(os.path.realpath(root) + os.sep) or not os.path.isfile(path):
            return None
        return path

    def answer(self, send_body):
        path = self.resolve(urllib.parse.unquote(urllib.parse.urlsplit(self.path).path))
        if path is None:
            self.send_error(404)
            return
        ext = os.path.splitext(path)[1]
        sent, encoding = path, None
        accepted = [a.split(";")[0].strip() for a in self.headers.get("Accept-Encoding", "").split(",")]
        for name, suffix in kEncodings:
            if name in accepted and os.path.isfile(path + suffix):
                sent, encoding = path + suffix, name
                break
        modified = int(os.stat(path).st_mtime)
        since = self.headers.get("If-Modified-Since")
        try:
            unchanged = since is not None and email.utils.parsedate_to_datetime(since).timestamp() >= modified
        except (TypeError, ValueError):
            unchanged = False
        self.send_response(304 if unchanged else 200)
        self.send_header("Content-Type", kTypes.get(ext, "application/octet-stream"))
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        self.send_header("Cache-Control", "no-cache")
        if os.path.isfile(path + ".gz") or os.path.isfile(path + ".br"):
            self.send_header("Vary", "Accept-Encoding")
        if unchanged:
            self.end_headers()
            return
        if encoding:
            self.send_header("Content-Encoding", encoding)
        size = os.path.getsize(sent)
        self.send_header("Content-Length", str(size))
        self.end_headers()
        if send_body:
            with open(sent, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def log_message(self, *args):
        if os.environ.get("GG_SERVE_LOG"):
            import time
            sys.stderr.write("%.2f %s\n" % (time.time() % 1000, args[0] % args[1:]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--mount", action="append", default=[], help="/PREFIX/=DIR")
    args = parser.parse_args()
    Handler.site = os.path.abspath(args.folder)
    for m in args.mount:
        prefix, _, folder = m.partition("=")
        Handler.mounts.append((prefix, os.path.abspath(folder)))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except (KeyboardInterrupt, BrokenPipeError):
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
