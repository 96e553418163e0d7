#!/usr/bin/env python3
"""Draws the interface-panel designer's 80 x 80 control pictures and its waste bin as XPM
files under resources/ifpanel/. Run again after changing a drawing; the output is the same
on every run. Colours are hex codes only (colour names decode differently per toolkit).

Colour keys of the designer: pure red (#FF0000) takes the control's state colour, pure blue
(#0000FF) its back colour, pure lime (#00FF00) a fixed light blue-grey."""
import math
import os

SIZE = 80
COLOURS = [  # the 16 standard colours, one character each
    ("k", "#000000"), ("m", "#800000"), ("g", "#008000"), ("o", "#808000"),
    ("n", "#000080"), ("p", "#800080"), ("t", "#008080"), ("a", "#808080"),
    ("s", "#C0C0C0"), ("r", "#FF0000"), ("l", "#00FF00"), ("y", "#FFFF00"),
    ("b", "#0000FF"), ("f", "#FF00FF"), ("q", "#00FFFF"), ("w", "#FFFFFF"),
]
QUESTION_COLOURS = [(" ", "None"), ("b", "#0000FF"), ("l", "#00FF00"), ("r", "#FF0000")]


def canvas(fill):
    return [[fill] * SIZE for _ in range(SIZE)]


def rect(c, x0, y0, x1, y1, ch):
    for y in range(max(y0, 0), min(y1, SIZE)):
        for x in range(max(x0, 0), min(x1, SIZE)):
            c[y][x] = ch


def disc(c, cx, cy, r, ch):
    for y in range(SIZE):
        for x in range(SIZE):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                c[y][x] = ch


def ring(c, cx, cy, r_out, r_in, ch):
    for y in range(SIZE):
        for x in range(SIZE):
            d = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
            if r_in * r_in <= d <= r_out * r_out:
                c[y][x] = ch


def bar(c, x0, y0, angle_deg, length, width, ch):
    """A straight bar from (x0, y0) in the direction angle_deg (0 = right, 90 = up)."""
    a = math.radians(angle_deg)
    dx, dy = math.cos(a), -math.sin(a)
    for y in range(SIZE):
        for x in range(SIZE):
            px, py = x + 0.5 - x0, y + 0.5 - y0
            along = px * dx + py * dy
            across = abs(-px * dy + py * dx)
            if 0 <= along <= length and across <= width / 2:
                c[y][x] = ch


def frame(c, ch, width=1):
    rect(c, 0, 0, SIZE, width, ch)
    rect(c, 0, SIZE - width, SIZE, SIZE, ch)
    rect(c, 0, 0, width, SIZE, ch)
    rect(c, SIZE - width, 0, SIZE, SIZE, ch)


def raised(c, pressed=False):
    """Raised edge: white upper and left, silver and black lower and right; pressed swaps."""
    light, dark = ("w", "k") if not pressed else ("k", "w")
    mid_light = "w" if not pressed else "s"
    rect(c, 0, 0, SIZE, 3, light)
    rect(c, 0, 0, 3, SIZE, light)
    rect(c, 0, SIZE - 3, SIZE, SIZE, dark)
    rect(c, SIZE - 3, 0, SIZE, SIZE, dark)
    if pressed:
        rect(c, 3, 3, SIZE - 3, 5, "s")
        rect(c, 3, 3, 5, SIZE - 3, "s")
    else:
        rect(c, 3, SIZE - 5, SIZE - 3, SIZE - 3, "s")
        rect(c, SIZE - 5, 3, SIZE - 3, SIZE - 3, "s")
    del mid_light


def lamp(lit):
    c = canvas("b")
    frame(c, "k")
    ring(c, 40, 40, 30, 27, "r")
    ring(c, 40, 40, 25, 22, "r")
    for angle in (45, 135, 225, 315):  # four notches through the outer ring
        a = math.radians(angle)
        x, y = 40 + 28.5 * math.cos(a), 40 - 28.5 * math.sin(a)
        rect(c, int(x) - 1, int(y) - 1, int(x) + 2, int(y) + 2, "b")
    if lit:
        disc(c, 40, 40, 22, "r")
    return c


