#!/usr/bin/env python3
"""Makes the home-screen icons from the page's 512 px picture of the game's sword: icon.png
(512 px), icon-192.png and icon-maskable.png (the picture shrunk into the middle, on the same
ground, where a launcher's mask of any shape leaves it whole). Each is cut to a palette of 256
colours chosen to cover the picture (the small purple grip keeps its colour; the glow shows soft
rings), a fifth of the bytes of the full-colour picture.

  icons.py DRAWN.png OUT_DIR"""
import sys

from PIL import Image

GROUND = (0x1f, 0x4e, 0x8c)
# A maskable icon's safe zone is the circle of 80 % of its side; the sword, drawn to 90 % of the
# side, fits inside it at 0.7 of its size.
MASKABLE_SCALE = 0.7


def save(picture, path):
    picture.quantize(256, method=Image.Quantize.MAXCOVERAGE).save(
        path, optimize=True)


def main():
    drawn, out = sys.argv[1], sys.argv[2]
    picture = Image.open(drawn).convert('RGB').resize((512, 512), Image.Resampling.LANCZOS)
    save(picture, f'{out}/icon.png')
    save(picture.resize((192, 192), Image.Resampling.LANCZOS), f'{out}/icon-192.png')
    side = round(512 * MASKABLE_SCALE)
    maskable = Image.new('RGB', (512, 512), GROUND)
    maskable.paste(picture.resize((side, side), Image.Resampling.LANCZOS),
                   ((512 - side) // 2, (512 - side) // 2))
    save(maskable, f'{out}/icon-maskable.png')


if __name__ == '__main__':
    main()
