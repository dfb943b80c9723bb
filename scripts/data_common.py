"""Shared helpers of the data_*.py generators: text files as Windows-1252 with CR LF."""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DATA = os.path.join(ROOT, "data")


def write_text(rel_path, lines):
    """Write lines (without line ends) below data/ as cp1252 with CR LF, via a temporary name."""
    path = os.path.join(DATA, rel_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    body = "".join(line + "\r\n" for line in lines).encode("cp1252")
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(body)
    os.replace(tmp, path)


def num(x):
    """Shortest plain decimal text of a number: no trailing zeros, 0.5 stays '0.5'."""
    if isinstance(x, int):
        return str(x)
    s = ("%.6f" % x).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def basic_num(x):
    """The program's standard number-to-text form: leading blank unless negative, no
    zero before the point of a value below 1, no trailing zeros."""
    v = float(x)
    neg = v < 0
    s = ("%.7g" % abs(v))
    if "e" in s:
        s = ("%.7f" % abs(v)).rstrip("0").rstrip(".")
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s.startswith("0.") :
        s = s[1:]
    if s == "":
        s = "0"
    return ("-" if neg else " ") + s
