#!/usr/bin/env python3
"""tools/release as a maintainer uses it: signed with a certificate, with a time-stamping server,
with a wrong password or a certificate that cannot sign code, with another download base, and
unsigned again.

Usage: release_test.py RELEASE_FOLDER VERSION WIN64_BUILD

RELEASE_FOLDER is an unsigned release tools/release wrote from this commit with the default
download base. The certificates come from a certificate authority made for this run
(throwaway_signing), and the signatures are verified with osslsigncode against it. WIN64_BUILD
is the x86_64 build folder: its installer, built signed, is installed and uninstalled under Wine
(the 32-bit product's cannot run here).
"""

import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import yaml

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "lib"))
import package  # noqa: E402
import throwaway_signing  # noqa: E402

RELEASE, VERSION, WIN64_BUILD = None, None, None


def environment_without_signing():
    """This process's environment less any CLASSDROP_SIGN_* a maintainer may have set."""
    return {name: value for name, value in os.environ.items() if not name.startswith("CLASSDROP_SIGN")}


def release(output, *arguments, password=None):
    environment = environment_without_signing()
    if password is not None:
        environment["CLASSDROP_SIGN_PASSWORD"] = password
    return subprocess.run([os.path.join(ROOT, "tools", "release"), "--output", output] + list(arguments),
                          capture_output=True, text=True, env=environment, cwd=ROOT)


def folder_contents(folder):
    """{relative path: SHA-256} of every file under the folder."""
    contents = {}
    for parent, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(parent, name)
            with open(path, "rb") as handle:
                contents[os.path.relpath(path, folder)] = hashlib.sha256(handle.read()).hexdigest()
    return contents


def signing_environment(pfx):
    """What tools/release sets for installer/sign-file."""
    environment = environment_without_signing()
    environment.update(CLASSDROP_SIGN_PFX=pfx, CLASSDROP_SIGN_PASSWORD=throwaway_signing.PASSWORD,
                       CLASSDROP_SIGN_URL=package.HOMEPAGE)
    return environment


def verify(path, ca):
    return subprocess.run(["osslsigncode", "verify", "-CAfile", ca, "-TSA-CAfile", ca, "-in", path],
                          capture_output=True, text=True)


