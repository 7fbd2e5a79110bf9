#!/usr/bin/env python3
"""Shows that tools/check-release catches what it is there to catch.

Usage: check_release_test.py RELEASE_FOLDER VERSION

RELEASE_FOLDER is what tools/release wrote, unsigned, with the default download
base. The untouched folder must pass; each row of the tables copies it, damages
one thing the way a faulty release script or build would, and the checker must
fail naming that thing. The signature rows do the same to a signed release, made
here with a certificate authority of the run's own (throwaway_signing).
"""

import hashlib
import importlib.machinery
import json
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

import yaml

import throwaway_signing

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
manifests = checker.manifest_check
RELEASE, VERSION = None, None
# The signed release and what it was made with, set up once for the signature rows.
SIGNED = None


def names():
    return checker.package.release_names(VERSION)


def rewrite_sums(folder, listed=None, with_folders=False):
    """Sums of the files in `listed` (paths in the folder), each by its own name as tools/release
    writes them, or by its path when `with_folders`."""
    with open(os.path.join(folder, "SHA256SUMS"), "w", encoding="ascii") as sums:
        for path in listed or list(names()) + manifests.manifest_names():
            with open(os.path.join(folder, path), "rb") as handle:
                shown = path if with_folders else os.path.basename(path)
                sums.write("%s  %s\n" % (hashlib.sha256(handle.read()).hexdigest(), shown))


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


def edit_winget(kind, change):
    """Applies change(document) to one winget manifest, read and written with a YAML parser."""
    def damage(folder):
        path = os.path.join(folder, manifests.winget_names()[kind])
        with open(path, encoding="utf-8") as handle:
            document = yaml.safe_load(handle)
        change(document)
        with open(path, "w", encoding="utf-8") as handle:
            yaml.safe_dump(document, handle, sort_keys=False)
        rewrite_sums(folder)
    return damage


def edit_installers(index, change):
    return edit_winget("installer", lambda document: change(document["Installers"][index]))


def edit_scoop(change):
    def damage(folder):
        path = os.path.join(folder, manifests.SCOOP_NAME)
        with open(path, encoding="utf-8") as handle:
            manifest = json.load(handle)
        change(manifest)
        with open(path, "w", encoding="utf-8") as handle:
            json.dump(manifest, handle, indent=4)
        rewrite_sums(folder)
    return damage


def each_winget(change):
    def damage(folder):
        for kind in manifests.winget_names():
            edit_winget(kind, change)(folder)
    return damage


def sum_of(folder, name):
    with open(os.path.join(folder, name), "rb") as handle:
        return hashlib.sha256(handle.read()).hexdigest()


def zip_entry_has_installer_sum(folder):
    edit_installers(1, lambda entry: entry.__setitem__("InstallerSha256", sum_of(folder, names()[0]).upper()))(folder)


def scoop_hash_of_installer(folder):
    edit_scoop(lambda manifest: manifest.__setitem__("hash", sum_of(folder, names()[0])))(folder)


def replace_in(name, old, new):
    def damage(folder):
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as handle:
            text = handle.read()
        assert old in text, "%r not in %s" % (old, name)
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(text.replace(old, new))
        rewrite_sums(folder)
    return damage


