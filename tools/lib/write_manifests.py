#!/usr/bin/env python3
"""Writes the package managers' manifests for the release files in FOLDER.

Usage: write_manifests.py FOLDER VERSION URL_BASE

  FOLDER/winget/ClassDrop.ClassDrop.yaml                  the version manifest
  FOLDER/winget/ClassDrop.ClassDrop.installer.yaml        the installer and the zip, with their sums
  FOLDER/winget/ClassDrop.ClassDrop.locale.en-US.yaml     the default locale: name, publisher, licence
  FOLDER/scoop/classdrop.json                             the Scoop manifest of the portable zip

The download addresses are URL_BASE/<file name>, "$version" in URL_BASE replaced by A.B.C. The
same input gives the same bytes: keys in a fixed order, no dates.
"""

import hashlib
import json
import os
import sys

import yaml

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import package  # noqa: E402

SCHEMA_HEADER = "# yaml-language-server: $schema=https://aka.ms/winget-manifest.%s.%s.schema.json\n\n"


def sha256(path):
    with open(path, "rb") as handle:
        return hashlib.sha256(handle.read()).hexdigest()


def winget_manifests(version, base, installer_sum, zip_sum):
    """{file name: (schema name, content)} of the multi-file manifest."""
    installer_name, zip_name = package.release_names(version)
    identity = {"PackageIdentifier": package.WINGET_IDENTIFIER, "PackageVersion": version}
    tail = {"ManifestVersion": package.WINGET_MANIFEST_VERSION}
    version_manifest = dict(identity, DefaultLocale=package.WINGET_LOCALE, ManifestType="version", **tail)
    installer_manifest = dict(identity, Installers=[
        {
            "Architecture": "x86",
            "InstallerType": "nullsoft",
            "Scope": "user",
            "InstallerUrl": package.download_url(base, version, installer_name),
            "InstallerSha256": installer_sum.upper(),
            # The installer's own switches: /S installs silently; /D= must come last.
            "InstallerSwitches": {"Silent": "/S", "SilentWithProgress": "/S",
                                  "InstallLocation": "/D=<INSTALLPATH>"},
            # The name of its Apps entry, so that winget knows the installed version.
            "ProductCode": package.NAME,
            "UpgradeBehavior": "install",
        },
        {
            "Architecture": "x86",
            "InstallerType": "zip",
            "NestedInstallerType": "portable",
            "NestedInstallerFiles": [{"RelativeFilePath": "classdrop.exe",
                                      "PortableCommandAlias": package.COMMAND}],
            "InstallerUrl": package.download_url(base, version, zip_name),
            "InstallerSha256": zip_sum.upper(),
        },
    ], ManifestType="installer", **tail)
    locale_manifest = dict(identity, **{
        "PackageLocale": package.WINGET_LOCALE,
        "Publisher": package.PUBLISHER,
        "PublisherUrl": package.HOMEPAGE,
        "PackageName": package.NAME,
        "PackageUrl": package.HOMEPAGE,
        "License": package.LICENSE,
        "ShortDescription": package.SHORT_DESCRIPTION,
        "Moniker": package.COMMAND,
        "Tags": ["java", "class", "jar", "launcher"],
        "ManifestType": "defaultLocale",
    }, **tail)
    stem = package.WINGET_IDENTIFIER
    return {
        stem + ".yaml": ("version", version_manifest),
        stem + ".installer.yaml": ("installer", installer_manifest),
        "%s.locale.%s.yaml" % (stem, package.WINGET_LOCALE): ("defaultLocale", locale_manifest),
    }


def scoop_manifest(version, base, zip_sum):
    _, zip_name = package.release_names(version)
    return {
        "version": package.short_version(version),
        "description": package.SHORT_DESCRIPTION,
        "homepage": package.HOMEPAGE,
        "license": package.LICENSE,
        "url": package.download_url(base, version, zip_name),
        "hash": zip_sum,
        "bin": "classdrop.exe",
        "shortcuts": [["classdrop.exe", package.NAME]],
        "checkver": package.scoop_checkver(base),
        "autoupdate": {"url": base.rstrip("/") + "/" + package.zip_name_template()},
    }


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: write_manifests.py FOLDER VERSION URL_BASE")
    folder, version, base = argv
    installer_name, zip_name = package.release_names(version)
    installer_sum = sha256(os.path.join(folder, installer_name))
    zip_sum = sha256(os.path.join(folder, zip_name))

    os.makedirs(os.path.join(folder, "winget"), exist_ok=True)
    for name, (schema, content) in winget_manifests(version, base, installer_sum, zip_sum).items():
        with open(os.path.join(folder, "winget", name), "w", encoding="utf-8", newline="\n") as handle:
            handle.write(SCHEMA_HEADER % (schema, package.WINGET_MANIFEST_VERSION))
            yaml.safe_dump(content, handle, sort_keys=False, allow_unicode=True, width=1000)

    os.makedirs(os.path.join(folder, "scoop"), exist_ok=True)
    with open(os.path.join(folder, "scoop", "classdrop.json"), "w", encoding="utf-8", newline="\n") as handle:
        json.dump(scoop_manifest(version, base, zip_sum), handle, indent=4)
        handle.write("\n")


if __name__ == "__main__":
    main(sys.argv[1:])
