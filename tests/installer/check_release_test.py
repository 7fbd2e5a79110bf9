#!/usr/bin/env python3
"""Shows that tools/check-release catches what it is there to catch.

Usage: check_release_test.py RELEASE_FOLDER VERSION

RELEASE_FOLDER is what tools/release wrote. The untouched folder must pass; each
row of the table copies it, damages one thing the way a faulty release script
or build would, and the checker must fail naming that thing.
"""

import hashlib
import importlib.machinery
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECKER = os.path.join(ROOT, "tools", "check-release")


def load_checker():
    loader = importlib.machinery.SourceFileLoader("check_release", CHECKER)
    loaded = importlib.util.spec_from_loader("check_release", loader)
    module = importlib.util.module_from_spec(loaded)
    loader.exec_module(module)
    return module


checker = load_checker()
product = checker.product
RELEASE, VERSION = None, None


def names():
    return checker.release_names(VERSION)


def rewrite_sums(folder):
    with open(os.path.join(folder, "SHA256SUMS"), "w", encoding="ascii") as sums:
        for name in names():
            with open(os.path.join(folder, name), "rb") as handle:
                sums.write("%s  %s\n" % (hashlib.sha256(handle.read()).hexdigest(), name))


def rezip(folder, change):
    """Rewrites the zip with change(entries) applied to its {name: bytes}, and the sums to match."""
    path = os.path.join(folder, names()[1])
    with zipfile.ZipFile(path) as archive:
        entries = {name: archive.read(name) for name in archive.namelist()}
    change(entries)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries.items():
            archive.writestr(name, data)
    rewrite_sums(folder)


def patch_installer(folder, change):
    path = os.path.join(folder, names()[0])
    with open(path, "rb") as handle:
        data = bytearray(handle.read())
    change(data)
    with open(path, "wb") as handle:
        handle.write(data)
    rewrite_sums(folder)


def exe_as_x86_64(entries):
    exe = bytearray(entries["classdrop.exe"])
    pe_offset = int.from_bytes(exe[0x3C:0x40], "little")
    exe[pe_offset + 4:pe_offset + 6] = (0x8664).to_bytes(2, "little")
    entries["classdrop.exe"] = bytes(exe)


def cut_after_image(data):
    image = product.PeImage(bytes(data))
    end = max(raw_pointer + raw_size for _, _, _, raw_pointer, raw_size in image.sections)
    del data[end:]


def change_icon_pixel(data):
    image = product.PeImage(bytes(data))
    icon = product.first_resource(image.resources(), product.RT_ICON)
    at = image.rva_to_offset(icon[3], icon[4]) + icon[4] - 1
    data[at] ^= 0xFF


def append(name, data):
    def damage(folder):
        with open(os.path.join(folder, name), "ab") as handle:
            handle.write(data)
    return damage


def remove(name):
    return lambda folder: os.remove(os.path.join(folder, name))


def same(version):
    return version


def other_fourth_part(version):
    """The same A.B.C with another D: the same file names, another version block."""
    parts = version.split(".")
    return ".".join(parts[:3] + [str(int(parts[3]) + 1)])


# name, damage(folder), version to expect (from the release's), words one of the checker's failures holds
ROWS = [
    ("extra entry in the zip", lambda f: rezip(f, lambda e: e.__setitem__("notes.txt", b"x")), same,
     "expected exactly classdrop.exe, README.txt, LICENSE.txt"),
    ("exe in a folder in the zip",
     lambda f: rezip(f, lambda e: e.__setitem__("ClassDrop/classdrop.exe", e.pop("classdrop.exe"))), same,
     "expected exactly"),
    ("README with Unix line ends",
     lambda f: rezip(f, lambda e: e.__setitem__("README.txt", e["README.txt"].replace(b"\r\n", b"\n"))), same,
     "line ends without CR"),
    ("LICENSE without byte order mark",
     lambda f: rezip(f, lambda e: e.__setitem__("LICENSE.txt", e["LICENSE.txt"][3:])), same,
     "no UTF-8 byte order mark"),
    ("README of another text",
     lambda f: rezip(f, lambda e: e.__setitem__("README.txt", e["README.txt"] + b"more\r\n")), same,
     "text differs from README.md"),
    ("x86_64 exe in the zip", lambda f: rezip(f, exe_as_x86_64), same, "zip classdrop.exe: machine"),
    ("installer without its data", lambda f: patch_installer(f, cut_after_image), same, "NSIS data"),
    ("installer with another icon", lambda f: patch_installer(f, change_icon_pixel), same, "not the same images"),
    ("files of another version", lambda f: None, lambda v: "9.0.0.0", "missing"),
    ("version blocks of another version", lambda f: None, other_fourth_part, "installer version"),
    ("sums list another file", append("SHA256SUMS", b"0" * 64 + b"  extra.zip\n"), same, "SHA256SUMS: lists"),
    ("installer changed after the sums", lambda f: append(names()[0], b"x")(f), same, "does not match"),
    ("installer missing", lambda f: remove(names()[0])(f), same, "setup.exe: missing"),
]


def run_checker(folder, version):
    return subprocess.run([sys.executable, CHECKER, "--expect-version", version, folder],
                          capture_output=True, text=True)


class CheckReleaseTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def copy(self):
        folder = os.path.join(self.scratch, "release")
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(RELEASE, folder)
        return folder

    def test_the_release_as_built_passes(self):
        result = run_checker(self.copy(), VERSION)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotIn("FAIL", result.stdout)

    def test_each_damage_is_reported(self):
        for name, damage, version, words in ROWS:
            with self.subTest(name):
                folder = self.copy()
                damage(folder)
                result = run_checker(folder, version(VERSION))
                failures = [line for line in result.stdout.splitlines() if line.startswith("FAIL")]
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertTrue(any(words in line for line in failures),
                                "no failure mentions %r:\n%s" % (words, result.stdout))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: check_release_test.py RELEASE_FOLDER VERSION")
    RELEASE, VERSION = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
