#!/usr/bin/env python3
"""Writes platform/upper_case_table.inc: the simple upper-case mapping of the Basic Multilingual
Plane as ranges (first, last, delta, stride), the table the file system's comparison without
regard to case follows. Run it again only to take a newer Unicode version."""
import sys
import unicodedata

mapped = []
for code in range(0x10000):
    if 0xD800 <= code <= 0xDFFF:
        continue
    upper = chr(code).upper()
    if len(upper) > 1:
        # Full upper case spells some letters with two (Greek with ypogegrammeni); their simple
        # mapping is the one-letter title case.
        upper = chr(code).title()
    # Only a letter whose capital gives it back as its small letter: the system's table leaves
    # out the others (micro sign, dotless i, final sigma, titlecase digraphs, Greek symbol forms).
    if (len(upper) == 1 and upper != chr(code) and ord(upper) < 0x10000
            and upper.lower() == chr(code)):
        mapped.append((code, ord(upper) - code))

ranges = []
i = 0
while i < len(mapped):
    code, delta = mapped[i]
    for stride in (1, 2):
        j = i
        while j + 1 < len(mapped) and mapped[j + 1][0] == mapped[j][0] + stride and mapped[j + 1][1] == delta:
            j += 1
        if j > i:
            ranges.append((code, mapped[j][0], delta, stride))
            i = j + 1
            break
    else:
        ranges.append((code, code, delta, 1))
        i += 1

out = sys.stdout
out.write("// The simple upper-case mapping of the Basic Multilingual Plane (Unicode %s), as ranges:\n"
          "// {first, last, delta, stride}. Written by tools/lib/make_case_table.py.\n"
          % unicodedata.unidata_version)
for first, last, delta, stride in ranges:
    out.write("{0x%04X, 0x%04X, %d, %d},\n" % (first, last, delta, stride))
