#!/usr/bin/env python3
"""Serves the staged web build for development and tests: nothing is cached (every reload gets
the latest build), and a file's brotli or gzip copy (NAME.br, NAME.gz beside it) goes to browsers
that accept it, brotli first, as a real web server would send it.

  serve.py --dir build/web [--host 127.0.0.1] [--port 8080] [--quiet]

Port 0 picks a free port. The first line printed is the address."""
import argparse
import functools
import http.server
import os
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.json': 'application/json', '.webmanifest': 'application/manifest+json'}
    quiet = False

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split('?')[0].endswith('/'):
            path = os.path.join(path, 'index.html')
        accepted = {part.split(';')[0].strip()
                    for part in self.headers.get('Accept-Encoding', '').split(',')}
        for encoding, suffix in (('br', '.br'), ('gzip', '.gz')):
            if encoding in accepted and os.path.isfile(path) and os.path.isfile(path + suffix):
                with open(path + suffix, 'rb') as f:
                    data = f.read()
                self.send_response(200)
                self.send_header('Content-Type', self.guess_type(path))
                self.send_header('Content-Encoding', encoding)
                self.send_header('Content-Length', str(len(data)))
                self.send_header('Vary', 'Accept-Encoding')
                self.end_headers()
                return _Bytes(data)
        return super().send_head()

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


class _Bytes:
    """A file-like body for copyfile."""

    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        out, self.data = (self.data, b'') if size < 0 else (self.data[:size], self.data[size:])
        return out

    def close(self):
        pass


def addresses(host, port):
    if host not in ('0.0.0.0', '::'):
        return [f'http://{host}:{port}/']
    found = []
    try:
        # The address this machine would use to reach the local network (no packet is sent).
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(('10.255.255.255', 1))
            found.append(s.getsockname()[0])
    except OSError:
        pass
    return [f'http://{a}:{port}/' for a in found] + [f'http://127.0.0.1:{port}/']


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--dir', required=True)
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--quiet', action='store_true')
    args = parser.parse_args()
    Handler.quiet = args.quiet
    handler = functools.partial(Handler, directory=args.dir)
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as e:
        sys.exit(f'serve.py: cannot listen on {args.host}:{args.port}: {e.strerror}')
    port = server.server_address[1]
    print(' '.join(addresses(args.host, port)), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
