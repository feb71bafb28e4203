#!/usr/bin/env python3
"""Marks as finished the entries of a .ts file that lupdate filled from the same text elsewhere,
and fills the remaining unfinished entries from a list of known translations given as
source=translation lines on standard input (\\n stands for a line break in either). Prints the
entries that are still unfinished."""
import re
import sys
from xml.sax.saxutils import escape

path = sys.argv[1]
known = {}
for line in sys.stdin:
    if '=' in line:
        source, translation = line.rstrip('\n').replace('\\n', '\n').split('=', 1)
        known[source] = translation
text = open(path, encoding='utf-8').read()


def finish(match):
    source, translation = match.group(1), match.group(2)
    if not translation:
        plain = (source.replace('&quot;', '"').replace('&apos;', "'").replace('&lt;', '<')
                 .replace('&gt;', '>').replace('&amp;', '&'))
        if plain not in known:
            print('unfinished:', plain)
            return match.group(0)
        translation = escape(known[plain], {'"': '&quot;', "'": '&apos;'})
    return '<source>%s</source>\n        <translation>%s</translation>' % (source, translation)


text = re.sub(r'<source>([^<]*)</source>\n        <translation type="unfinished">([^<]*)</translation>',
              finish, text, flags=re.S)
open(path, 'w', encoding='utf-8').write(text)
