"""Which of the world's looks (themes.py) a course wears (its `theme` line), and the music each plays.

The levels go from one theme to the next in blocks, so the world changes as a player gets on:
the desert first, then the mountains, then the coast.
"""

import themes as looks

THEME_MUSIC = {
    "desert": "music_level_canyon",
    "alpine": "music_level_bright",
    "coast": "music_level_dusk",
}
THEMES = tuple(THEME_MUSIC)
assert set(THEMES) == set(looks.THEMES), "every look of the world has its music"


def music_of(courses):
    """{course object name: music clip} for the courses' themes."""
    return {f"Course{c.number:02d}": THEME_MUSIC[c.theme] for c in courses}
