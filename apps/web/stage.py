#!/usr/bin/env python3
"""Stages the web build: the page, sabre.js and sabre.wasm, the assets packed into one JSON file
(path -> text, which the game reads in place of files: the build has no file system), the first
parts of the renderer's two fonts in sabre-fonts.bin and their second parts in
sabre-fonts-more.bin (each font: a 32-bit little-endian length, then the bytes), the manifest, the
service worker that keeps one build's files for repeat and offline visits (sw.js, with the
build's file list and their hashes), and gzip -9 and brotli copies (NAME.gz, NAME.br) that the
development server sends to browsers that accept them. The page learns
which languages draw letters that only the second parts have.

Given a profile of the code (profile.js: which functions run up to the first frame and through
the menu's first seconds), the code is split in two with Binaryen's wasm-split: sabre.wasm keeps
what the profile saw run, sabre-2.wasm has the rest, which the page fetches after the first
frame. A profile of other code (an older build) is left unused: the code is staged in one part.

Prints what the page downloads, raw and compressed, and what comes before the first frame."""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

COMPRESSED = ('.html', '.js', '.wasm', '.json', '.webmanifest', '.bin')
# What the service worker keeps besides the page, by versioned address; the icons are drawn
# from the staged page afterwards (scripts/web), so they are kept when there.
VERSIONED = ('sabre.js', 'sabre.wasm', 'sabre-2.wasm', 'sabre-assets.json', 'sabre-fonts.bin',
             'sabre-fonts-more.bin', 'manifest.webmanifest')
# What the page needs before its first frame.
FIRST_FRAME = ('index.html', 'sabre.js', 'sabre.wasm', 'sabre-assets.json', 'sabre-fonts.bin')
# The wasm features the build compiles for (scripts/web).
FEATURES = ['--enable-mutable-globals', '--enable-nontrapping-float-to-int', '--enable-bulk-memory', '--enable-sign-ext']
ICONS = ('icon.png', 'icon-192.png', 'icon-maskable.png')


def brotli(data):
    """Brotli at its best (quality 11, the largest window), or None without Debian's brotli."""
    if not shutil.which('brotli'):
        return None
    return subprocess.run(['brotli', '-q', '11', '-w', '24', '-c'], input=data,
                          stdout=subprocess.PIPE, check=True).stdout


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


def code_points(ttf):
    """The code points of a font's Unicode BMP character map (format 4)."""
    count = struct.unpack_from('>H', ttf, 4)[0]
    tables = {ttf[12 + 16 * i:16 + 16 * i]: struct.unpack_from('>I', ttf, 20 + 16 * i)[0]
              for i in range(count)}
    cmap = tables[b'cmap']
    out = set()
    for i in range(struct.unpack_from('>H', ttf, cmap + 2)[0]):
        platform, encoding, offset = struct.unpack_from('>HHI', ttf, cmap + 4 + 8 * i)
        at = cmap + offset
        if (platform, encoding) not in ((3, 1), (0, 3)) or struct.unpack_from('>H', ttf, at)[0] != 4:
            continue
        segments = struct.unpack_from('>H', ttf, at + 6)[0] // 2
        ends = struct.unpack_from(f'>{segments}H', ttf, at + 14)
        starts = struct.unpack_from(f'>{segments}H', ttf, at + 16 + 2 * segments)
        deltas = struct.unpack_from(f'>{segments}H', ttf, at + 16 + 4 * segments)
        offsets_at = at + 16 + 6 * segments
        offsets = struct.unpack_from(f'>{segments}H', ttf, offsets_at)
        for k in range(segments):
            for c in range(starts[k], min(ends[k], 0xFFFE) + 1):
                if offsets[k] == 0:
                    glyph = (c + deltas[k]) & 0xFFFF
                else:
                    where = offsets_at + 2 * k + offsets[k] + 2 * (c - starts[k])
                    glyph = struct.unpack_from('>H', ttf, where)[0]
                    glyph = (glyph + deltas[k]) & 0xFFFF if glyph else 0
                if glyph:
                    out.add(c)
    return out


