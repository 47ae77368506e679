"""quiz on a real desktop: an answer and its message box, a question added in the editor and found in
the bank file, and the end of the program; two programs editing one bank."""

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
FIRST_QUESTION = (250, 52)  # the grid's first row, its JAUTAJUMS column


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

    def test_two_programs_on_one_bank(self):
        desk = self.desk
        first = desk.start("quiz", [BANK])
        first_main = desk.wait_active(MAIN)
        second = desk.start("quiz", folder=first.folder)
        wait_for(lambda: len(desk.windows(MAIN)) == 2, "the second quiz window")
        second_main = next(w for w in desk.windows(MAIN) if w != first_main)
        bank = os.path.join(first.folder, "jautajumi.dbf")
        before = bank_records(bank)

        editors = []
        for main in (first_main, second_main):
            desk.activate(main)
            desk.key("alt+m", "Return")
            wait_for(lambda: len(desk.windows(EDITOR)) == len(editors) + 1, "an editor window")
            editors.append(next(w for w in desk.windows(EDITOR) if w not in editors))
        ours, theirs = editors

        # We begin to change the first question, they change it and confirm first.
        desk.activate(ours)
        desk.click_in(ours, *FIRST_QUESTION)
        desk.type("Mans?")
        desk.activate(theirs)
        desk.click_in(theirs, *FIRST_QUESTION)
        desk.type("Vinu?")
        desk.click_in(theirs, *POST)
        wait_for(lambda: bank_records(bank)[0][1] == "Vinu?", "their change in the file")

        # Ours is refused with a box; their question stays, and from there our change goes through.
        desk.activate(ours)
        desk.click_in(ours, *POST)
        desk.wait_active(BOX)
        desk.key("Return")
        desk.wait_gone(BOX)
        self.assertEqual(bank_records(bank)[0][1], "Vinu?")
        desk.click_in(ours, *FIRST_QUESTION)
        desk.type("Mans?")
        desk.click_in(ours, *POST)
        wait_for(lambda: bank_records(bank)[0][1] == "Mans?", "our change in the file")
        self.assertEqual(bank_records(bank)[1:], before[1:])

        for editor in editors:
            desk.close_window(editor)
        wait_for(lambda: not desk.windows(EDITOR), "the editors to close")
        for main, program in ((first_main, first), (second_main, second)):
            desk.activate(main)
            desk.key("alt+b")
            self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
