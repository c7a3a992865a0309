#!/usr/bin/env python3
"""Makes the browser build's data package the same bytes from the same data on any machine.

The packager takes a folder's files in the order the file system lists them, which differs
between machines, and names each package with a fresh random id. So the build names the
files one by one in sorted order, and the package's id is made from its contents.

    data_package.py list FOLDER AS OUT.rsp   the packager's options for every file under
                                             FOLDER, placed under AS, in sorted order
                                             (OUT.rsp is left alone when it would not change,
                                             so the program is not linked again for nothing)
    data_package.py name PAGE.js DATA        gives the package in PAGE.js the id DATA's
                                             contents make
"""
import hashlib
import os
import re
import shlex
import sys
import uuid


def list_files(folder, placed_as, out):
    files = []
    for root, _dirs, names in os.walk(folder):
        files.extend(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/") for name in names)
    lines = "".join(f"--preload-file {shlex.quote(os.path.join(folder, name) + '@' + placed_as + '/' + name)}\n"
                    for name in sorted(files))
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == lines:
                return
    except FileNotFoundError:
        pass
    with open(out + ".part", "w", encoding="utf-8") as f:
        f.write(lines)
    os.replace(out + ".part", out)


def name_package(page, data):
    with open(data, "rb") as f:
        digest = hashlib.sha256(f.read()).digest()
    package_id = str(uuid.UUID(bytes=digest[:16], version=4))
    with open(page, encoding="utf-8") as f:
        text = f.read()
    text, count = re.subn(r'"package_uuid":"[0-9a-f-]+"', f'"package_uuid":"{package_id}"', text)
    if count != 1:
        sys.exit(f"data_package.py: {page} names {count} packages, not one")
    with open(page + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(page + ".part", page)


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "list":
        list_files(*sys.argv[2:])
    elif len(sys.argv) == 4 and sys.argv[1] == "name":
        name_package(*sys.argv[2:])
    else:
        sys.exit(__doc__)