INSTALLER_MANIFEST = "winget/ClassDrop.ClassDrop.installer.yaml"
LOCALE_MANIFEST = "winget/ClassDrop.ClassDrop.locale.en-US.yaml"
OTHER_HOST = "https://mirror.example.net/"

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
     "text differs from resources/README.txt"),
    ("README with a Markdown link into docs/",
     lambda f: rezip(f, lambda e: e.__setitem__("README.txt", e["README.txt"] + b"[guide](docs/user-guide.md)\r\n")),
     same, "a user of the zip does not have"),
    ("x86_64 exe in the zip", lambda f: rezip(f, exe_as_x86_64), same, "zip classdrop.exe: machine"),
    ("installer without its data", lambda f: patch_installer(f, cut_after_image), same, "NSIS data"),
    ("installer with another icon", lambda f: patch_installer(f, change_icon_pixel), same, "not the same images"),
    ("files of another version", lambda f: None, lambda v: "9.0.0.0", "missing"),
    ("version blocks of another version", lambda f: None, other_fourth_part, "installer version"),
    ("sums list another file", append("SHA256SUMS", b"0" * 64 + b"  extra.zip\n"), same, "SHA256SUMS: lists"),
    ("installer changed after the sums", lambda f: append(names()[0], b"x")(f), same, "does not match"),
    ("installer missing", lambda f: remove(names()[0])(f), same, "setup.exe: missing"),
    # The winget manifest.
    ("winget installer without its sum", edit_installers(0, lambda e: e.pop("InstallerSha256")), same,
     "lacks InstallerSha256"),
    ("winget locale without the licence", edit_winget("defaultLocale", lambda d: d.pop("License")), same,
     "lacks License"),
    ("winget version without its default locale", edit_winget("version", lambda d: d.pop("DefaultLocale")), same,
     "lacks DefaultLocale"),
    ("winget installer without a type", edit_installers(1, lambda e: e.pop("InstallerType")), same,
     "lacks InstallerType"),
    ("winget identifier of one part", edit_winget("installer", lambda d: d.__setitem__("PackageIdentifier", "ClassDrop")),
     same, "is not of the schema's form"),
    ("winget version of another release", edit_winget("defaultLocale", lambda d: d.__setitem__("PackageVersion", "0.9.0.0")),
     same, "PackageVersion '0.9.0.0'"),
    ("an older ManifestVersion in one file", edit_winget("version", lambda d: d.__setitem__("ManifestVersion", "1.9.0")),
     same, "more than one ManifestVersion"),
    ("ManifestVersion 1.9.0 throughout", each_winget(lambda d: d.__setitem__("ManifestVersion", "1.9.0")), same,
     "expected 1.10.0 or newer"),
    ("zip entry with the installer's sum", zip_entry_has_installer_sum, same, "(zip) InstallerSha256"),
    ("installer address on another host", edit_installers(0, lambda e: e.__setitem__(
        "InstallerUrl", OTHER_HOST + names()[0])), same, "InstallerUrl"),
    ("installer for the whole machine", edit_installers(0, lambda e: e.__setitem__("Scope", "machine")), same,
     "Scope 'machine'"),
    ("installer without its silent switch", edit_installers(0, lambda e: e["InstallerSwitches"].pop("Silent")), same,
     "InstallerSwitches.Silent"),
    ("zip not portable", edit_installers(1, lambda e: e.__setitem__("NestedInstallerType", "exe")), same,
     "NestedInstallerType 'exe'"),
    ("portable program under another alias", edit_installers(1, lambda e: e["NestedInstallerFiles"][0].__setitem__(
        "PortableCommandAlias", "cdrop")), same, "with the alias 'classdrop'"),
    ("winget manifest that is no YAML", replace_in(LOCALE_MANIFEST, "License: MIT", "License: [MIT"), same,
     "not YAML"),
    ("winget locale missing", lambda f: remove(LOCALE_MANIFEST)(f), same, "locale.en-US.yaml: missing"),
    # The Scoop manifest.
    ("Scoop hash of the installer", scoop_hash_of_installer, same, "hash"),
    ("Scoop url on another host", edit_scoop(lambda m: m.__setitem__("url", OTHER_HOST + names()[1])), same,
     "url '%s" % OTHER_HOST),
    ("Scoop without bin", edit_scoop(lambda m: m.pop("bin")), same, "lacks bin"),
    ("Scoop without shortcuts", edit_scoop(lambda m: m.pop("shortcuts")), same, "lacks shortcuts"),
    ("Scoop shortcut of one part", edit_scoop(lambda m: m.__setitem__("shortcuts", [["classdrop.exe"]])), same,
     "shortcuts"),
    ("Scoop property its schema does not know", edit_scoop(lambda m: m.__setitem__("homepageUrl", "x")), same,
     "homepageUrl is not a property of Scoop's schema"),
    ("Scoop version of another release", edit_scoop(lambda m: m.__setitem__("version", "0.9.0")), same,
     "version '0.9.0'"),
    ("Scoop autoupdate for another file name", edit_scoop(lambda m: m["autoupdate"].__setitem__(
        "url", m["autoupdate"]["url"].replace("win32.zip", "x86.zip"))), same, "autoupdate url"),
    ("Scoop checkver of another repository", edit_scoop(lambda m: m.__setitem__(
        "checkver", {"github": "https://github.com/someone/else"})), same, "checkver github"),
    ("Scoop checkver that cannot find the version", edit_scoop(lambda m: m.__setitem__(
        "checkver", {"url": "https://github.com/classdrop/classdrop/releases/", "regex": r"classdrop-(\d+)\.zip"})),
     same, "does not find"),
    ("Scoop manifest that is no JSON", replace_in(manifests.SCOOP_NAME, "}", ""), same, "not JSON"),
    # The sums of the manifests.
    ("sums leave out the Scoop manifest",
     lambda f: rewrite_sums(f, list(names()) + manifests.manifest_names()[:-1]), same, "SHA256SUMS: lists"),
    ("Scoop manifest changed after the sums", append(manifests.SCOOP_NAME, b"\n"), same,
     "SHA256SUMS: classdrop.json does not match"),
    # A release page lists its files without folders: winget/... and scoop/... match no download.
    ("sums name the manifests by their folders", lambda f: rewrite_sums(f, with_folders=True), same,
     "SHA256SUMS: lists"),
]


