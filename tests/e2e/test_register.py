"""register on a real desktop: its menus and dialogs by keys and mouse, the keyboard after the menu, a
masked field against a click, the focus after the question box, centred windows."""

import unittest

from desktop import DesktopTest

MAIN = "Uzskaites sistēma"
STUDENT = "Informācija par studentu"
QUESTION = "Confirm"
ERROR = "register"  # the platform's message boxes carry the program's name

# Places in the student's details, inside the window (the dialog is laid out at 96 pixels per inch).
CANCEL = (152 + 37, 193 + 12)  # "At&celt"
PERSONAL_CODE = (88 + 40, 88 + 10)


class RegisterTest(DesktopTest):
    def setUp(self):
        super().setUp()
        self.app = self.desk.start("register")
        self.main = self.desk.wait_active(MAIN)

    def open_student(self):
        self.desk.key("alt+u", "s")
        return self.desk.wait_active(STUDENT)

    def test_main_path(self):
        desk = self.desk
        self.assertCentred(self.main)
        student = self.open_student()
        self.assertCentred(student)
        desk.type("Anna")
        desk.click_in(student, *CANCEL)
        question = desk.wait_active(QUESTION)
        self.assertCentred(question)
        desk.key("Return")  # Yes: the dialog closes, nothing is saved
        desk.wait_gone(STUDENT)
        desk.wait_active(MAIN)
        desk.key("alt+p", "p")  # the about window, closed by Esc
        desk.wait_active("Par programmu")
        desk.key("Escape")
        desk.wait_gone("Par programmu")
        desk.key("alt+e")
        self.assertEqual(self.app.wait_exit(), 0)

    def test_letters_do_nothing_after_the_menu(self):
        desk = self.desk
        self.open_student()
        desk.close_window(desk.wait_active(STUDENT))  # the close box asks nothing
        desk.wait_active(MAIN)
        desk.key("e", "Return")  # no access key without Alt: the program must not end
        desk.key("alt+p", "p")  # processed after them: once it shows, the letters have been
        desk.wait_active("Par programmu")
        self.assertTrue(self.app.running())
        desk.key("Escape")
        desk.wait_gone("Par programmu")

    def test_masked_field_refuses_a_click(self):
        desk = self.desk
        student = self.open_student()
        desk.click_in(student, *PERSONAL_CODE)
        desk.key("Home")
        desk.type("123")
        desk.click_in(student, *CANCEL)
        desk.wait_active(ERROR)
        desk.key("Return")  # the error box goes, the click on "At&celt" never ran
        desk.wait_gone(ERROR)
        desk.wait_active(STUDENT)
        self.assertShowing([MAIN, STUDENT])
        desk.type("45612345")  # the focus stayed in the field: now complete, it lets go
        desk.click_in(student, *CANCEL)
        desk.wait_active(QUESTION)
        desk.key("Escape")  # Cancel: the dialog stays
        desk.wait_gone(QUESTION)
        self.assertShowing([MAIN, STUDENT])

    def test_focus_after_the_question(self):
        desk = self.desk
        student = self.open_student()
        desk.click_in(student, *CANCEL)
        desk.wait_active(QUESTION)
        desk.key("Return")
        desk.wait_gone(STUDENT)
        self.open_student()
        desk.key("space")  # the focus is back on "At&celt": Space presses it
        desk.wait_active(QUESTION)
        desk.key("alt+n")
        desk.wait_gone(STUDENT)


if __name__ == "__main__":
    unittest.main()
