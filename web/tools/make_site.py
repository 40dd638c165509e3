#!/usr/bin/env python3
"""Lays out the browser build's site: the page (web/page/), the program (crayonbox.js and .wasm
from the build folder), the content, an index of the content's files (path -> size, so the app
can look at a file without fetching it) and gzip copies of the larger files for servers that
send them compressed. The service worker is stamped with a name of this build, so that a new
build starts a new cache. Only files that changed are copied again.

make_site.py --source REPO --build BUILD_DIR --out SITE_DIR
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import sys

COMPRESSED = ('.wasm', '.js', '.json')


def copy_if_changed(src, dst):
    try:
        s, d = os.stat(src), os.stat(dst)
        if s.st_size == d.st_size and int(s.st_mtime) == int(d.st_mtime):
            return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copy2(src, dst)
    return True


def write_if_changed(path, data):
    try:
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path, 'wb') as f:
        f.write(data)


def files_under(root):
    for folder, dirs, names in os.walk(root):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            yield os.path.relpath(path, root).replace(os.sep, '/'), path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--source', required=True)
    parser.add_argument('--build', required=True)
    parser.add_argument('--out', required=True)
    args = parser.parse_args()
    out = args.out
    os.makedirs(out, exist_ok=True)
    digest = hashlib.sha256()

    # The content, and its index.
    content = os.path.join(args.source, 'content')
    index = {}
    for relative, path in files_under(content):
        if relative.startswith('.') or '/.' in relative:
            continue
        copy_if_changed(path, os.path.join(out, 'content', relative))
        size = os.path.getsize(path)
        index[relative] = size
        digest.update(f'{relative}:{size}:{int(os.path.getmtime(path))}\n'.encode())
    kept = set(index)
    for relative, path in list(files_under(os.path.join(out, 'content'))):
        if relative not in kept:
            os.remove(path)
    write_if_changed(os.path.join(out, 'content-index.json'),
                     json.dumps({'files': index}, sort_keys=True, separators=(',', ':')).encode())

    # The program and the page.
    for name in ('crayonbox.js', 'crayonbox.wasm'):
        src = os.path.join(args.build, name)
        if not os.path.exists(src):
            sys.exit(f'make_site.py: {src} is missing (build the "web" preset first)')
        copy_if_changed(src, os.path.join(out, name))
    page = os.path.join(args.source, 'web', 'page')
    for relative, path in files_under(page):
        if relative == 'sw.js':
            continue
        copy_if_changed(path, os.path.join(out, relative))
    for relative, path in files_under(out):
        if relative.startswith('content/') or relative.endswith('.gz') or relative == 'sw.js':
            continue
        with open(path, 'rb') as f:
            data = f.read()
        digest.update(relative.encode() + b'\0' + hashlib.sha256(data).digest())
        if relative.endswith(COMPRESSED):
            write_if_changed(path + '.gz', gzip.compress(data, 9, mtime=0))

    with open(os.path.join(page, 'sw.js'), 'rb') as f:
        worker = f.read().replace(b'@BUILD@', digest.hexdigest()[:16].encode())
    write_if_changed(os.path.join(out, 'sw.js'), worker)


if __name__ == '__main__':
    main()