class SignedReleaseTest(unittest.TestCase):
    """One signed, time-stamped release, made once; each test looks at one side of it."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp()
        cls.authority = throwaway_signing.Authority(os.path.join(cls.scratch, "ca"))
        cls.pfx = cls.authority.pfx("signer", "ClassDrop test signer")
        cls.server = throwaway_signing.TimeStampServer(cls.authority)
        cls.output = os.path.join(cls.scratch, "dist")
        cls.result = release(cls.output, "--sign", cls.pfx, "--timestamp", cls.server.url, "--ca", cls.authority.ca,
                             password=throwaway_signing.PASSWORD)
        cls.server.stop()
        cls.installer_name, cls.zip_name = package.release_names(VERSION)
        programs = os.path.join(cls.scratch, "programs")
        cls.programs = {"installer": os.path.join(cls.output, cls.installer_name)}
        if cls.result.returncode == 0:
            subprocess.run(["7zz", "e", "-o" + programs, cls.programs["installer"], "uninstall.exe"],
                           check=True, capture_output=True)
            subprocess.run(["7zz", "e", "-o" + programs, os.path.join(cls.output, cls.zip_name), "classdrop.exe"],
                           check=True, capture_output=True)
        cls.programs["uninstaller"] = os.path.join(programs, "uninstall.exe")
        cls.programs["zip classdrop.exe"] = os.path.join(programs, "classdrop.exe")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def test_the_release_succeeds_and_its_own_check_passes(self):
        self.assertEqual(self.result.returncode, 0, self.result.stdout + self.result.stderr)
        self.assertNotIn("FAIL", self.result.stdout)

    def test_all_three_programs_verify_against_the_authority(self):
        for label, path in self.programs.items():
            with self.subTest(label):
                result = verify(path, self.authority.ca)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertIn("Signature verification: ok", result.stdout)
                self.assertIn("Subject: /CN=ClassDrop test signer", result.stdout)
                self.assertIn("Text description: ClassDrop", result.stdout)
                self.assertIn("URL description: %s" % package.HOMEPAGE, result.stdout)
                self.assertIn("Timestamp Server Signature verification: ok", result.stdout)

    def test_one_flipped_byte_fails_the_verification(self):
        for label, path in self.programs.items():
            with self.subTest(label):
                with open(path, "rb") as handle:
                    data = bytearray(handle.read())
                # A byte of the code, well before the signature at the end.
                data[len(data) // 3] ^= 0x01
                damaged = os.path.join(self.scratch, "damaged.exe")
                with open(damaged, "wb") as handle:
                    handle.write(data)
                result = verify(damaged, self.authority.ca)
                self.assertNotEqual(result.returncode, 0, result.stdout)
                self.assertIn("mismatch", (result.stdout + result.stderr).lower())

    def test_another_authority_is_not_trusted(self):
        other = throwaway_signing.Authority(os.path.join(self.scratch, "other-ca"), "Some other CA")
        result = verify(self.programs["installer"], other.ca)
        self.assertNotEqual(result.returncode, 0, result.stdout)

    def test_the_sums_cover_every_file_as_downloaded(self):
        # A release page holds the files side by side, without the output folder's winget/ and
        # scoop/: the sums are checked where a user downloads them all to.
        downloads = os.path.join(self.scratch, "downloads")
        os.makedirs(downloads)
        for path in folder_contents(self.output):
            shutil.copy(os.path.join(self.output, path), os.path.join(downloads, os.path.basename(path)))
        listed = subprocess.run(["sha256sum", "-c", "SHA256SUMS"], cwd=downloads, capture_output=True, text=True)
        self.assertEqual(listed.returncode, 0, listed.stdout + listed.stderr)
        checked = {line.rsplit(":", 1)[0] for line in listed.stdout.splitlines()}
        self.assertEqual(checked, {os.path.basename(path) for path in folder_contents(self.output)} - {"SHA256SUMS"})


def code_signing(authority):
    return authority.pfx("signer", "ClassDrop test signer")


def web_server(authority):
    return authority.pfx("server", "classdrop.example", extensions="web_server")


def code_signing_without_signatures(authority):
    return authority.pfx("enciphering", "ClassDrop test signer", extensions="code_signing_without_signatures")


def certificate_without_key(authority):
    return authority.pfx_without_key("signer", "ClassDrop test signer")


# name, the .pfx, its password (None: the variable unset), answers of a time-stamping server (None:
# no server), words of the message
FAILED_SIGNINGS = [
    ("a wrong password", code_signing, "not the password", None, "with the password in CLASSDROP_SIGN_PASSWORD"),
    ("no password at all", code_signing, None, None, "set CLASSDROP_SIGN_PASSWORD"),
    ("a certificate for web servers", web_server, throwaway_signing.PASSWORD, None,
     "cannot sign code: its extended key usage does not include code signing"),
    ("a code-signing certificate whose key usage leaves out signatures", code_signing_without_signatures,
     throwaway_signing.PASSWORD, None, "cannot sign code: its key usage does not include digital signatures"),
    ("a .pfx without the private key", certificate_without_key, throwaway_signing.PASSWORD, None,
     "holds no private key"),
    # The certificate is good: these fail while programs are signed, at the first (classdrop.exe),
    # or at the installer, after classdrop.exe and the uninstaller were signed.
    ("a time-stamping server that refuses every request", code_signing, throwaway_signing.PASSWORD, 0,
     "osslsigncode could not sign"),
    ("a time-stamping server that fails after two signatures", code_signing, throwaway_signing.PASSWORD, 2,
     "osslsigncode could not sign"),
]


class FailedSigningTest(unittest.TestCase):
    """A signing that cannot go through stops the release with a message that says why, and leaves
    the output folder as it was: here it holds an earlier unsigned release, which must come out
    untouched, with no signed file and no scratch folder added."""

    def setUp(self):
        self.scratch = tempfile.mkdtemp()
        self.authority = throwaway_signing.Authority(os.path.join(self.scratch, "ca"))

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def test_each_failed_signing_leaves_the_folder_as_it_was(self):
        for name, make_pfx, password, answers, words in FAILED_SIGNINGS:
            with self.subTest(name):
                output = os.path.join(self.scratch, "dist")
                shutil.rmtree(output, ignore_errors=True)
                shutil.copytree(RELEASE, output)
                arguments = ["--sign", make_pfx(self.authority)]
                server = None if answers is None else throwaway_signing.TimeStampServer(self.authority, answers)
                try:
                    if server:
                        arguments += ["--timestamp", server.url]
                    result = release(output, *arguments, password=password)
                finally:
                    if server:
                        server.stop()
                self.assertNotEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertIn(words, result.stderr)
                if server:
                    self.assertEqual(server.requests, answers, "time stamps given before the failure")
                self.assertEqual(folder_contents(output), folder_contents(RELEASE), "the output folder changed")
                self.assertEqual(sorted(os.listdir(output)), sorted(os.listdir(RELEASE)), "a scratch folder was left")


class UnsignedReleaseTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def test_the_same_commit_gives_the_same_bytes(self):
        output = os.path.join(self.scratch, "again")
        result = release(output)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(folder_contents(output), folder_contents(RELEASE))

    def test_another_download_base_is_in_every_address(self):
        base = "https://downloads.example.org/classdrop/$version"
        output = os.path.join(self.scratch, "elsewhere")
        result = release(output, "--url-base", base)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        folder = "https://downloads.example.org/classdrop/%s/" % package.short_version(VERSION)
        with open(os.path.join(output, "winget", "ClassDrop.ClassDrop.installer.yaml"), encoding="utf-8") as handle:
            installers = yaml.safe_load(handle)["Installers"]
        self.assertEqual(sorted(entry["InstallerUrl"] for entry in installers),
                         sorted(folder + name for name in package.release_names(VERSION)))
        with open(os.path.join(output, "scoop", "classdrop.json"), encoding="utf-8") as handle:
            scoop = json.load(handle)
        self.assertEqual(scoop["url"], folder + package.release_names(VERSION)[1])
        self.assertEqual(scoop["autoupdate"]["url"], base + "/classdrop-$version-win32.zip")
        self.assertEqual(scoop["checkver"], {"url": "https://downloads.example.org/classdrop/", "regex": r"([\d.]+)/"})
        # The installer and the zip are those of the default base: only the manifests differ.
        for name in package.release_names(VERSION):
            self.assertEqual(folder_contents(output)[name], folder_contents(RELEASE)[name])


class SignedInstallUnderWineTest(unittest.TestCase):
    """The uninstaller a signed installer writes at install time is the signed one, and it still
    uninstalls: a signature appended to an NSIS program must not trip its own integrity check."""

    def setUp(self):
        self.scratch = tempfile.mkdtemp()
        authority = throwaway_signing.Authority(os.path.join(self.scratch, "ca"))
        self.ca = authority.ca
        # A build folder of its own, so the x86_64 build's staged files stay unsigned.
        build = os.path.join(self.scratch, "build")
        os.makedirs(os.path.join(build, "resources"))
        shutil.copy2(os.path.join(WIN64_BUILD, "classdrop.exe"), build)
        shutil.copy2(os.path.join(WIN64_BUILD, "resources", "classdrop.ico"), os.path.join(build, "resources"))
        self.setup = os.path.join(self.scratch, "classdrop-win64-setup.exe")
        subprocess.run([os.path.join(ROOT, "installer", "build-installer"), "--sign", "amd64", build, VERSION,
                        self.setup], check=True, capture_output=True, env=signing_environment(
                            authority.pfx("signer", "ClassDrop test signer")))
        # A prefix and a home of its own: Wine links the desktop to folders in HOME.
        self.environment = dict(os.environ, WINEPREFIX=os.path.join(self.scratch, "prefix"), WINEDEBUG="-all",
                                HOME=os.path.join(self.scratch, "home"),
                                WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=")
        os.makedirs(self.environment["HOME"])

    def tearDown(self):
        subprocess.run(["/usr/lib/wine/wineserver", "-k"], env=self.environment, capture_output=True)
        shutil.rmtree(self.scratch)

    def wine(self, *arguments):
        return subprocess.run(["/usr/lib/wine/wine64"] + list(arguments), env=self.environment,
                              capture_output=True, timeout=300)

    def test_the_installed_uninstaller_is_signed_and_uninstalls(self):
        self.assertEqual(self.wine(self.setup, "/S").returncode, 0)
        users = os.path.join(self.environment["WINEPREFIX"], "drive_c", "users")
        folder = next(os.path.join(users, user, "AppData", "Local", "Programs", "ClassDrop")
                      for user in os.listdir(users) if user != "Public")
        for name in ("uninstall.exe", "classdrop.exe"):
            with self.subTest(name):
                result = verify(os.path.join(folder, name), self.ca)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertIn("Subject: /CN=ClassDrop test signer", result.stdout)
                self.assertIn("Text description: ClassDrop", result.stdout)

        self.assertEqual(self.wine(os.path.join(folder, "uninstall.exe"), "/S").returncode, 0)
        # The uninstaller runs on from a copy of itself in TEMP; it is done when the folder is gone.
        deadline = time.monotonic() + 60
        while os.path.exists(folder) and time.monotonic() < deadline:
            time.sleep(0.5)
        self.assertFalse(os.path.exists(folder), "left after uninstalling: %s" % (
            os.listdir(folder) if os.path.exists(folder) else ""))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: release_test.py RELEASE_FOLDER VERSION WIN64_BUILD")
    RELEASE, VERSION, WIN64_BUILD = sys.argv[1], sys.argv[2], sys.argv[3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
