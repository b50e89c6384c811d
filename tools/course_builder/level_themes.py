"""The three looks of the world, one per course (the `theme` line), and the music each plays.

The levels go from one theme to the next in blocks, so the world changes as a player gets on:
the desert first, then the mountains, then the coast.
"""

THEME_MUSIC = {
    "desert": "music_level_canyon",
    "alpine": "music_level_bright",
    "coast": "music_level_dusk",
}
THEMES = tuple(THEME_MUSIC)


def music_of(courses):
    """{course object name: music clip} for the courses' themes."""
    return {f"Course{c.number:02d}": THEME_MUSIC[c.theme] for c in courses}
