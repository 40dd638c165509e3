#!/usr/bin/env python3
"""A small static server for the browser build's site, on 127.0.0.1 only. It sends the gzip
copy of a file (make_site.py writes them) to a browser that takes gzip, the types browsers
insist on (.wasm, .webmanifest), and asks browsers to check with it before reusing a file, so a
new build is seen at once. Prints "serving http://127.0.0.1:PORT/" when ready.

serve.py --root SITE_DIR [--port N]   (port 0: any free one)
"""
import argparse
import http.server
import os
import sys

TYPES = {'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.js': 'text/javascript',
         '.json': 'application/json', '.png': 'image/png', '.wav': 'audio/wav', '.ogg': 'audio/ogg',
         '.txt': 'text/plain; charset=utf-8', '.html': 'text/html; charset=utf-8', '.otf': 'font/otf',
         '.ttf': 'font/ttf'}


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1].lower(), 'application/octet-stream')

    def send_header(self, keyword, value):
        if keyword.lower() == 'content-length':
            self.body_bytes = int(value)
        super().send_header(keyword, value)

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_request(self, code='-', size='-'):
        # With CRAYONBOX_SERVE_LOG=1, one line a response: what, its status and its body's bytes
        # as sent (the benchmarks add them up).
        if os.environ.get('CRAYONBOX_SERVE_LOG'):
            sys.stderr.write(f'serve: {self.command} {self.path} {code} {getattr(self, "body_bytes", 0)}\n')
            sys.stderr.flush()
        self.body_bytes = 0

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split('?')[0].endswith('/'):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, 'index.html')
        compressed = path + '.gz'
        if 'gzip' not in self.headers.get('Accept-Encoding', '') or not os.path.isfile(compressed):
            return super().send_head()
        try:
            f = open(compressed, 'rb')
        except OSError:
            return super().send_head()
        stat = os.fstat(f.fileno())
        if self.headers.get('If-Modified-Since') == self.date_time_string(int(stat.st_mtime)):
            f.close()
            self.send_response(304)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(stat.st_size))
        self.send_header('Last-Modified', self.date_time_string(int(stat.st_mtime)))
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return f

    def log_message(self, format, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that closes a connection it no longer needs is no error of ours.
        if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', required=True)
    parser.add_argument('--port', type=int, default=8080)
    args = parser.parse_args()
    handler = lambda *a, **k: Handler(*a, directory=args.root, **k)
    server = Server(('127.0.0.1', args.port), handler)
    print(f'serving http://127.0.0.1:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
