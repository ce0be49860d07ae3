"""The pictures of the game's screens and dialogs, one module per screen family."""

import feed
import story
import ui


def write_all(w):
    feed.write(w)
    ui.write(w)
    story.write(w)
