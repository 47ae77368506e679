"""quiz on a real desktop: an answer and its message box, a question added in the editor and found in
the bank file, and the end of the program."""

import os
import struct
import unittest

from desktop import BUILD, DesktopTest, wait_for

MAIN = "Izvēlies pareizo atbildi"
EDITOR = "Jautājumi"
BOX = "quiz"  # the platform's message boxes carry the program's name
BANK = os.path.join(BUILD, "data", "jautajumi.dbf")

# The editor's buttons, inside its window: they lie on a panel along the bottom of the bordered panel.
ADD = (16 + 16 + 48, 286 + 10 + 14)  # "Pievienot"
POST = (16 + 371 + 14, 286 + 10 + 14)  # the confirm button


def bank_records(path):
    """NUMURS and JAUTAJUMS of each record of the bank, read from the file as it is on disk."""
    with open(path, "rb") as f:
        data = f.read()
    count, header, size = struct.unpack("<IHH", data[4:12])
    # Each record: the deletion flag, NUMURS ten characters wide, JAUTAJUMS seventy, in Windows-1257.
    records = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
    return [(float(r[1:11]), r[11:81].decode("cp1257").rstrip()) for r in records]


class QuizTest(DesktopTest):
    def test_main_path(self):
        desk = self.desk
        self.assertTrue(os.path.isfile(BANK), "the bank is built into " + BANK)
        app = desk.start("quiz", [BANK])
        main = desk.wait_active(MAIN)
        self.assertEqual(desk.frame(main)[:2], (377, 187))  # where it was designed
        bank = os.path.join(app.folder, "jautajumi.dbf")
        before = bank_records(bank)

        desk.key("space")  # the first answer button has the focus
        box = desk.wait_active(BOX)
        self.assertCentred(box)
        desk.key("Return")
        desk.wait_gone(BOX)
        self.assertEqual(bank_records(bank), before)  # answering writes nothing

        desk.key("alt+m", "Return")  # the editor, the menu's first item
        editor = desk.wait_active(EDITOR)
        desk.click_in(editor, *ADD)
        desk.key("Right")  # from its number to its text
        desk.type("Kas ir Xvfb?")
        desk.click_in(editor, *POST)
        # The new question is numbered one above the highest and is in the file at once.
        added = (max(n for n, _ in before) + 1, "Kas ir Xvfb?")
        wait_for(lambda: bank_records(bank) == before + [added], "the new question in the file")
        desk.close_window(editor)
        desk.wait_gone(EDITOR)
        desk.wait_active(MAIN)
        desk.key("alt+b")
        self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