def osslsigncode(*arguments):
    subprocess.run(("osslsigncode",) + arguments, check=True, capture_output=True)


def resign(name, pfx, description="ClassDrop", address=None):
    """Replaces the signature of a program in the folder with one made with `pfx`."""
    def damage(folder):
        path = os.path.join(folder, name)
        unsigned = path + ".unsigned"
        osslsigncode("remove-signature", "-in", path, "-out", unsigned)
        os.remove(path)
        sign(unsigned, path, pfx, description, address)
        os.remove(unsigned)
        rewrite_sums(folder)
    return damage


def sign(source, target, pfx, description="ClassDrop", address=None):
    osslsigncode("sign", "-pkcs12", pfx, "-pass", throwaway_signing.PASSWORD, "-h", "sha256", "-n", description,
                 "-i", address or checker.package.HOMEPAGE, "-in", source, "-out", target)


def unsign(name):
    def damage(folder):
        path = os.path.join(folder, name)
        osslsigncode("remove-signature", "-in", path, "-out", path + ".unsigned")
        os.replace(path + ".unsigned", path)
        rewrite_sums(folder)
    return damage


def flip_byte(data):
    data[len(data) // 3] ^= 0x01


def unsigned_uninstaller(folder):
    """The unsigned release's installer, signed after it was built: the uninstaller inside is not."""
    sign(os.path.join(RELEASE, names()[0]), os.path.join(folder, names()[0] + ".signed"), SIGNED["pfx"])
    os.replace(os.path.join(folder, names()[0] + ".signed"), os.path.join(folder, names()[0]))
    rewrite_sums(folder)


def signed_zip_program(folder):
    """The unsigned release with the signed release's classdrop.exe in its zip."""
    with zipfile.ZipFile(os.path.join(SIGNED["folder"], names()[1])) as archive:
        program = archive.read("classdrop.exe")
    rezip(folder, lambda entries: entries.__setitem__("classdrop.exe", program))


# name, damage(folder), the release it starts from, --ca or not, words one of the checker's failures holds
SIGNATURE_ROWS = [
    ("installer with a flipped byte", lambda f: patch_installer(f, flip_byte), "signed", True,
     "installer: the signature does not verify against"),
    ("zip's classdrop.exe with a flipped byte", lambda f: rezip(f, lambda e: e.__setitem__(
        "classdrop.exe", bytes(flipped(e["classdrop.exe"])))), "signed", True,
     "zip classdrop.exe: the signature does not verify against"),
    ("installer's signature removed", lambda f: unsign(names()[0])(f), "signed", True, "installer: not signed"),
    ("installer signed by another authority's certificate", lambda f: resign(names()[0], SIGNED["other pfx"])(f),
     "signed", True, "(signer /CN=ClassDrop impostor)"),
    ("installer signed under another name", lambda f: resign(names()[0], SIGNED["pfx"], "Other tool")(f), "signed",
     True, "the signature's name 'Other tool'"),
    ("installer signed with another address", lambda f: resign(names()[0], SIGNED["pfx"], address=OTHER_HOST)(f),
     "signed", True, "address '%s'" % OTHER_HOST),
    ("uninstaller not signed", unsigned_uninstaller, "signed", True, "uninstaller: not signed"),
    ("an unsigned release where signatures are required", lambda f: None, "unsigned", True, "installer: not signed"),
    ("one signed program in an unsigned release", signed_zip_program, "unsigned", False, "installer: not signed"),
]


def flipped(data):
    data = bytearray(data)
    flip_byte(data)
    return data


def run_checker(folder, version, *options):
    return subprocess.run([sys.executable, CHECKER, "--expect-version", version] + list(options) + [folder],
                          capture_output=True, text=True)


def setUpModule():
    global SIGNED
    scratch = tempfile.mkdtemp()
    authority = throwaway_signing.Authority(os.path.join(scratch, "ca"))
    other = throwaway_signing.Authority(os.path.join(scratch, "other-ca"), "Some other CA")
    SIGNED = {"scratch": scratch, "ca": authority.ca, "folder": os.path.join(scratch, "release"),
              "pfx": authority.pfx("signer", "ClassDrop test signer"),
              "other pfx": other.pfx("impostor", "ClassDrop impostor")}
    result = subprocess.run([os.path.join(ROOT, "tools", "release"), "--output", SIGNED["folder"],
                             "--sign", SIGNED["pfx"], "--ca", authority.ca], cwd=ROOT, capture_output=True, text=True,
                            env=dict(os.environ, CLASSDROP_SIGN_PASSWORD=throwaway_signing.PASSWORD))
    if result.returncode != 0:
        raise RuntimeError("the signed release failed:\n" + result.stdout + result.stderr)


def tearDownModule():
    shutil.rmtree(SIGNED["scratch"])


class CheckReleaseTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def copy(self, source=None):
        folder = os.path.join(self.scratch, "release")
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(source or RELEASE, folder)
        return folder

    def assert_fails_with(self, result, words):
        failures = [line for line in result.stdout.splitlines() if line.startswith("FAIL")]
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertTrue(any(words in line for line in failures),
                        "no failure mentions %r:\n%s" % (words, result.stdout))

    def test_the_release_as_built_passes(self):
        result = run_checker(self.copy(), VERSION)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotIn("FAIL", result.stdout)

    def test_the_signed_release_as_built_passes_against_its_authority(self):
        result = run_checker(self.copy(SIGNED["folder"]), VERSION, "--ca", SIGNED["ca"])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotIn("FAIL", result.stdout)
        self.assertEqual(len([line for line in result.stdout.splitlines() if "signed by" in line]), 3, result.stdout)

    def test_the_signed_release_fails_against_the_system_authorities(self):
        # Without --ca the throwaway authority is trusted nowhere.
        self.assert_fails_with(run_checker(self.copy(SIGNED["folder"]), VERSION), "the signature does not verify")

    def test_manifests_for_another_download_base(self):
        result = run_checker(self.copy(), VERSION, "--url-base", OTHER_HOST + "classdrop")
        self.assert_fails_with(result, "InstallerUrl")
        self.assert_fails_with(result, "url '")

    def test_each_damaged_signature_is_reported(self):
        for name, damage, source, with_ca, words in SIGNATURE_ROWS:
            with self.subTest(name):
                folder = self.copy(SIGNED["folder"] if source == "signed" else RELEASE)
                damage(folder)
                options = ("--ca", SIGNED["ca"]) if with_ca else ()
                self.assert_fails_with(run_checker(folder, VERSION, *options), words)

    def test_each_damage_is_reported(self):
        for name, damage, version, words in ROWS:
            with self.subTest(name):
                folder = self.copy()
                damage(folder)
                self.assert_fails_with(run_checker(folder, version(VERSION)), words)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: check_release_test.py RELEASE_FOLDER VERSION")
    RELEASE, VERSION = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
