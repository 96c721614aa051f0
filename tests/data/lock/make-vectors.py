#!/usr/bin/python3
# Writes the known-answer vectors of the sheet lock with tools that are not part of the
# program: python3-cryptography (AES-GCM, PBKDF2) and the openssl command (PBKDF2 again).
# Run once; the outputs are committed and the tests only read them.
import base64, json, subprocess, unicodedata
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC
from cryptography.hazmat.primitives import hashes

HEADER = ("VELLORA-ZAMCENO-1\nTento list je zamčený v aplikaci Vellora. Otevřete ho tam a "
          "odemkněte heslem zamčených listů.\n\n").encode("utf-8")
assert len(HEADER) == 120


def pbkdf2(password, salt, rounds):
    pw = unicodedata.normalize("NFC", password).encode("utf-8")
    key = PBKDF2HMAC(algorithm=hashes.SHA256(), length=32, salt=salt, iterations=rounds).derive(pw)
    cli = subprocess.run(["openssl", "kdf", "-keylen", "32", "-kdfopt", "digest:SHA256",
                          "-kdfopt", "hexpass:" + pw.hex(), "-kdfopt", "hexsalt:" + salt.hex(),
                          "-kdfopt", "iter:%d" % rounds, "PBKDF2"],
                         check=True, capture_output=True, text=True).stdout.strip()
    assert cli.replace(":", "").lower() == key.hex(), (cli, key.hex())
    return key


def box(key, nonce, plain):
    return nonce + AESGCM(key).encrypt(nonce, plain, None)


def locked_file(b):
    text = base64.b64encode(b).decode("ascii")
    lines = [text[i:i + 76] for i in range(0, len(text), 76)]
    return HEADER + "\n".join(lines).encode("ascii") + b"\n"


password = "Žluťoučký kůň úpěl ďábelské ódy"
salt = bytes.fromhex("3f9a1c6e0b2d4f7185a6c3e9d0b41728")
rounds = 310000
key = pbkdf2(password, salt, rounds)

vectors = {
    "pbkdf2": [
        {"password": password, "salt": salt.hex(), "rounds": rounds, "key": key.hex()},
        {"password": "correct horse battery staple", "salt": "000102030405060708090a0b0c0d0e0f",
         "rounds": 100000,
         "key": pbkdf2("correct horse battery staple", bytes(range(16)), 100000).hex()},
        {"password": "", "salt": "ffeeddccbbaa99887766554433221100", "rounds": 10000000,
         "key": pbkdf2("", bytes.fromhex("ffeeddccbbaa99887766554433221100"), 10000000).hex()},
    ],
    "lock": {
        "salt": base64.b64encode(salt).decode(),
        "check": base64.b64encode(box(key, bytes.fromhex("0102030405060708090a0b0c"),
                                      b"vellora-check-01")).decode(),
        "rounds": rounds,
        "hint": "kůň",
    },
    "password": password,
    # A check value around another 16-byte constant, as another build may have written.
    "foreignCheck": base64.b64encode(box(key, bytes.fromhex("a1a2a3a4a5a6a7a8a9aaabac"),
                                         b"SOME-OTHER-CONST")).decode(),
}

with open("sheet-plain.md", "rb") as f:
    plain = f.read()
with open("sheet-sealed.md", "wb") as f:
    f.write(locked_file(box(key, bytes.fromhex("c0ffee00112233445566778a"), plain)))
# A sound box whose content is not UTF-8: opening must refuse it.
with open("invalid-utf8-sealed.md", "wb") as f:
    f.write(locked_file(box(key, bytes.fromhex("0f0e0d0c0b0a090807060504"), b"ok \xff\xfe \xc3")))
with open("vectors.json", "w", encoding="utf-8") as f:
    json.dump(vectors, f, ensure_ascii=False, indent=2)
    f.write("\n")
