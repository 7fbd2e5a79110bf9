"""The Authenticode signatures of a release: the installer, the uninstaller packed in it and the
zip's classdrop.exe, verified with osslsigncode against the certificates given (or the system's).

Used by tools/check-release; each check answers (passed, message).
"""

import os
import re
import subprocess
import tempfile

# The data directory of the certificate table: an Authenticode signature lives there.
DIRECTORY_SECURITY = 4
SIGNATURE_NAME = "ClassDrop"
SYSTEM_CERTIFICATES = "/etc/ssl/certs/ca-certificates.crt"


def is_signed(image):
    """True when the PE image (tools/check-product's PeImage) carries a certificate table."""
    return image.directory(DIRECTORY_SECURITY)[1] > 0


def extract_uninstaller(installer_path):
    """The uninstaller packed in the installer (7-Zip reads NSIS installers), or None when the
    installer holds only its data: then the installer writes it at install time in front of its
    own header, and it is not signed. Raises OSError when it cannot be read."""
    def seven_zip(*arguments):
        try:
            return subprocess.run(["7zz"] + list(arguments), capture_output=True)
        except FileNotFoundError:
            raise OSError("7zz (Debian package 7zip) is not installed")
    listing = seven_zip("l", "-ba", "-slt", installer_path)
    paths = re.findall(rb"^Path = (.*)$", listing.stdout, re.MULTILINE)
    if b"uninstall.exe" not in paths:
        if b"uninstall.exe.nsis" in paths:
            return None
        raise OSError("7-Zip finds no uninstall.exe in the installer (exit code %d)" % listing.returncode)
    result = seven_zip("e", "-so", installer_path, "uninstall.exe")
    if result.returncode != 0 or not result.stdout.startswith(b"MZ"):
        raise OSError("7-Zip cannot unpack uninstall.exe from the installer (exit code %d)" % result.returncode)
    return result.stdout


def field(output, name):
    match = re.search(r"^\s*%s\s*:\s*(.*?)\s*$" % re.escape(name), output, re.MULTILINE)
    return match.group(1) if match else None


def verify(data, label, homepage, ca=None):
    """Verifies one signed program's signature; the name and address in it must be the program's."""
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "signed.exe")
        with open(path, "wb") as handle:
            handle.write(data)
        command = ["osslsigncode", "verify", "-in", path]
        if ca:
            # A time-stamping authority is trusted when it is in the file given or the system's.
            authorities = os.path.join(scratch, "time-stamping-authorities.pem")
            with open(authorities, "wb") as bundle:
                for source in (ca, SYSTEM_CERTIFICATES):
                    if os.path.isfile(source):
                        with open(source, "rb") as handle:
                            bundle.write(handle.read().rstrip(b"\n") + b"\n")
            command += ["-CAfile", ca, "-TSA-CAfile", authorities]
        try:
            result = subprocess.run(command, capture_output=True, text=True, errors="replace")
        except FileNotFoundError:
            return False, "%s: osslsigncode (Debian package osslsigncode) is not installed" % label
    output = result.stdout + result.stderr
    signer = re.search(r"Signer #0:\s*\n\s*Subject:\s*(.*)", output)
    if result.returncode != 0 or "Signature verification: ok" not in output:
        reasons = [re.sub(r"\s+", " ", line.strip()) for line in output.splitlines()
                   if re.search(r"mismatch|invalid|failed|error|unable", line, re.IGNORECASE)]
        return False, "%s: the signature does not verify%s%s: %s" % (
            label, " against %s" % ca if ca else " against the system's certificates",
            " (signer %s)" % signer.group(1).strip() if signer else "",
            "; ".join(reasons[:3]) or "osslsigncode failed")
    shown = "%s: signed by %s" % (label, signer.group(1).strip() if signer else "an unknown signer")
    problems = []
    if field(output, "Text description") != SIGNATURE_NAME:
        problems.append("name %r, expected %r" % (field(output, "Text description"), SIGNATURE_NAME))
    if field(output, "URL description") != homepage:
        problems.append("address %r, expected %r" % (field(output, "URL description"), homepage))
    stamped = "Timestamp is not available" not in output
    if stamped and "Timestamp Server Signature verification: ok" not in output:
        problems.append("timestamp does not verify")
    if problems:
        return False, "%s; the signature's %s" % (shown, ", ".join(problems))
    return True, "%s, verified; name %s, address %s; %s" % (
        shown, SIGNATURE_NAME, homepage, "time-stamped" if stamped else "no timestamp")


def check(programs, homepage, ca=None):
    """programs: [(label, bytes, PeImage)], bytes and image None for a program that cannot be signed
    as it is packed. With `ca` every program must be signed and verify against it. Without, a
    release with no signature at all is an unsigned one; one signed file means all must be,
    verified against the system's certificates."""
    signed = [image is not None and is_signed(image) for _, _, image in programs]
    if ca is None and not any(signed):
        return [(True, "signatures: none (an unsigned release; --ca requires and verifies them)")]
    results = []
    for (label, data, _), has_signature in zip(programs, signed):
        if not has_signature:
            results.append((False, "%s: not signed%s" % (label, "" if data else " (the installer writes it at "
                                                                              "install time, unsigned)")))
        else:
            results.append(verify(data, label, homepage, ca))
    return results
