#!/usr/bin/env python3
"""Writes calculation_oracle.tsv: seeded arithmetic expressions and what the calculator must show
for them in Norwegian bokmål, computed with Python's decimal module (38 digits, half away from
zero after every operation; the shown value quantized to 12 places, half to even).

    python3 make_calculation_oracle.py > calculation_oracle.tsv

Each line: the expression, a tab, the shown text or "-" when there is no value."""
import decimal
import random
import sys

D = decimal.Decimal
WORK = decimal.Context(prec=38, rounding=decimal.ROUND_HALF_UP, Emax=999999, Emin=-999999)
SHOW = decimal.Context(prec=400, rounding=decimal.ROUND_HALF_EVEN, Emax=999999, Emin=-999999)
# Nothing may fall back on the default context's 28 digits.
decimal.setcontext(WORK)
MIN_EXPONENT, MAX_ADJUSTED = -128, 127 + 37
MAX_BYTES = 160


class NoValue(Exception):
    pass


def kept(value):
    """The value as the 38-digit type keeps it: too small to keep its digits is zero, too large
    for the exponent range is no value."""
    if value.is_zero():
        return D(0)
    sign, digits, exponent = value.as_tuple()
    digits = list(digits)
    while len(digits) > 1 and digits[-1] == 0:
        digits.pop()
        exponent += 1
    if exponent < MIN_EXPONENT:
        return D(0)
    if exponent + len(digits) - 1 > MAX_ADJUSTED:
        raise NoValue()
    return value


class Parser:
    def __init__(self, text):
        self.text, self.at, self.saw = text, 0, False

    def peek(self):
        while self.at < len(self.text) and self.text[self.at].isspace():
            self.at += 1
        return self.text[self.at] if self.at < len(self.text) else None

    def sum(self):
        value = self.product()
        while self.peek() in ("+", "-", "\u2212"):
            op = self.text[self.at]
            self.at += 1
            self.saw = True
            right = self.product()
            value = kept(WORK.add(value, right) if op == "+" else WORK.subtract(value, right))
        return value

    def product(self):
        value = self.term()
        while self.peek() in ("*", "\u00d7", "/", "\u00f7"):
            op = self.text[self.at]
            self.at += 1
            self.saw = True
            right = self.term()
            if op in ("*", "\u00d7"):
                value = kept(WORK.multiply(value, right))
            else:
                if right.is_zero():
                    raise NoValue()
                value = kept(WORK.divide(value, right))
        return value

    def term(self):
        c = self.peek()
        if c is None:
            raise NoValue()
        if c in ("+", "-", "\u2212"):
            self.at += 1
            value = self.term()
            return value if c == "+" else WORK.minus(value)
        if c == "(":
            self.at += 1
            value = self.sum()
            if self.peek() != ")":
                raise NoValue()
            self.at += 1
            return value
        start = self.at
        while self.at < len(self.text) and self.text[self.at] in "0123456789.,":
            self.at += 1
        literal = self.text[start:self.at].replace(",", ".")
        if literal.count(".") > 1 or not any(ch.isdigit() for ch in literal):
            raise NoValue()
        return kept(WORK.create_decimal(literal))


def evaluate(text):
    if not text or len(text.encode()) > MAX_BYTES:
        return None
    parser = Parser(text)
    try:
        value = parser.sum()
    except NoValue:
        return None
    if parser.peek() is not None or not parser.saw:
        return None
    return value


def shown(value):
    q = SHOW.quantize(value, D("1e-12"))
    text = "{:f}".format(q)
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    if text in ("-0", "0") or set(text.lstrip("-")) == {"0"}:
        return "0"
    return text.replace("-", "\u2212").replace(".", ",")


def number(rng):
    kind = rng.random()
    if kind < 0.04:
        return rng.choice(["0", "0,0", "00", ".0"])
    if kind < 0.35:
        return str(rng.randint(0, 999))
    if kind < 0.55:
        whole, frac = str(rng.randint(0, 9999)), str(rng.randint(0, 99999)).zfill(rng.randint(1, 5))
        return whole + rng.choice(".,") + frac
    if kind < 0.65:
        return rng.choice([".", ","]) + str(rng.randint(1, 999))
    if kind < 0.70:
        return str(rng.randint(1, 99)) + "."
    if kind < 0.85:
        return "".join(rng.choice("0123456789") for _ in range(rng.randint(15, 45)))
    if kind < 0.92:
        return "0." + "0" * rng.randint(0, 40) + str(rng.randint(1, 999))
    return "9" * rng.randint(30, 40)


def expression(rng, depth, top=False):
    if depth <= 0 or (not top and rng.random() < 0.3) or (top and rng.random() < 0.05):
        text = number(rng)
        if rng.random() < 0.15:
            text = rng.choice(["-", "\u2212", "+"]) + text
        return text
    if rng.random() < 0.2:
        return "(" + expression(rng, depth - 1) + ")"
    op = rng.choice(["+", "-", "\u2212", "*", "\u00d7", "/", "\u00f7", "*", "/"])
    space = rng.choice(["", " ", "  "])
    return expression(rng, depth - 1) + space + op + space + expression(rng, depth - 1)


def main():
    rng = random.Random(27)
    seen, lines = set(), []
    while len(lines) < 400:
        text = expression(rng, rng.randint(1, 5), top=True)
        if text in seen or len(text.encode()) > MAX_BYTES + 40:
            continue
        seen.add(text)
        value = evaluate(text)
        lines.append(text + "\t" + ("-" if value is None else shown(value)))
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
