"""aboutbox on a real desktop: the window centred, its picture animated on the screen, the ways it ends,
a missing frame file and one that is a FIFO."""

import glob
import hashlib
import os
import unittest

from desktop import BUILD, DesktopTest, fifo_instead_of, put_back, wait_for

ABOUT = "Par"
BOX = "aboutbox"  # the platform's message boxes carry the program's name

FRAMES = sorted(glob.glob(os.path.join(BUILD, "frames", "a*.bmp")))
PICTURE = (8, 8, 73, 89)  # the picture's place inside the window


class AboutboxTest(DesktopTest):
    def start(self, setup=None):
        self.assertEqual(len(FRAMES), 38, "the frames are built into " + BUILD)
        self.app = self.desk.start("aboutbox", FRAMES, setup)

    def picture(self, window):
        """A fingerprint of what the picture shows now."""
        x, y, _, _ = self.desk.geometry(window)
        left, top, width, height = PICTURE
        return hashlib.sha1(repr(self.desk.pixels(x + left, y + top, width, height)).encode()).hexdigest()

    def wait_animating(self, window):
        """Waits until the picture has shown three different images."""
        seen = set()
        wait_for(lambda: seen.add(self.picture(window)) or len(seen) >= 3, "the picture to change")

    def test_main_path(self):
        desk = self.desk
        self.start()
        about = desk.wait_active(ABOUT)
        self.assertCentred(about)
        self.wait_animating(about)
        desk.key("Return")  # the default button: the window, and the program, end
        self.assertEqual(self.app.wait_exit(), 0)

    def test_close_box_ends_the_program(self):
        self.start()
        self.desk.close_window(self.desk.wait_active(ABOUT))
        self.assertEqual(self.app.wait_exit(), 0)

    def test_missing_frame(self):
        desk = self.desk
        self.start(lambda folder: os.remove(os.path.join(folder, "a7.bmp")))
        box = desk.wait_active(BOX)
        self.assertCentred(box)
        self.assertShowing([BOX])  # the about window is never shown
        desk.key("Return")
        self.assertEqual(self.app.wait_exit(), 0)

    def test_frame_file_that_is_a_fifo(self):
        desk = self.desk
        # It exists, so the window opens; loading it at the third tick fails at once.
        self.start(fifo_instead_of("a3.bmp"))
        about = desk.wait_window(ABOUT)
        desk.wait_active(BOX)
        put_back(self.app.folder, os.path.join(BUILD, "frames", "a3.bmp"))
        desk.key("Return")
        desk.wait_gone(BOX)
        self.wait_animating(about)  # and the animation goes on
        desk.close_window(about)
        self.assertEqual(self.app.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
