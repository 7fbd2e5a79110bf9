"""The package managers' manifests of a release, read with a YAML and a JSON parser and held to the
published schemas (winget's v1.10.0 version, installer and defaultLocale manifests, Scoop's app
manifest), to the release files' own sums and to the download base.

Used by tools/check-release; each check answers (passed, message).
"""

import hashlib
import json
import os
import re

import yaml

import package

# The fields winget's v1.10.0 schemas require, per manifest type; together they are the singleton
# schema's required fields.
WINGET_REQUIRED = {
    "version": ("PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType", "ManifestVersion"),
    "installer": ("PackageIdentifier", "PackageVersion", "Installers", "ManifestType", "ManifestVersion"),
    "defaultLocale": ("PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PackageName",
                      "License", "ShortDescription", "ManifestType", "ManifestVersion"),
}
WINGET_INSTALLER_REQUIRED = ("Architecture", "InstallerUrl", "InstallerSha256")
# The schemas' forms of the values this release uses: patterns, lengths and enumerations.
WINGET_PART = r"[^\.\s\\/:\*\?\"<>\|\x01-\x1f]{1,32}"
WINGET_FORMS = {
    "PackageIdentifier": lambda v: re.fullmatch(r"%s(\.%s){1,7}" % (WINGET_PART, WINGET_PART), v) and len(v) <= 128,
    "PackageVersion": lambda v: re.fullmatch(r"[^\\/:\*\?\"<>\|\x01-\x1f]+", v) and len(v) <= 128,
    "DefaultLocale": lambda v: re.fullmatch(r"([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*", v),
    "PackageLocale": lambda v: re.fullmatch(r"([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*", v),
    "ManifestVersion": lambda v: re.fullmatch(r"\d{1,5}\.\d{1,5}\.\d{1,5}", v),
    "Publisher": lambda v: 2 <= len(v) <= 256,
    "PackageName": lambda v: 2 <= len(v) <= 256,
    "License": lambda v: 3 <= len(v) <= 512,
    "ShortDescription": lambda v: 3 <= len(v) <= 256,
    "Architecture": lambda v: v in ("x86", "x64", "arm", "arm64", "neutral"),
    "InstallerType": lambda v: v in ("msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn",
                                     "pwa", "portable", "advinstExe", "advinstMsi"),
    "NestedInstallerType": lambda v: v in ("msix", "msi", "appx", "exe", "inno", "nullsoft", "wix", "burn",
                                           "portable", "advinstExe", "advinstMsi"),
    "Scope": lambda v: v in ("user", "machine"),
    "InstallerUrl": lambda v: re.fullmatch(r"[Hh][Tt][Tt][Pp][Ss]?://.+", v) and len(v) <= 2048,
    "InstallerSha256": lambda v: re.fullmatch(r"[A-Fa-f0-9]{64}", v),
}
MINIMUM_MANIFEST_VERSION = (1, 10, 0)

# Scoop's schema requires only "version" and allows no other top-level names than these.
SCOOP_PROPERTIES = {"_comment", "##", "architecture", "autoupdate", "bin", "persist", "checkver", "cookie",
                    "depends", "description", "env_add_path", "env_set", "extract_dir", "extract_to", "hash",
                    "homepage", "innosetup", "installer", "license", "msi", "notes", "post_install",
                    "pre_install", "psmodule", "shortcuts", "suggest", "uninstaller", "url", "version"}
SCOOP_FIELDS = ("version", "description", "homepage", "license", "url", "hash", "bin", "shortcuts",
                "checkver", "autoupdate")


def winget_names():
    stem = package.WINGET_IDENTIFIER
    return {"version": "winget/%s.yaml" % stem, "installer": "winget/%s.installer.yaml" % stem,
            "defaultLocale": "winget/%s.locale.%s.yaml" % (stem, package.WINGET_LOCALE)}


SCOOP_NAME = "scoop/classdrop.json"


def manifest_names():
    return list(winget_names().values()) + [SCOOP_NAME]


def file_sum(folder, name):
    try:
        with open(os.path.join(folder, name), "rb") as handle:
            return hashlib.sha256(handle.read()).hexdigest()
    except OSError:
        return None


def field_problems(document, required, where):
    problems = []
    for name in required:
        if name not in document or document[name] in (None, "", []):
            problems.append("%s lacks %s" % (where, name))
    for name, value in document.items():
        form = WINGET_FORMS.get(name)
        if form and (not isinstance(value, str) or not form(value)):
            problems.append("%s %s %r is not of the schema's form" % (where, name, value))
    return problems