def lamp_warning():
    c = lamp(False)
    disc(c, 63, 63, 11, "y")
    ring(c, 63, 63, 11, 10, "k")
    rect(c, 62, 55, 65, 66, "k")
    rect(c, 62, 68, 65, 71, "k")
    return c


def button(pressed):
    c = canvas("r")
    raised(c, pressed)
    return c


def knob(angle):
    c = canvas("l")
    raised(c)
    disc(c, 40, 42, 24, "k")
    disc(c, 40, 42, 22, "r")
    bar(c, 40, 42, angle, 22, 7, "k")
    bar(c, 40, 42, angle, 21, 5, "l")
    return c


def lever(position):
    c = canvas("l")
    raised(c)
    rect(c, 3, 12, SIZE - 3, 14, "k")
    top = {0: 16, 1: 33, 2: 58}[position]
    rect(c, 5, top, SIZE - 5, top + 15, "r")
    return c


def display_field():
    c = canvas("b")
    raised(c)
    rect(c, 3, 39, SIZE - 3, 41, "k")
    return c


def plain_field():
    return canvas("b")


def question():
    c = canvas("b")
    ring(c, 40, 40, 34, 29, "l")
    ring(c, 40, 33, 13, 8, "r")
    rect(c, 25, 26, 40, 34, "b")  # open the hook's lower left
    rect(c, 38, 44, 43, 54, "r")
    rect(c, 38, 58, 43, 63, "r")
    return c


def waste_bin():
    c = canvas("w")
    rect(c, 18, 14, 62, 20, "a")  # lid
    rect(c, 33, 9, 47, 14, "a")   # handle
    rect(c, 22, 20, 58, 72, "s")  # body
    frame_lines = [(22, 20, 58, 21), (22, 71, 58, 72), (22, 20, 23, 72), (57, 20, 58, 72)]
    for x0, y0, x1, y1 in frame_lines:
        rect(c, x0, y0, x1, y1, "k")
    for x in (31, 39, 47):
        rect(c, x, 26, x + 2, 66, "a")
    return c


PICTURES = [
    ("ifp_lamp_off", lambda: lamp(False)),
    ("ifp_lamp_lit", lambda: lamp(True)),
    ("ifp_lamp_off_warning", lamp_warning),
    ("ifp_button_up", lambda: button(False)),
    ("ifp_button_down", lambda: button(True)),
    ("ifp_knob_left", lambda: knob(135)),
    ("ifp_knob_upright", lambda: knob(90)),
    ("ifp_knob_right", lambda: knob(45)),
    ("ifp_lever_up", lambda: lever(0)),
    ("ifp_lever_middle", lambda: lever(1)),
    ("ifp_lever_down", lambda: lever(2)),
    ("ifp_display_field", display_field),
    ("ifp_plain_field", plain_field),
    ("ifp_question", question),
    ("ifp_waste_bin", waste_bin),
]


def write_xpm(path, name, pixels, colours):
    lines = ['"%d %d %d 1",' % (SIZE, SIZE, len(colours))]
    lines += ['"%s c %s",' % (ch, value) for ch, value in colours]
    lines += ['"%s",' % "".join(row) for row in pixels]
    lines[-1] = lines[-1].rstrip(",")
    with open(path, "w", newline="\n") as f:
        f.write("/* XPM */\n/* Made by scripts/make_ifpanel_pictures.py; do not edit. */\n")
        f.write("static const char* const %s_xpm[] = {\n" % name)
        f.write("\n".join(lines))
        f.write("\n};\n")


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "ifpanel")
    os.makedirs(out, exist_ok=True)
    for name, draw in PICTURES:
        colours = QUESTION_COLOURS if name == "ifp_question" else COLOURS
        write_xpm(os.path.join(out, name + ".xpm"), name, draw(), colours)


if __name__ == "__main__":
    main()
