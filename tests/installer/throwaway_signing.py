"""A certificate authority made with openssl for one test run, the certificates it issues as .pfx
files, and an RFC 3161 time-stamping server on a local port: what a signed release needs, with
nothing trusted beyond the run.
"""

import http.server
import os
import subprocess
import tempfile
import threading

PASSWORD = "correct horse battery staple"

EXTENSIONS = """\
[req]
distinguished_name = name
prompt = no
[name]
CN = unused
[authority]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[code_signing]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[code_signing_without_signatures]
basicConstraints = CA:false
keyUsage = critical, keyEncipherment
extendedKeyUsage = codeSigning
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[web_server]
basicConstraints = CA:false
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[time_stamping]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[tsa]
default_tsa = local
[local]
dir = {folder}
serial = {folder}/tsa-serial
signer_cert = {folder}/time-stamping.pem
signer_key = {folder}/time-stamping.key
signer_digest = sha256
default_policy = 1.3.6.1.4.1.99999.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
"""


def openssl(*arguments, **options):
    subprocess.run(("openssl",) + arguments, check=True, capture_output=True, **options)


class Authority:
    """A CA in a scratch folder; `ca` is its certificate, the file a verifier trusts."""

    def __init__(self, folder, name="ClassDrop test CA"):
        os.makedirs(folder, exist_ok=True)
        self.folder = folder
        self.config = os.path.join(folder, "openssl.cnf")
        with open(self.config, "w") as handle:
            handle.write(EXTENSIONS.format(folder=folder))
        self.key = self.path("ca.key")
        self.ca = self.path("ca.pem")
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", self.key, "-out", self.ca,
                "-days", "2", "-subj", "/CN=" + name, "-config", self.config, "-extensions", "authority")

    def path(self, name):
        return os.path.join(self.folder, name)

    def issue(self, stem, subject, extensions):
        """A key and certificate stem.key / stem.pem for the given extension section."""
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", self.path(stem + ".key"),
                "-out", self.path(stem + ".csr"), "-subj", "/CN=" + subject, "-config", self.config)
        openssl("x509", "-req", "-in", self.path(stem + ".csr"), "-CA", self.ca, "-CAkey", self.key,
                "-CAcreateserial", "-out", self.path(stem + ".pem"), "-days", "2",
                "-extfile", self.config, "-extensions", extensions)
        return self.path(stem + ".pem")

    def pfx(self, stem, subject, extensions="code_signing", password=PASSWORD):
        """A .pfx holding the key, its certificate and the CA's, as a certificate vendor gives it."""
        self.issue(stem, subject, extensions)
        openssl("pkcs12", "-export", "-inkey", self.path(stem + ".key"), "-in", self.path(stem + ".pem"),
                "-certfile", self.ca, "-out", self.path(stem + ".pfx"), "-passout", "env:THROWAWAY_PASSWORD",
                env=dict(os.environ, THROWAWAY_PASSWORD=password))
        return self.path(stem + ".pfx")


    def pfx_without_key(self, stem, subject, password=PASSWORD):
        """A .pfx holding only the certificate, as an export without the private key gives it."""
        self.issue(stem, subject, "code_signing")
        openssl("pkcs12", "-export", "-nokeys", "-in", self.path(stem + ".pem"), "-out", self.path(stem + "-only.pfx"),
                "-passout", "env:THROWAWAY_PASSWORD", env=dict(os.environ, THROWAWAY_PASSWORD=password))
        return self.path(stem + "-only.pfx")


class TimeStampServer:
    """Answers RFC 3161 requests over HTTP on 127.0.0.1 with `openssl ts -reply`, signed by a
    time-stamping certificate of the authority's. `url` is its address; stop() ends it. With
    `answers`, it fails every request after that many, as a server that goes down would."""

    def __init__(self, authority, answers=None):
        authority.issue("time-stamping", "ClassDrop test time-stamping", "time_stamping")
        with open(authority.path("tsa-serial"), "w") as handle:
            handle.write("01\n")
        self.requests = 0
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                if answers is not None and server.requests >= answers:
                    try:
                        self.send_error(503, "out of service")
                    except (BrokenPipeError, ConnectionResetError):
                        pass  # osslsigncode hangs up once it has read the status line
                    return
                with tempfile.TemporaryDirectory() as scratch:
                    query_path, reply_path = os.path.join(scratch, "query"), os.path.join(scratch, "reply")
                    with open(query_path, "wb") as handle:
                        handle.write(query)
                    result = subprocess.run(["openssl", "ts", "-reply", "-config", authority.config,
                                             "-queryfile", query_path, "-out", reply_path], capture_output=True)
                    if result.returncode != 0:
                        self.send_error(500, result.stderr.decode(errors="replace")[:200])
                        return
                    with open(reply_path, "rb") as handle:
                        reply = handle.read()
                server.requests += 1
                self.send_response(200)
                self.send_header("Content-Type", "application/timestamp-reply")
                self.send_header("Content-Length", str(len(reply)))
                self.end_headers()
                self.wfile.write(reply)

            def log_message(self, *_):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
