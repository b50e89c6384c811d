#!/usr/bin/env python3
"""Writes the seed inputs shaped like the faults that need size to show: nesting past every depth
cap, objects with thousands of keys, long values and lines. Run from the repository root; the
files go to fuzz/corpus/<target>/ and are kept in git (small hand-written seeds live beside them).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, text):
    path = os.path.join(HERE, "corpus", target, name)
    with open(path, "wb") as out:
        out.write(text.encode("utf-8") if isinstance(text, str) else text)


def nested_children(depth):
    return '{"objects":[' + '{"name":"a","children":[' * depth + ']}' * depth + ']}'


def many_keys(count, first="", value=lambda i: str(i)):
    return "{" + first + ",".join('"k%d":%s' % (i, value(i)) for i in range(count)) + "}"


# Scene files: just over the reader's cap, and the depth that crashed an ASan build's reader.
write("scene_file", "deep_children_193.json", nested_children(193))
write("scene_file", "deep_children_2600.json", nested_children(2600))
write("scene_file", "deep_arrays.json", '{"objects":' + "[" * 3000 + "]" * 3000 + "}")
write("scene_file", "duplicate_objects.json", '{"objects":[],"objects":[{"name":"x"}]}')
write("scene_file", "after_nul.json", b'{"objects":[]}\x00{"objects":[{"name":"hidden"}]}')
write("scene_file", "many_objects.json", '{"objects":[' + ",".join('{"name":"o%d"}' % i for i in range(3000)) + "]}")

# Save files: many unknown keys (once quadratic to load), nesting past the cap, values at the limits.
save_head = '"Level":1,"MegaRampLevel":1,"Coins":0,"Players":[],"hashOfSaveData":"","sound_mute":false,'
write("save_file", "many_unknown_keys.json", many_keys(6000, save_head))
write("save_file", "deep_players.json", '{"Players":' + "[" * 100 + "]" * 100 + "}")
write("save_file", "coins_at_limit.json", '{"Level":2147483647,"MegaRampLevel":2147483647,"Coins":2147483647,'
      '"Players":[],"hashOfSaveData":"","sound_mute":false}')
write("save_file", "negative_coins.json", '{"Level":-2147483648,"MegaRampLevel":0,"Coins":-1,'
      '"Players":[],"hashOfSaveData":"","sound_mute":false}')

# Preferences: many keys, a deep value, a long value (one error line once held all of it).
write("preferences", "many_keys.json", many_keys(6000))
write("preferences", "deep_value.json", '{"a":' + '{"a":' * 100 + "1" + "}" * 101)
write("preferences", "long_value.json", '{"RateUs":"' + "x" * 60000 + '"}')

# Publisher files: nesting past the cap and many games.
write("publisher_file", "deep.xml", "<games>" + "<a>" * 100 + "</a>" * 100 + "</games>")
write("publisher_file", "many_games.xml", "<games>" + "".join(
    "<game><name>G%d</name><bundleid>com.example.g%d</bundleid><appid>%d</appid></game>" % (i, i, i)
    for i in range(800)) + "</games>")

# Input scripts: values a number reader must refuse, and a very long line.
write("input_script", "odd_numbers.input", "at nan key down Space\nat inf key up Space\nat 1e999 click A\n"
      "at -1 key down Space\nat 1 touch down 1e999 -1e999 5\nat 2 vehicle steer nan\n")
write("input_script", "long_line.input", "at 1 click " + "A/" * 20000 + "B\n")
