"""What the release files and the package managers' manifests say about ClassDrop, in one place.

tools/release, the manifest writer and tools/check-release all read these. Run as a script,
`package.py homepage` or `package.py url-base` prints that value for the shell scripts.
"""

import re
import sys

NAME = "ClassDrop"
PUBLISHER = "the ClassDrop developers"
HOMEPAGE = "https://github.com/classdrop/classdrop"
LICENSE = "MIT"
SHORT_DESCRIPTION = "Runs a compiled Java class, a jar or a source file dropped on its icon, in a console that stays open."
# winget's identifier is Publisher.Package; the Scoop manifest is named after the command.
WINGET_IDENTIFIER = "ClassDrop.ClassDrop"
WINGET_LOCALE = "en-US"
WINGET_MANIFEST_VERSION = "1.10.0"
COMMAND = "classdrop"
# Where a release's files are downloaded from. "$version" stands for the release's A.B.C: GitHub
# keeps each release's files under its tag. Scoop's autoupdate uses the same variable, so the base
# goes into it unchanged.
DEFAULT_URL_BASE = HOMEPAGE + "/releases/download/v$version"
VERSION_VARIABLE = "$version"


def short_version(version):
    """A.B.C of the four-part A.B.C.D: the file names and the download folders use it."""
    return ".".join(version.split(".")[:3])


def release_names(version):
    """The installer's and the zip's file names for the four-part version."""
    short = short_version(version)
    return "classdrop-%s-win32-setup.exe" % short, "classdrop-%s-win32.zip" % short


def zip_name_template():
    return "classdrop-%s-win32.zip" % VERSION_VARIABLE


def download_url(base, version, name):
    """The address of one release file under the base, for the four-part version."""
    return base.replace(VERSION_VARIABLE, short_version(version)).rstrip("/") + "/" + name


def github_repository(base):
    """https://github.com/OWNER/REPO when the base is that repository's release downloads, else None."""
    match = re.fullmatch(r"(https://github\.com/[^/]+/[^/]+)/releases/download/.*", base)
    return match.group(1) if match else None


def scoop_checkver(base):
    """How Scoop finds the newest version: GitHub's latest release for a GitHub base; otherwise the
    listing of the folder above the per-version one (or of the base itself, when every release's
    files lie in one folder), searched for the version."""
    repository = github_repository(base)
    if repository:
        return {"github": repository}
    base = base.rstrip("/")
    if VERSION_VARIABLE not in base:
        return {"url": base + "/", "regex": re.escape(zip_name_template()).replace(
            re.escape(VERSION_VARIABLE), r"([\d.]+)")}
    parent, _, folder = base[:base.index(VERSION_VARIABLE)].rpartition("/")
    segment = folder + base[base.index(VERSION_VARIABLE):].split("/")[0]
    return {"url": parent + "/",
            "regex": re.escape(segment).replace(re.escape(VERSION_VARIABLE), r"([\d.]+)") + "/"}


if __name__ == "__main__":
    values = {"homepage": HOMEPAGE, "url-base": DEFAULT_URL_BASE}
    if len(sys.argv) != 2 or sys.argv[1] not in values:
        sys.exit("usage: package.py homepage|url-base")
    print(values[sys.argv[1]])
