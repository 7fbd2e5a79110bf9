#!/usr/bin/env python3
"""Shows that tools/check-links finds the broken links of a document and only those.

Usage: check_links_test.py

Each row writes a small document (and the files it may link to) into a fresh folder and runs the
checker's problems() on it: the rows name the links that must be reported, by line.
"""

import importlib.machinery
import importlib.util
import os
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def load_checker():
    path = os.path.join(ROOT, "tools", "check-links")
    loader = importlib.machinery.SourceFileLoader("check_links", path)
    spec = importlib.util.spec_from_loader("check_links", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


checker = load_checker()

# Files present beside the document in every row.
PRESENT = {
    "docs/guide.md": "# The user's guide\n\n## What `tools/test` checks, and why\n\n## Messages\n\n## Messages\n",
    "docs/screenshots/console.png": "",
    "docs/My Notes.md": "# Notes\n",
    "LICENSE": "",
}

ROWS = [
    # (name, the document README.md, the lines whose links must be reported)
    ("existing file, folder and image", "[a](LICENSE) [b](docs/) ![c](docs/screenshots/console.png)\n", []),
    ("missing file", "ok [a](LICENSE)\n[b](docs/gone.md)\n", [2]),
    ("missing image", "![shot](docs/screenshots/gone.png)\n", [1]),
    ("missing reference", "[x]\n\n[x]: docs/gone.md\n", [3]),
    ("blanks in angle brackets or encoded", "[a](<docs/My Notes.md>) [b](docs/My%20Notes.md) [c](<docs/No.md>)\n", [1]),
    ("links in code are not links", "`[a](gone.md)`\n```\n[b](gone.md)\n```\n~~~\n[c](gone.md)\n~~~\n", []),
    ("web and mail links are not checked", "[a](https://example.org/x.md) [b](mailto:a@example.org)\n", []),
    ("sections", "[a](docs/guide.md#messages) [b](docs/guide.md#messages-1) "
                 "[c](docs/guide.md#what-toolstest-checks-and-why) [d](#top)\n[e](docs/guide.md#gone)\n\n# Top\n",
     [2]),
    ("a section of the document itself that is missing", "[a](#nowhere)\n", [1]),
    ("a link from docs/ up to the root", None, [2]),
]


class CheckLinksTest(unittest.TestCase):
    def broken_lines(self, document_text, document_name="README.md"):
        with tempfile.TemporaryDirectory() as folder:
            for name, text in PRESENT.items():
                path = os.path.join(folder, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as file:
                    file.write(text)
            document = os.path.join(folder, document_name)
            with open(document, "w", encoding="utf-8") as file:
                file.write(document_text)
            return [line for line, _ in checker.problems(document)]

    def test_rows(self):
        for name, text, expected in ROWS:
            with self.subTest(name):
                if text is None:
                    self.assertEqual(self.broken_lines("[a](../LICENSE)\n[b](../README.md)\n", "docs/index.md"),
                                     expected)
                else:
                    self.assertEqual(self.broken_lines(text), expected)


if __name__ == "__main__":
    unittest.main(verbosity=2)