def check_installer_entry(entry, index, folder, version, base):
    """Problems of one entry of Installers; the file it names is matched by its InstallerType."""
    where = "Installers[%d]" % index
    if not isinstance(entry, dict):
        return ["%s is not a mapping" % where]
    problems = field_problems(entry, WINGET_INSTALLER_REQUIRED + ("InstallerType",), where)
    installer_name, zip_name = package.release_names(version)
    kind = entry.get("InstallerType")
    if kind == "nullsoft":
        name = installer_name
        if entry.get("Scope") != "user":
            problems.append("%s (nullsoft) Scope %r, expected 'user'" % (where, entry.get("Scope")))
        switches = entry.get("InstallerSwitches") or {}
        for switch in ("Silent", "SilentWithProgress"):
            if "/S" not in str(switches.get(switch, "")).split():
                problems.append("%s (nullsoft) InstallerSwitches.%s %r lacks /S" % (where, switch, switches.get(switch)))
    elif kind == "zip":
        name = zip_name
        if entry.get("NestedInstallerType") != "portable":
            problems.append("%s (zip) NestedInstallerType %r, expected 'portable'" % (where, entry.get("NestedInstallerType")))
        nested = entry.get("NestedInstallerFiles") or []
        wanted = {"RelativeFilePath": "classdrop.exe", "PortableCommandAlias": package.COMMAND}
        if not any(isinstance(item, dict) and all(item.get(k) == v for k, v in wanted.items()) for item in nested):
            problems.append("%s (zip) NestedInstallerFiles %r lacks classdrop.exe with the alias %r"
                            % (where, nested, package.COMMAND))
    else:
        return problems + ["%s InstallerType %r: expected nullsoft or zip" % (where, kind)]
    expected_url = package.download_url(base, version, name)
    if entry.get("InstallerUrl") != expected_url:
        problems.append("%s (%s) InstallerUrl %r, expected %r" % (where, kind, entry.get("InstallerUrl"), expected_url))
    actual = file_sum(folder, name)
    if actual and "InstallerSha256" in entry and str(entry["InstallerSha256"]).lower() != actual:
        problems.append("%s (%s) InstallerSha256 %s is not the sum of %s (%s)"
                        % (where, kind, entry.get("InstallerSha256"), name, actual.upper()))
    return problems


def check_winget(folder, version, base):
    documents = {}
    results = []
    for kind, name in winget_names().items():
        try:
            with open(os.path.join(folder, name), encoding="utf-8") as handle:
                documents[kind] = yaml.safe_load(handle)
        except OSError:
            results.append((False, "%s: missing" % name))
            continue
        except (yaml.YAMLError, UnicodeDecodeError) as error:
            results.append((False, "%s: not YAML (%s)" % (name, str(error).splitlines()[0])))
            continue
        document = documents[kind]
        if not isinstance(document, dict):
            results.append((False, "%s: not a mapping" % name))
            del documents[kind]
            continue
        problems = field_problems(document, WINGET_REQUIRED[kind], "")
        if document.get("ManifestType") != kind:
            problems.append("ManifestType %r, expected %r" % (document.get("ManifestType"), kind))
        if document.get("PackageIdentifier") != package.WINGET_IDENTIFIER:
            problems.append("PackageIdentifier %r, expected %r" % (document.get("PackageIdentifier"),
                                                                    package.WINGET_IDENTIFIER))
        if document.get("PackageVersion") != version:
            problems.append("PackageVersion %r, expected %r" % (document.get("PackageVersion"), version))
        if kind == "installer":
            installers = document.get("Installers")
            if not isinstance(installers, list):
                problems.append("Installers is not a list")
            else:
                for index, entry in enumerate(installers):
                    problems.extend(check_installer_entry(entry, index, folder, version, base))
                kinds = sorted(str(entry.get("InstallerType")) for entry in installers if isinstance(entry, dict))
                if kinds != ["nullsoft", "zip"]:
                    problems.append("installers of the types %s, expected one nullsoft and one zip" % kinds)
        results.append((not problems, "%s: %s" % (name, "; ".join(p.strip() for p in problems)
                                                  or "the schema's required fields, %s %s" % (kind, version))))
    if len(documents) == len(WINGET_REQUIRED):
        results.extend(check_winget_together(documents))
    return results


def check_winget_together(documents):
    results = []
    manifest_versions = sorted({str(document.get("ManifestVersion")) for document in documents.values()})
    if len(manifest_versions) != 1:
        results.append((False, "winget: more than one ManifestVersion: %s" % ", ".join(manifest_versions)))
    elif not re.fullmatch(r"\d+\.\d+\.\d+", manifest_versions[0]) or \
            tuple(int(part) for part in manifest_versions[0].split(".")) < MINIMUM_MANIFEST_VERSION:
        results.append((False, "winget: ManifestVersion %s, expected 1.10.0 or newer" % manifest_versions[0]))
    else:
        results.append((True, "winget: ManifestVersion %s in every file" % manifest_versions[0]))
    default, locale = documents["version"].get("DefaultLocale"), documents["defaultLocale"].get("PackageLocale")
    results.append((default == locale == package.WINGET_LOCALE,
                    "winget: DefaultLocale %s, the locale file's PackageLocale %s" % (default, locale)))
    return results


