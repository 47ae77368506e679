#!/usr/bin/env python3
"""Writes the standard button glyphs ok.xpm and cancel.xpm (run from this folder).

Each glyph is two 18 x 18 images side by side in 16 colours at most: the picture for an enabled button and
the embossed grey picture for a disabled one, on a transparent background. The pictures are drawn here as
thick strokes so that their shapes can be changed in one place.
"""

SIZE = 18


def stroke(points, width):
    """The pixels within width/2 of the polyline through points."""
    pixels = set()
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        steps = max(abs(x1 - x0), abs(y1 - y0)) * 4
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            for px in range(SIZE):
                for py in range(SIZE):
                    if (px - x) ** 2 + (py - y) ** 2 <= (width / 2) ** 2:
                        pixels.add((px, py))
    return pixels


def picture(shape, body, edge):
    """An enabled image: the shape in body colour, its lower right rim in edge colour."""
    image = [['.'] * SIZE for _ in range(SIZE)]
    for x, y in shape:
        image[y][x] = body
    for x, y in shape:
        if (x + 1, y) not in shape or (x, y + 1) not in shape:
            image[y][x] = edge
    return image


def disabled(shape):
    """The disabled image: the shape in button shadow grey over a white copy one pixel down and right."""
    image = [['.'] * SIZE for _ in range(SIZE)]
    for x, y in shape:
        if x + 1 < SIZE and y + 1 < SIZE:
            image[y + 1][x + 1] = 'w'
    for x, y in shape:
        image[y][x] = 'g'
    return image


def write(name, colours, enabled, grey):
    rows = [''.join(a) + ''.join(b) for a, b in zip(enabled, grey)]
    lines = ['/* XPM */', f'static const char* const {name}_xpm[] = {{',
             f'"{SIZE * 2} {SIZE} {len(colours)} 1",']
    lines += [f'"{key} c {value}",' for key, value in colours]
    lines += [f'"{row}",' for row in rows[:-1]] + [f'"{rows[-1]}"', '};']
    with open(f'{name}.xpm', 'w') as f:
        f.write('\n'.join(lines) + '\n')


base = [('.', 'None'), ('w', '#FFFFFF'), ('g', '#808080')]

check = stroke([(3, 9), (7, 13), (14, 4)], 3.2)
write('ok', base + [('G', '#00FF00'), ('d', '#008000')], picture(check, 'G', 'd'), disabled(check))

cross = stroke([(4, 4), (13, 13)], 3.0) | stroke([(13, 4), (4, 13)], 3.0)
write('cancel', base + [('R', '#FF0000'), ('m', '#800000')], picture(cross, 'R', 'm'), disabled(cross))