def languages_needing_more(translations, first):
    """The language codes of the translation table whose texts draw a letter that the fonts' first
    parts lack."""
    # Split as the game splits it: lines, then cells at every comma.
    rows = [line.split(',') for line in translations.split('\n')]
    needing = []
    for column, code in enumerate(rows[0][1:], 1):
        text = ''.join(row[column] for row in rows[1:] if column < len(row))
        if any(ord(c) >= 0x20 and ord(c) not in first for c in text):
            needing.append(code.strip().strip('"').lower())
    return needing


def split_code(wasm, profile):
    """The code's two parts as the profile divides them, or None when the profile is of other
    code or wasm-split fails."""
    with tempfile.TemporaryDirectory() as work:
        first, rest = os.path.join(work, 'first.wasm'), os.path.join(work, 'rest.wasm')
        done = subprocess.run(['wasm-split', '--split', *FEATURES, f'--profile={profile}',
                               '-o1', first, '-o2', rest, wasm],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            why = (done.stderr.strip().splitlines() or ['wasm-split failed'])[-1]
            print(f'stage.py: the code stays in one part ({why})', file=sys.stderr)
            return None
        with open(first, 'rb') as f, open(rest, 'rb') as g:
            return f.read(), g.read()


def minify_page(page, esbuild):
    """The page with its comments gone and its own scripts and style minified by esbuild (the
    npm dev dependency), or as it is without esbuild."""
    if not os.path.exists(esbuild):
        print('stage.py: no esbuild (scripts/setup installs it): the page is not minified',
              file=sys.stderr)
        return page

    def squeeze(loader, text):
        done = subprocess.run([esbuild, f'--loader={loader}', '--minify', '--target=es2017',
                               '--log-level=error'], input=text, stdout=subprocess.PIPE,
                              text=True, check=True)
        return done.stdout.strip()

    page = re.sub(r'<!--.*?-->\n?', '', page, flags=re.S)
    page = re.sub(r'(<script>)(.*?)(</script>)',
                  lambda m: m.group(1) + squeeze('js', m.group(2)) + m.group(3), page, flags=re.S)
    return re.sub(r'(<style>)(.*?)(</style>)',
                  lambda m: m.group(1) + squeeze('css', m.group(2)) + m.group(3), page, flags=re.S)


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
    parser.add_argument('--fonts-more', nargs=2, required=True, metavar=('REGULAR', 'BOLD'))
    parser.add_argument('--profile', help='which functions run first (profile.js); '
                        'the code is split in two when it is of this code')
    parser.add_argument('--out', required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    outputs = {}
    for name in ('sabre.js', 'sabre.wasm'):
        with open(os.path.join(args.code, name), 'rb') as f:
            outputs[name] = f.read()
    parts = None
    if args.profile and os.path.exists(args.profile):
        parts = split_code(os.path.join(args.code, 'sabre.wasm'), args.profile)
    if parts:
        outputs['sabre.wasm'], outputs['sabre-2.wasm'] = parts
    else:
        for suffix in ('', '.gz', '.br'):
            stale = os.path.join(args.out, 'sabre-2.wasm' + suffix)
            if os.path.exists(stale):
                os.remove(stale)
    outputs['sabre-assets.json'] = pack_assets(args.assets)
    first = None
    for name, paths in (('sabre-fonts.bin', args.fonts), ('sabre-fonts-more.bin', args.fonts_more)):
        fonts = b''
        for font in paths:
            with open(font, 'rb') as f:
                data = f.read()
            fonts += struct.pack('<I', len(data)) + data
            if name == 'sabre-fonts.bin':
                points = code_points(data)
                first = points if first is None else first & points
        outputs[name] = fonts
    with open(os.path.join(args.assets, 'translations.csv'), encoding='utf-8') as f:
        more_languages = languages_needing_more(f.read(), first)
    with open(os.path.join(args.page, 'manifest.webmanifest'), 'rb') as f:
        outputs['manifest.webmanifest'] = f.read()

    # A new build gets new addresses, so no browser or proxy mixes old and new files.
    version = hashlib.sha256(b''.join(outputs[n] for n in sorted(outputs))).hexdigest()[:12]
    with open(os.path.join(args.page, 'index.html'), encoding='utf-8') as f:
        page = f.read()
    for key, value in {'VERSION': version, 'WASM_BYTES': len(outputs['sabre.wasm']),
                       'ASSETS_BYTES': len(outputs['sabre-assets.json']),
                       'FONTS_BYTES': len(outputs['sabre-fonts.bin']),
                       'FONTS_MORE_BYTES': len(outputs['sabre-fonts-more.bin']),
                       'FONTS_MORE_LANGUAGES': json.dumps(more_languages),
                       'SPLIT': json.dumps(parts is not None)}.items():
        page = page.replace('{{' + key + '}}', str(value))
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    outputs['index.html'] = minify_page(page, os.path.join(root, 'node_modules/.bin/esbuild')).encode()
    outputs['manifest.webmanifest'] = outputs['manifest.webmanifest'].replace(
        b'{{VERSION}}', version.encode())

    files = {'./': hashlib.sha256(outputs['index.html']).hexdigest()}
    for name in (n for n in VERSIONED if n in outputs):
        files[f'{name}?v={version}'] = hashlib.sha256(outputs[name]).hexdigest()
    with open(os.path.join(args.page, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    for key, value in {'VERSION': version, 'FILES': json.dumps(files, indent=1),
                       'OPTIONAL_FILES': json.dumps([f'{n}?v={version}' for n in ICONS])}.items():
        worker = worker.replace('{{' + key + '}}', value)
    outputs['sw.js'] = worker.encode()

    total_raw = total_gz = total_br = code_gz = code_br = first_br = 0
    print(f'{"file":<24}{"bytes":>10}{"gzip -9":>10}{"brotli":>10}')
    for name in sorted(outputs):
        data = outputs[name]
        path = os.path.join(args.out, name)
        write_if_changed(path, data)
        packed = gzip.compress(data, 9, mtime=0)
        # Only rewritten when the file changed: brotli at quality 11 takes a second or two.
        squeezed = None
        if name.endswith(COMPRESSED):
            write_if_changed(path + '.gz', packed)
            if os.path.exists(path + '.br') and os.path.getmtime(path + '.br') >= os.path.getmtime(path):
                with open(path + '.br', 'rb') as f:
                    squeezed = f.read()
            else:
                squeezed = brotli(data)
                if squeezed is not None:
                    write_if_changed(path + '.br', squeezed)
        br = len(squeezed) if squeezed is not None else len(packed)
        total_raw += len(data)
        total_gz += len(packed)
        total_br += br
        if name in ('sabre.js', 'sabre.wasm', 'sabre-2.wasm'):
            code_gz += len(packed)
            code_br += br
        if name in FIRST_FRAME:
            first_br += br
        print(f'{name:<24}{len(data):>10}{len(packed):>10}{br:>10}')
    for icon in ICONS:
        path = os.path.join(args.out, icon)
        if os.path.exists(path):
            size = os.path.getsize(path)
            total_raw += size
            total_gz += size
            total_br += size
            print(f'{icon:<24}{size:>10}{size:>10}{size:>10}')
    print(f'{"all":<24}{total_raw:>10}{total_gz:>10}{total_br:>10}   code (js + wasm) '
          f'{code_gz} gzip, {code_br} brotli')
    print(f'before the first frame: {first_br} brotli'
          f'{" (the code in two parts)" if parts else " (the code in one part)"}')
    if not shutil.which('brotli'):
        print('stage.py: no brotli program (Debian\'s brotli): no .br copies', file=sys.stderr)


if __name__ == '__main__':
    main()
