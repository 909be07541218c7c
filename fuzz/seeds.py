#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/.

Seeds are named after what they hold, so rerunning this rewrites the same files. Regression inputs
that a fuzz run found are kept beside them under names starting with "regression-"; this script
leaves those alone.
"""

import hashlib
import os
import re
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Worked examples and edge cases of the compiler, the evaluator and the syntax check, formulas the
# check refuses with each of its codes, and the awkward ones it has to refuse or the compiler survive.
FORMULAS = [
    "(sin(x)+cos(y))/60", "exponencial(-(x*x+y*y)/20)", "-x^2+3*y/2", "sin(sin(x))", "(-x)", "x*y",
    "((x))", "arcoseno(x)", "arcocoseno(x)", "arcotangente(x)", "exp(x)", "sinh(x)", "tanh(x)",
    "sen(x)", "seno(x)", "SIN( X )", "-x", "x-y", "sin(x)*sin(y)", "2^3^2", "8/4/2", "2*3/4", "-2^2",
    "2-3-4", "abs(x)-2*y", "sin(x)/x", "x/(y-y)", "(1/x)+y", "1/x", "coseno(x)", "exponencial(x)",
    "tangente(x)", "3.5.2", "x", "y", "3",
    # Parameters, as the grid target declares them: a, b, t and k.
    "a*x*x+b*y*y", "sin(x+t)*cos(y)", "x/(a-1)", "a^b+t^k", "a*sin(x)+cos(a)", "k/t*pi",
    # Refused by the check, one per code and the examples of its order of testing.
    "5*/3", "4*(3+2", "x+3(y+2)", "3-(4*)+2", "flow(3*4)", "x!2", "4+(*3+y)", "flow+!", "(+)",
    "5*/3(", "2*-3", "x^-2", "x^(-2)", "--x", "sin x", "tana(x)", "x,5", "x{y",
    # Accepted by the classic tests although they mean nothing sound.
    "+x", "*x", "^x", "x+", "x^", "(x^)", "()", "sin()", "", "   ", "2x", "x2", "xy", "2sin(x)", "x(y)",
    "(x)(y)", ")x(", "2x+3",
    # Heights that are huge, infinite or not numbers.
    "1000", "x+2000", "exp(x*x*x)", "asn(x)", "x^y", "exp(710)-exp(710)", "0/0", "999999999",
    "1234567890", "x^999999999",
    # Divisors along x, along y, along both, and constant; powers and functions of both.
    "exponencial(-(x*x+y*y)/20)*seno(x*y)", "x/y", "1/(x*y)", "(x+y)/(x-y)", "y/(x-2)+x/(y+2)", "2/0",
    "x+3/0", "x/(y/y-1)", "(1/y)/(1/x)", "x^y^x/y^x^y", "(-x)^(1/3)", "tan(y)*atn(x)", "sin(3)*x+cos(2)*y",
    "((((((x+y))))))", "-(-(-(x)))",
    # Roots, logarithms and constants: every name, out of the domain, beside the names that hold "e",
    # and the ones the check refuses as unknown names or as operands that touch.
    "sin(sqrt(x*x+y*y))/sqrt(x*x+y*y)", "sqrt(x)+raiz(y)", "ln(x)-log(y)", "log10(x*y)", "pi*x+e*y",
    "sqrt(-1)", "ln(0)", "log10(-x*x)", "1/ln(x)", "ln(exp(x*x*x))", "e^x-exp(x)", "seno(e)+coseno(pi)",
    "tangente(e)*exponencial(-e)", "LOG10( PI )", "pix", "ex", "2pi", "1e2", "xe", "pi(x)", "pisin(x)",
    "log2(x)", "alog10(x)", "2log10(x)",
    # Text the engine must shorten: 8-bit and control characters, capitals.
    "SIN(\xe9X)+\x01COS(Y)", "x\x7f+y", "\xff\xfe",
]

# Near and past the limits: a window's formula holds 90 characters, the engine's work texts 150.
def long_formulas():
    sum_of = lambda n: "+".join(["x"] * n)
    nested = lambda n: "(" * n + "x" + ")" * n
    calls = lambda n: "sin(" * n + "x" + ")" * n
    return [
        sum_of(20), sum_of(21), sum_of(45), sum_of(63), sum_of(75), sum_of(76),
        nested(13), nested(26), nested(27), nested(40), calls(13), calls(14), calls(30),
        "x" + "+1" * 19, "x*" * 44 + "x", "(" + "x+" * 40 + "x)", "x" * 151, "1" * 149,
        "sin(x)+cos(y)+tan(x*y)+abs(x-y)+exp(-x*x)+sinh(y/9)+cosh(x/9)+tanh(x)+asn(y/10)+acs(x/11)",
    ]


def seed_name(prefix, data):
    return "%s-%s" % (prefix, hashlib.sha1(data).hexdigest()[:12])


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def cp1252(text):
    return text.encode("latin-1")


def equation_record(formula=b"(sin(x)+cos(y))/60", inclination=45, rotation=45, background=0,
                    line=0xFFFFFF, hidden=0, level=1, reserved=b"\0\0", formula_area=None):
    """The 112-byte record: formula in 92 bytes, then four little-endian 32-bit fields and two flag bytes."""
    area = formula_area if formula_area is not None else formula.ljust(92, b"\0")
    assert len(area) == 92
    return area + struct.pack("<iiII", inclination, rotation, background, line) + bytes([hidden, level]) + reserved


def domain_extension(x_from=-3.0, x_to=3.0, y_from=-2.0, y_to=2.0, cols=40, rows=30, tag=b"QDOM", version=1,
                     length=40):
    """The extension after the record: tag, version and length, four doubles and two 32-bit counts."""
    return tag + struct.pack("<HHddddii", version, length, x_from, x_to, y_from, y_to, cols, rows)


def equation_files():
    longest = b"x+" * 43 + b"x*10"
    seeds = {
        "default": equation_record(),
        "hidden-lines": equation_record(formula=b"exponencial(-(x*x+y*y)/20)", inclination=30, rotation=-7,
                                        background=0x123456, line=0xABCDEF, hidden=1, level=0),
        "longest-formula": equation_record(formula=longest),
        "flat": equation_record(formula=b"3", hidden=1),
        "not-a-number": equation_record(formula=b"exp(710)-exp(710)", hidden=1),
        "angles-out-of-range": equation_record(inclination=1000, rotation=-2147483648, hidden=1),
        "angles-ninety": equation_record(inclination=90, rotation=90, hidden=1),
        "flags-nonzero": equation_record(hidden=2, level=255, reserved=b"\xff\xff"),
        "refused-formula": equation_record(formula=b"flow(3*4)"),
        "eight-bit-formula": equation_record(formula=cp1252("SIN(\xe9X)")),
        "no-terminator": equation_record(formula_area=b"x" * 92),
        "terminator-at-90": equation_record(formula_area=b"y" * 90 + b"\0y"),
        "short": equation_record()[:111],
        # The reserved bytes choose the picture's size and label corner.
        "large-top-right": equation_record(hidden=1, reserved=bytes([160, 120])),
        "empty-picture": equation_record(reserved=b"\0\0"),
        "domain": equation_record(hidden=1, reserved=bytes([150, 110])) + domain_extension(),
        "domain-dense": equation_record(reserved=bytes([150, 110])) + domain_extension(cols=1000, rows=2),
        "domain-far": equation_record(reserved=bytes([100, 80])) + domain_extension(-1e6, 1e6, 999999.0, 1e6),
        "domain-cut": (equation_record() + domain_extension())[:159],
        "domain-trailing": equation_record() + domain_extension() + b"\0",
        "domain-tag": equation_record() + domain_extension(tag=b"QDOX"),
        "domain-version": equation_record() + domain_extension(version=2),
        "domain-length": equation_record() + domain_extension(length=41),
        "domain-nan": equation_record() + domain_extension(x_to=float("nan")),
        "domain-span": equation_record() + domain_extension(y_to=-2.0),
        "domain-rows": equation_record() + domain_extension(rows=1001),
    }
    return seeds


class ProviderInput:
    """Builds input for a target that reads it with FuzzedDataProvider: integers are taken from the end,
    most significant byte first, and strings from the front."""

    def __init__(self):
        self.tail = []
        self.front = b""

    def integer(self, value, low, high):
        span = high - low
        taken = []
        offset = 0
        while offset < 64 and (span >> offset) > 0:
            taken.append(None)
            offset += 8
        value -= low
        for i in range(len(taken)):
            taken[len(taken) - 1 - i] = (value >> (8 * i)) & 0xFF
        self.tail.extend(taken)

    def string(self, text):
        # A backslash is doubled by the provider's escape rule; none of our strings hold one.
        self.front = text

    def bytes(self):
        return self.front + bytes(reversed(self.tail))


INT32_MIN, INT32_MAX = -(2 ** 31), 2 ** 31 - 1
UINT32_MAX = 2 ** 32 - 1


def plot_formula_count():
    """How many formulas fuzz_plot.cpp lists; an index past them makes it read a formula from the input."""
    with open(os.path.join(HERE, "fuzz_plot.cpp"), encoding="utf-8") as f:
        source = f.read()
    listing = source[source.index("kFormulas[] = {"):]
    listing = listing[:listing.index("};")]
    return len(re.findall(r'"(?:[^"\\]|\\.)*"', "\n".join(
        line.split("//")[0] for line in listing.splitlines())))


def plot_input(formula_index, width=200, height=150, rotation=45, inclination=45, hidden=1, level=1,
               background=0, line=0xFFFFFF, corner=3, cross_check=1, large=False, formula_text=None,
               formula_count=None):
    formula_count = formula_count if formula_count is not None else plot_formula_count()
    p = ProviderInput()
    p.integer(0 if large else 1, 0, 15)
    p.integer(width, 0, 4096 if large else 256)
    p.integer(height, 0, 4096 if large else 256)
    for angle in (rotation, inclination):
        if 0 <= angle <= 90:
            p.integer(1, 0, 255)
            p.integer(angle, 0, 90)
        else:
            p.integer(0, 0, 255)
            p.integer(angle, INT32_MIN, INT32_MAX)
    p.integer(hidden, INT32_MIN, INT32_MAX)
    p.integer(level, INT32_MIN, INT32_MAX)
    p.integer(background, 0, UINT32_MAX)
    p.integer(line, 0, UINT32_MAX)
    if 0 <= corner <= 3:
        p.integer(1, 0, 255)
        p.integer(corner, 0, 3)
    else:
        p.integer(0, 0, 255)
        p.integer(corner, INT32_MIN, INT32_MAX)
    p.integer(cross_check, 0, 255)
    if formula_text is None:
        p.integer(formula_index, 0, formula_count)
    else:
        p.integer(formula_count, 0, formula_count)
        p.string(formula_text)
    return p.bytes()


def plot_inputs():
    seeds = {}
    for index in range(plot_formula_count()):
        seeds["formula-%02d" % index] = plot_input(index, hidden=index % 2, level=(index // 2) % 2)
    seeds["typed-formula"] = plot_input(0, formula_text=b"sin(x*y)/(abs(x)+1)")
    seeds["rotation-0"] = plot_input(0, rotation=0, inclination=0)
    seeds["rotation-90"] = plot_input(0, rotation=90, inclination=90)
    seeds["angles-any"] = plot_input(0, rotation=-123456, inclination=2147483647)
    seeds["plain-label-none"] = plot_input(0, hidden=0, corner=INT32_MIN)
    seeds["tiny"] = plot_input(0, width=1, height=1)
    seeds["wider-than-horizons"] = plot_input(0, width=4096, height=300, large=True)
    seeds["largest"] = plot_input(0, width=4096, height=4096, large=True, cross_check=0)
    return seeds


def line_input(x1, y1, x2, y2, hidden=0, clip=(0, 0, 800, 600), level_colour=0, level=0, colour=0xFFFFFF,
               band_from=0, band_seed=0):
    left, top, right, bottom = clip
    p = ProviderInput()
    # 1..4: a pixel buffer at the origin; 5..15: a device anywhere about the horizons' columns.
    p.integer(1 if (left, top) == (0, 0) else 5, 0, 15)
    p.integer(left, -2000, 9000)
    p.integer(top, -2000, 6000)
    p.integer(right - left, 0, 2000)
    p.integer(bottom - top, 0, 2000)
    p.integer(hidden, 0, 255)
    p.integer(level_colour, -1, 1)
    p.integer(level, -1, 9)
    p.integer(colour, 0, UINT32_MAX)
    for value, near in ((x1, left), (y1, top), (x2, x1), (y2, y1)):
        p.integer(1, 0, 7)
        p.integer(value - near, -70000, 70000)
    p.integer(band_from, -1000, 9000)
    p.integer(band_seed, 0, UINT32_MAX)
    return p.bytes()


def line_inputs():
    seeds = {}
    segments = {"flat": (0, 0, 5, 2), "steep": (0, 0, 2, 5), "backwards": (3, 3, 0, 1), "point": (4, 4, 4, 4),
                "vertical": (10, 50, 10, 60), "vertical-up": (10, 60, 10, 50),
                "across-the-device": (-300, -200, 1100, 900), "far-off-rows": (20, -60000, 30, 60000)}
    for name, (x1, y1, x2, y2) in segments.items():
        seeds["plain-" + name] = line_input(x1, y1, x2, y2, level_colour=1, level=3)
        seeds["hidden-" + name] = line_input(x1, y1, x2, y2, hidden=1, band_seed=0x9E3779B9)
    seeds["hidden-past-the-horizons"] = line_input(7000, 10, 7900, 500, hidden=1, clip=(6000, 0, 8000, 600))
    return seeds


def grid_inputs():
    """A formula, then a NUL and doubles taken in turn as columns and rows."""
    points = lambda *values: b"\0" + b"".join(struct.pack("<d", v) for v in values)
    nan = struct.unpack("<d", struct.pack("<Q", 0x7FF8000000000000))[0]
    seeds = {}
    for text in FORMULAS + long_formulas():
        data = cp1252(text)
        seeds[seed_name("formula", data)] = data
    for text in ["1/x", "x/y", "(sin(x)+cos(y))/60", "x^y", "asn(x)*acs(y)", "exp(x*y)-exp(x*y)"]:
        data = cp1252(text) + points(0.0, -0.0, 2.0, 1e308, float("inf"), -1e-320, nan, -3.5)
        seeds[seed_name("points", data)] = data
    return seeds


def solid_inputs():
    """Rows, columns, the size's choice, then a byte a point: levels 0-199, no height 200-252, too large
    253-254, infinite 255."""
    def grid(rows, cols, choice, point):
        return bytes([rows - 2, cols - 2, choice]) + bytes(point(r, c) for r in range(rows) for c in range(cols))
    return {
        "solid-plain": grid(5, 4, 0, lambda r, c: (r * 5 + c * 3) % 200),
        "solid-flat": grid(3, 3, 1, lambda r, c: 0),
        "solid-hole": grid(4, 4, 4, lambda r, c: 200 if (r, c) == (1, 1) else 10 + r + c),
        "solid-diagonal-holes": grid(5, 5, 2, lambda r, c: 200 if (r, c) in ((1, 1), (3, 3)) else 40 - r - c),
        "solid-lattice": grid(9, 9, 3, lambda r, c: 200 if r % 2 == 0 and c % 4 == r % 4 else r * 2 + c),
        "solid-huge": grid(4, 5, 2, lambda r, c: 254 if (r, c) == (1, 3) else 253),
    }


def main():
    for text in FORMULAS + long_formulas():
        data = cp1252(text)
        write("fuzz_syntax", seed_name("formula", data), data)
    for name, data in grid_inputs().items():
        write("fuzz_grid", name, data)
    for name, data in equation_files().items():
        write("fuzz_equation_file", name + ".ecu", data)
    for name, data in plot_inputs().items():
        write("fuzz_plot", name, data)
    for name, data in line_inputs().items():
        write("fuzz_lines", name, data)
    for name, data in solid_inputs().items():
        write("fuzz_solid", name, data)


if __name__ == "__main__":
    main()