def check_scoop(folder, version, base):
    try:
        with open(os.path.join(folder, SCOOP_NAME), encoding="utf-8") as handle:
            manifest = json.load(handle)
    except OSError:
        return [(False, "%s: missing" % SCOOP_NAME)]
    except (ValueError, UnicodeDecodeError) as error:
        return [(False, "%s: not JSON (%s)" % (SCOOP_NAME, error))]
    if not isinstance(manifest, dict):
        return [(False, "%s: not an object" % SCOOP_NAME)]
    _, zip_name = package.release_names(version)
    short = package.short_version(version)
    problems = ["lacks %s" % name for name in SCOOP_FIELDS if name not in manifest]
    problems += ["%s is not a property of Scoop's schema" % name for name in sorted(set(manifest) - SCOOP_PROPERTIES)]
    if manifest.get("version") != short or not re.fullmatch(r"[\w\-.+_]+", str(manifest.get("version"))):
        problems.append("version %r, expected %r" % (manifest.get("version"), short))
    if not re.fullmatch(r"https?://\S+", str(manifest.get("homepage", ""))):
        problems.append("homepage %r is no address" % manifest.get("homepage"))
    expected_url = package.download_url(base, version, zip_name)
    if manifest.get("url") != expected_url:
        problems.append("url %r, expected %r" % (manifest.get("url"), expected_url))
    actual = file_sum(folder, zip_name)
    listed = str(manifest.get("hash", "")).lower()
    if actual and listed not in (actual, "sha256:" + actual):
        problems.append("hash %s is not the sum of %s (%s)" % (manifest.get("hash"), zip_name, actual))
    bin_entries = manifest.get("bin")
    if "bin" in manifest and "classdrop.exe" not in ([bin_entries] if isinstance(bin_entries, str) else [
            entry if isinstance(entry, str) else (entry or [None])[0] for entry in bin_entries or []]):
        problems.append("bin %r does not name classdrop.exe" % (bin_entries,))
    shortcuts = manifest.get("shortcuts")
    if "shortcuts" in manifest and not (isinstance(shortcuts, list) and shortcuts and all(
            isinstance(item, list) and 2 <= len(item) <= 4 and all(isinstance(part, str) for part in item)
            for item in shortcuts) and any(item[0] == "classdrop.exe" for item in shortcuts)):
        problems.append("shortcuts %r: expected [[\"classdrop.exe\", name], ...]" % (shortcuts,))
    problems += check_scoop_updates(manifest, version, base)
    return [(not problems, "%s: %s" % (SCOOP_NAME, "; ".join(problems) or "version %s, url and hash of %s, "
                                       "bin, shortcuts, checkver and autoupdate on %s" % (short, zip_name, base)))]


def check_scoop_updates(manifest, version, base):
    """autoupdate must give this release's address for this version, and checkver must find the
    version where the base puts it."""
    problems = []
    short = package.short_version(version)
    _, zip_name = package.release_names(version)
    autoupdate = manifest.get("autoupdate")
    update_url = autoupdate.get("url") if isinstance(autoupdate, dict) else None
    if not isinstance(update_url, str) or update_url.replace(package.VERSION_VARIABLE, short) != manifest.get("url") \
            or package.VERSION_VARIABLE not in update_url:
        problems.append("autoupdate url %r does not give the url for version %s" % (update_url, short))
    checkver = manifest.get("checkver")
    if isinstance(checkver, dict) and "github" in checkver:
        if not base.startswith(str(checkver["github"]).rstrip("/") + "/releases/download/"):
            problems.append("checkver github %r is not the repository of %s" % (checkver["github"], base))
    elif isinstance(checkver, dict) and "url" in checkver and "regex" in checkver:
        address = package.download_url(base, version, zip_name)
        try:
            found = address.startswith(checkver["url"]) and re.search(checkver["regex"], address[len(checkver["url"]):])
        except re.error:
            found = None
        if not found or not found.groups() or found.group(1) != short:
            problems.append("checkver %r does not find %s in %s" % (checkver, short, address))
    else:
        problems.append("checkver %r: expected github, or url and regex" % (checkver,))
    return problems


def check(folder, version, base):
    return check_winget(folder, version, base) + check_scoop(folder, version, base)
