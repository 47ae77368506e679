"""selfassess on a real desktop: the menu, a questionnaire to its verdict, the colour dialog seen on the
screen, the keyboard after the menu, the about window back from minimised, a frame file that is a
FIFO, and the places of the windows."""

import glob
import os
import unittest

from desktop import BUILD, DesktopTest, fifo_instead_of, put_back, wait_for

MAIN = "Kvorlendums"
STYLES = "Macisanas stili"
RESULT = "Rezultats"
ABOUT = "Par"
CONTENTS = "Saturs"
COLOURS = "Fona krasa"
ERROR = "selfassess"  # the default handler's box carries the program's name

FRAMES = sorted(glob.glob(os.path.join(BUILD, "frames", "a*.bmp")))

# The red cell of the colour grid, inside the colour dialog: the grid lies at 16,8 and is 100 x 100 at
# 120 pixels per inch, 80 x 80 on this 96 dpi screen; red is the second cell of the third row.
RED_CELL = (round(16 * 0.8) + 30, round(8 * 0.8) + 50)


class SelfassessTest(DesktopTest):
    def start(self, setup=None):
        self.assertEqual(len(FRAMES), 38, "the frames are built into " + BUILD)
        self.app = self.desk.start("selfassess", FRAMES, setup)
        self.main = self.desk.wait_window(MAIN)
        if not setup:
            self.desk.wait_active(MAIN)

    def test_main_path(self):
        desk = self.desk
        self.start()
        self.assertEqual(desk.frame(self.main)[:2], (345, 117))  # where it was designed
        desk.key("ctrl+m")
        styles = desk.wait_active(STYLES)
        self.assertCentred(styles)
        # Fourteen statements: Space takes the focused first ending, Enter confirms it.
        desk.key(*["space", "Return"] * 14)
        result = desk.wait_active(RESULT)
        self.assertCentred(result)
        self.assertShowing([MAIN, RESULT])
        desk.key("Return")
        desk.wait_gone(RESULT)

        # The background colour, red from the grid, seen on the main window.
        desk.activate(self.main)
        desk.key("alt+o", "f")
        colours = desk.wait_active(COLOURS)
        self.assertCentred(colours)
        desk.click_in(colours, *RED_CELL)
        desk.key("Return")
        desk.wait_gone(COLOURS)
        x, y, _, _ = desk.geometry(self.main)
        wait_for(lambda: desk.pixels(x + 200, y + 120) == [[(255, 0, 0)]], "the main window to turn red")

        desk.key("ctrl+x")
        self.assertEqual(self.app.wait_exit(), 0)

    def test_letters_do_nothing_after_the_menu(self):
        desk = self.desk
        self.start()
        desk.key("alt+t", "Escape", "Escape", "t", "m")
        desk.key("ctrl+F1")  # processed after the letters: once it shows, they have been
        desk.wait_active(CONTENTS)
        self.assertShowing([MAIN, CONTENTS])

    def test_minimised_about_window_comes_back(self):
        desk = self.desk
        self.start()
        desk.key("alt+p", "p")
        about = desk.wait_active(ABOUT)
        self.assertCentred(about)
        desk.minimise(about)
        wait_for(lambda: "_NET_WM_STATE_HIDDEN" in desk.wm_state(about), "the about window to be minimised")
        desk.activate(self.main)
        desk.key("alt+p", "p")
        desk.wait_active(ABOUT)
        self.assertNotIn("_NET_WM_STATE_HIDDEN", desk.wm_state(about))

    def test_frame_file_that_is_a_fifo(self):
        desk = self.desk
        # It exists, so the start-up check passes; loading it at the fifth tick fails at once.
        self.start(fifo_instead_of("a5.bmp"))
        desk.wait_active(ERROR)
        put_back(self.app.folder, os.path.join(BUILD, "frames", "a5.bmp"))
        desk.key("Return")
        desk.wait_gone(ERROR)
        desk.key("ctrl+F1")  # the program goes on
        desk.wait_active(CONTENTS)


if __name__ == "__main__":
    unittest.main()
