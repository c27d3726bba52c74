"""The pictures of the help and diary windows as a player reads them: where the red line of
the hit rate meets the right edge of the plot, as a percentage of the plot's height."""

from game import RED, px
from xsession import wait_until

# The plot inside a picture: its right edge, top and bottom, from the picture's own edges.
PLOT_RIGHT_ROOM, PLOT_TOP, PLOT_BOTTOM_ROOM = 180, 150, 450


def rate_at_the_right(game, window, client_size, picture):
    """The rate that the red line shows at the plot's right edge, once it is drawn, and the
    shot it was read from; picture is (left, top, width, height) in twips of the window's
    client area."""
    left, top, width, height = picture
    column = px(left) + px(width - PLOT_RIGHT_ROOM) - 2
    plot_top, plot_bottom = px(top) + px(PLOT_TOP), px(top) + px(height - PLOT_BOTTOM_ROOM)

    def line_at_the_right():
        shot = game.client_shot(window, client_size)
        red = [y for y in range(plot_top - 3, plot_bottom + 4) if shot.pixel(column, y) == RED]
        return (shot, red) if red else None
    shot, red = wait_until(line_at_the_right, "a line at the right edge of the picture")
    return (plot_bottom - sum(red) / len(red)) / (plot_bottom - plot_top) * 100, shot
