#!/usr/bin/env python3
"""Stages the web build: the page, sabre.js and sabre.wasm, the assets packed into one JSON file
(path -> text, which the game reads in place of files: the build has no file system), the
renderer's two fonts in sabre-fonts.bin (each: a 32-bit little-endian length, then the bytes), the
manifest, and gzip -9 copies that the development server sends to browsers that accept them.
Prints what the page downloads, raw and compressed."""
import argparse
import gzip
import hashlib
import json
import os
import struct
import sys

COMPRESSED = ('.html', '.js', '.wasm', '.json', '.webmanifest', '.bin')


def pack_assets(folder):
    files = {}
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(root, name)
            rel = os.path.relpath(path, folder).replace(os.sep, '/')
            with open(path, 'rb') as f:
                data = f.read()
            try:
                files['/assets/' + rel] = data.decode('utf-8')
            except UnicodeDecodeError:
                sys.exit(f'stage.py: {path} is not UTF-8 text; the web build packs text assets only')
    return json.dumps(files, ensure_ascii=False, separators=(',', ':'), sort_keys=True).encode()


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--code', required=True, help='folder with sabre.js and sabre.wasm')
    parser.add_argument('--page', required=True, help='folder with index.html and the manifest')
    parser.add_argument('--assets', required=True)
    parser.add_argument('--fonts', nargs=2, required=True, metavar=('REGULAR', 'BOLD'))
    parser.add_argument('--out', required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    outputs = {}
    for name in ('sabre.js', 'sabre.wasm'):
        with open(os.path.join(args.code, name), 'rb') as f:
            outputs[name] = f.read()
    outputs['sabre-assets.json'] = pack_assets(args.assets)
    fonts = b''
    for font in args.fonts:
        with open(font, 'rb') as f:
            data = f.read()
        fonts += struct.pack('<I', len(data)) + data
    outputs['sabre-fonts.bin'] = fonts
    with open(os.path.join(args.page, 'manifest.webmanifest'), 'rb') as f:
        outputs['manifest.webmanifest'] = f.read()

    # A new build gets new addresses, so no browser or proxy mixes old and new files.
    version = hashlib.sha256(b''.join(outputs[n] for n in sorted(outputs))).hexdigest()[:12]
    with open(os.path.join(args.page, 'index.html'), encoding='utf-8') as f:
        page = f.read()
    for key, value in {'VERSION': version, 'WASM_BYTES': len(outputs['sabre.wasm']),
                       'ASSETS_BYTES': len(outputs['sabre-assets.json']),
                       'FONTS_BYTES': len(outputs['sabre-fonts.bin'])}.items():
        page = page.replace('{{' + key + '}}', str(value))
    outputs['index.html'] = page.encode()

    total_raw = total_gz = code_gz = 0
    print(f'{"file":<24}{"bytes":>10}{"gzip -9":>10}')
    for name in sorted(outputs):
        data = outputs[name]
        path = os.path.join(args.out, name)
        write_if_changed(path, data)
        packed = gzip.compress(data, 9, mtime=0)
        if name.endswith(COMPRESSED):
            write_if_changed(path + '.gz', packed)
        total_raw += len(data)
        total_gz += len(packed)
        if name in ('sabre.js', 'sabre.wasm'):
            code_gz += len(packed)
        print(f'{name:<24}{len(data):>10}{len(packed):>10}')
    icon = os.path.join(args.out, 'icon.png')
    if os.path.exists(icon):
        size = os.path.getsize(icon)
        total_raw += size
        total_gz += size
        print(f'{"icon.png":<24}{size:>10}{size:>10}')
    print(f'{"all":<24}{total_raw:>10}{total_gz:>10}   code (js + wasm) {code_gz} gzip')


if __name__ == '__main__':
    main()
