#!/usr/bin/env python3
"""Seeds fuzz/corpus/<target>/ with the inputs the tests already use: string literals of the
test sources (raw and plain) that look like each target's input, and the automation scripts."""
import hashlib
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
RAW = re.compile(r'R"([^(\s]{0,8})\((.*?)\)\1"', re.S)
PLAIN = re.compile(r'(?<![A-Za-z0-9_])"((?:[^"\\\n]|\\.)*)"')


def literals(path):
    text = path.read_text(errors="replace")
    for m in RAW.finditer(text):
        yield m.group(2).encode()
    for m in PLAIN.finditer(RAW.sub("", text)):
        body = m.group(1)
        try:
            yield body.encode("latin-1", "backslashreplace").decode("unicode_escape").encode("utf-8", "surrogatepass")
        except Exception:
            yield body.encode()


def sources(*globs):
    for g in globs:
        yield from sorted(ROOT.glob(g))


def save(target, data):
    folder = ROOT / "fuzz" / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()[:16]).write_bytes(data)


def jsonish(data):
    s = data.strip()
    return len(s) > 1 and s[:1] in (b"{", b"[")


def main():
    for path in sources("tests/net/*.cpp", "tests/account/*.cpp", "tests/app/**/*.cpp", "tests/wallet/**/*.cpp"):
        for i, lit in enumerate(literals(path)):
            if jsonish(lit) and len(lit) < 4096:
                save("backend_answer", bytes([i % 10]) + lit)
    for path in sources("tests/net/SpinMessages*.cpp", "tests/net/JsonOnePass*.cpp", "tests/slot/**/*.cpp",
                        "tests/services/GameServer*.cpp"):
        for lit in literals(path):
            if jsonish(lit):
                save("game_message", lit)
    for path in sources("tests/net/WebSocket*.cpp", "tests/**/*.cpp"):
        for lit in literals(path):
            if lit.startswith((b"ws://", b"wss://", b"ws:", b"wss:", b"http")):
                save("ws_url", lit)
    for path in sources("tests/**/*.script", "tests/**/*.txt"):
        save("script", path.read_bytes())
    for path in sources("tests/automation/*.cpp"):
        for lit in literals(path):
            if "\n" in lit.decode(errors="replace"):
                save("script", lit)
    for path in sources("tests/text/*.cpp", "src/app/i18n/*.cpp"):
        for lit in literals(path):
            if lit:
                save("burmese", lit)
    for path in sources("tests/services/*.cpp"):
        for lit in literals(path):
            if jsonish(lit):
                save("request_body", lit)
    for path in sources("tests/catalogue/*.cpp", "tests/lobby/*.cpp"):
        for lit in literals(path):
            if jsonish(lit) or b"urlCache" in lit:
                save("picture_index", lit)
    for target in ("backend_answer", "game_message", "ws_url", "script", "burmese", "request_body", "picture_index"):
        folder = ROOT / "fuzz" / "corpus" / target
        print(target, len(list(folder.iterdir())) if folder.exists() else 0)


if __name__ == "__main__":
    sys.exit(main())
