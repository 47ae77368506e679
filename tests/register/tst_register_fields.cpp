// The input fields of the register's details dialogs: the masked personal code, telephone and date
// fields (what they take, the focus they hold on an incomplete change, Esc), the free-text combo
// boxes, and odd or very long input.
#include "RegisterFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace regtest;

namespace {

// Tests the register's input fields by driving the real dialogs with keys, clicks and pastes.
// field() and itemFor() turn a field name into its widget and into the menu item that opens the
// dialog holding it: MaskEdit1 sits on FormUI, and every other name is looked up on FormUK. Each
// test opens a dialog with choose() and a list of lambdas that act on the windows handed to them.
// The lambdas copy results into captured locals and close the dialog, and the checks on those
// locals and on the returned MenuRun come after choose() returns. The fixture calls
// initTestPlatform() once, then start() before each test and stop() after it.
TMaskEdit* field(const QString& name) {
    if (name == "MaskEdit1") return FormUI->MaskEdit1;
    return static_cast<TMaskEdit*>(FormUK->FindComponent(name));
}

// There are only two outcomes: MaskEdit1 opens Instrumentu1 and any other name opens Klientu1. A
// new FormUK field needs no change here, but a field on another form would open the wrong dialog.
TMenuItem* itemFor(const QString& fieldName) {
    return fieldName == "MaskEdit1" ? FormGalva->Instrumentu1 : FormGalva->Klientu1;
}

// Builds the expected complaint as the application title, a bar, then the message, which is the
// form run.seen[1] is compared against.
QString invalidInput() {
    return Application->Title() + QStringLiteral("|Invalid input value. Use escape key to abandon changes.");
}

} // namespace

class TestRegisterFields : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initTestPlatform(); }
    void init() { start(); }
    void cleanup() { stop(); }

    // At rest each masked field shows underscores in EditText() where Text() has blanks.
    // MaxLength() equals the mask's width, for example 6 + 1 + 5 = 12 for the personal code.
    void maskedFieldsStartAsStored_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("personal code") << "ePersonasKods"
                                       << "      -     "
                                       << "______-_____" << 12;
        QTest::newRow("telephone") << "eTalrunis"
                                   << "       "
                                   << "_______" << 7;
        QTest::newRow("date") << "MaskEdit1"
                              << "  .  .    "
                              << "__.__.____" << 10;
    }
    void maskedFieldsStartAsStored() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, maxLength);
        TMaskEdit* f = field(name);
        QCOMPARE(f->Text(), text);
        QCOMPARE(f->EditText(), shown);
        QCOMPARE(f->MaxLength(), maxLength);
        // An untouched field must be neither Modified() nor Complete(); the focus tests below rely
        // on this.
        QVERIFY(!f->Modified());
        QVERIFY(!f->Complete());
    }

    // Worked rows: for fifteen code digits only the first eleven are kept, giving 123456-78901,
    // and the rest of the keystrokes are dropped. For "ab1c2-d" only 1 and 2 land, and a hyphen
    // typed away from the literal's position is not taken. For "1/2/2020" the slashes are refused,
    // so the six digits fill the date slots in order as 12.20.20.
    void masksTakeWhatTheyShould_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("complete");
        QTest::newRow("code: eleven digits") << "ePersonasKods"
                                             << "12345612345"
                                             << "123456-12345" << true;
        QTest::newRow("code: typing the hyphen") << "ePersonasKods"
                                                 << "123456-12345"
                                                 << "123456-12345" << true;
        QTest::newRow("code: more than eleven") << "ePersonasKods"
                                                << "123456789012345"
                                                << "123456-78901" << true;
        QTest::newRow("code: letters refused") << "ePersonasKods"
                                               << "ab1c2-d"
                                               << "12    -     " << false;
        QTest::newRow("code: ten digits") << "ePersonasKods"
                                          << "1234561234"
                                          << "123456-1234 " << false;
        QTest::newRow("code: signs refused") << "ePersonasKods"
                                             << "+1.,2"
                                             << "12    -     " << false;
        QTest::newRow("phone: seven digits") << "eTalrunis"
                                             << "6712345"
                                             << "6712345" << true;
        QTest::newRow("phone: more than seven") << "eTalrunis"
                                                << "671234599"
                                                << "6712345" << true;
        QTest::newRow("phone: letters refused") << "eTalrunis"
                                                << "67a12b3"
                                                << "67123  " << false;
        QTest::newRow("phone: six digits") << "eTalrunis"
                                           << "671234"
                                           << "671234 " << false;
        QTest::newRow("date: full") << "MaskEdit1"
                                    << "01012020"
                                    << "01.01.2020" << true;
        QTest::newRow("date: typed points") << "MaskEdit1"
                                            << "01.01.2020"
                                            << "01.01.2020" << true;
        // Each blank becomes a Right key, so four of them step past the day and month, and the
        // date still counts as complete with only the year filled.
        QTest::newRow("date: only the year is required") << "MaskEdit1"
                                                         << "    2020"
                                                         << "  .  .2020" << true;
        QTest::newRow("date: no year") << "MaskEdit1"
                                       << "0101"
                                       << "01.01.    " << false;
        QTest::newRow("date: one digit") << "MaskEdit1"
                                         << "5"
                                         << "5 .  .    " << false;
        QTest::newRow("date: slash is no separator") << "MaskEdit1"
                                                     << "1/2/2020"
                                                     << "12.20.20  " << false;
        QTest::newRow("date: letters refused") << "MaskEdit1"
                                               << "ab"
                                               << "  .  .    " << false;
    }
    void masksTakeWhatTheyShould() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(bool, complete);
        TMaskEdit* f = field(name);
        QString got;
        bool gotComplete = false;
        int length = 0;
        QVERIFY(choose(itemFor(name), {[&](QWidget* modal) {
                           f->SetFocus();
                           // Home puts the cursor on the first slot so typing starts at the mask's
                           // beginning whatever the field held.
                           key(Qt::Key_Home);
                           // A blank stands for the Right key, which steps over the literals.
                           for (QChar c : typed) {
                               if (c == ' ')
                                   key(Qt::Key_Right);
                               else
                                   type(QString(c));
                           }
                           got = f->Text();
                           gotComplete = f->Complete();
                           length = f->EditText().size();
                           // Reset() must come before close(); otherwise the partly filled rows
                           // would raise the complaint box and the single lambda has no handler
                           // for it.
                           f->Reset(); // leave without the complaint of an incomplete field
                           modal->close();
                       }})
                    .complete);
        QCOMPARE(got, text);
        QCOMPARE(gotComplete, complete);
        // The EditText() width must match the expected Text() width, so a mask keeps its literals
        // and fixed length whatever is typed.
        QCOMPARE(length, text.size());
    }

    // The leave column picks how the field is left: Tab, Shift+Tab, a click on a plain edit, or a
    // click on the dialog's button.
    void incompleteChangedFieldKeepsTheFocus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leave");
        QTest::newRow("code, Tab") << "ePersonasKods"
                                   << "123"
                                   << "Tab";
        QTest::newRow("code, Shift+Tab") << "ePersonasKods"
                                         << "123456"
                                         << "Backtab";
        QTest::newRow("code, click on another field") << "ePersonasKods"
                                                      << "1234561234"
                                                      << "click";
        QTest::newRow("phone, Tab") << "eTalrunis"
                                    << "67"
                                    << "Tab";
        QTest::newRow("date, Tab") << "MaskEdit1"
                                   << "0101"
                                   << "Tab";
        QTest::newRow("date, click on another field") << "MaskEdit1"
                                                      << "1"
                                                      << "click";
        // The click is refused before it lands: the button's question never comes.
        QTest::newRow("code, click on At&celt") << "ePersonasKods"
                                                << "123"
                                                << "click button";
    }
    void incompleteChangedFieldKeepsTheFocus() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        TMaskEdit* f = field(name);
        // The click target is a plain edit in the same dialog as the masked field: Edit1 for the
        // date and eVards for the others.
        TEdit* other = name == "MaskEdit1" ? FormUI->Edit1 : FormUK->eVards;
        QString focusAfterBox, restored, focusAfterEsc;
        bool leftFreely = false;
        const MenuRun run =
            choose(itemFor(name),
                   {[&](QWidget*) {
                        f->SetFocus();
                        key(Qt::Key_Home);
                        type(typed);
                        if (leave == "Tab")
                            key(Qt::Key_Tab);
                        else if (leave == "Backtab")
                            key(Qt::Key_Backtab, Qt::ShiftModifier);
                        else if (leave == "click")
                            QTest::mouseClick(other->LineEdit(), Qt::LeftButton);
                        else // as the window system delivers it; from the loop, for the question
                            post([] {
                                QWidget* button = FormUK->Button2->Widget();
                                // The click goes to the window handle at the button's centre,
                                // mapped into window coordinates, rather than straight to the
                                // button widget.
                                QTest::mouseClick(FormUK->Window()->windowHandle(), Qt::LeftButton, {},
                                                  button->mapTo(FormUK->Window(), button->rect().center()));
                            });
                    },
                    [&](QWidget* box) { findButton(box, "OK")->click(); },
                    [&](QWidget* modal) {
                        // After the box the focus must still be on the incomplete field.
                        focusAfterBox = focusName();
                        key(Qt::Key_Escape); // back to the text the field had when it got the focus
                        restored = f->Text();
                        focusAfterEsc = focusName();
                        // Once Esc has restored the entry text the field counts as unchanged, so
                        // Tab must now move on with no box.
                        key(Qt::Key_Tab);
                        leftFreely = focusName() != f->Name() &&
                                     !QApplication::activeModalWidget()->inherits("QMessageBox");
                        // settle() must succeed, and the dialog must be the active modal again,
                        // for the leave to count as free.
                        leftFreely = settle() && leftFreely && QApplication::activeModalWidget() == modal;
                        modal->close();
                    }});
        QVERIFY(run.complete);
        // Three entries are expected (dialog, complaint, dialog) and none of them may be the
        // button's question, because the refused click never reaches the button.
        QCOMPARE(run.seen.size(), 3);
        QCOMPARE(run.seen[1], invalidInput());
        QVERIFY(!run.seen.contains(question()));
        QCOMPARE(focusAfterBox, f->Name());
        QCOMPARE(focusAfterEsc, f->Name());
        // The restored text is the same blank at-rest text as in maskedFieldsStartAsStored_data.
        QCOMPARE(restored, name == "ePersonasKods" ? QStringLiteral("      -     ")
                           : name == "eTalrunis"   ? QStringLiteral("       ")
                                                   : QStringLiteral("  .  .    "));
        QVERIFY(leftFreely);
    }

    // Esc goes back to the text the field had on its latest entry. Here that is 6712345, kept by
    // the earlier complete Tab, not the blank default.
    void escRestoresTheTextOfTheEntryNotTheDefault() {
        QString afterEsc;
        QVERIFY(choose(FormGalva->Klientu1, {[&](QWidget* modal) {
                           FormUK->eTalrunis->SetFocus();
                           key(Qt::Key_Home);
                           type("6712345");
                           key(Qt::Key_Tab); // complete: leaves freely
                           FormUK->eTalrunis->SetFocus();
                           key(Qt::Key_End);
                           // Two Backspaces from the end leave an incomplete number, so only Esc
                           // avoids the complaint.
                           key(Qt::Key_Backspace);
                           key(Qt::Key_Backspace);
                           key(Qt::Key_Escape);
                           afterEsc = FormUK->eTalrunis->Text();
                           modal->close();
                       }})
                    .complete);
        QCOMPARE(afterEsc, QStringLiteral("6712345"));
    }

    // Tabbing through untouched masked fields, and leaving a complete or unchanged one, must raise
    // no box, so run.seen keeps its single entry.
    void untouchedOrCompleteFieldsNeverComplain() {
        QStringList walked;
        const MenuRun run = choose(FormGalva->Klientu1, {[&](QWidget* modal) {
                                       // Twice round the whole dialog, the masked fields untouched.
                                       for (int i = 0; i < 18; ++i) {
                                           key(Qt::Key_Tab);
                                           walked.append(focusName());
                                       }
                                       // A complete change, and then an entry without change.
                                       FormUK->ePersonasKods->SetFocus();
                                       key(Qt::Key_Home);
                                       type("12345612345");
                                       key(Qt::Key_Tab);
                                       // Shift+Tab returns to the completed code and Tab leaves it
                                       // again unchanged, so focus must end on eTalrunis.
                                       key(Qt::Key_Backtab, Qt::ShiftModifier);
                                       key(Qt::Key_Tab);
                                       if (!settle()) walked.append(QStringLiteral("a box"));
                                       walked.append(focusName());
                                       modal->close();
                                   }});
        QCOMPARE(run.seen.size(), 1);
        QCOMPARE(walked.mid(0, 9),
                 (QStringList{"eUzvards", "eAdrese", "ePersonasKods", "eTalrunis", "dbNodala",
                              "dbInstruments", "Button1", "Button2", "eVards"}));
        QCOMPARE(walked.last(), QStringLiteral("eTalrunis"));
    }

    // Closing the dialog while a field is incomplete raises nothing; the window hides, no modal
    // remains, and the partial text stays in the field.
    void closingTheDialogWithAnIncompleteFieldAsksNothing() {
        QString kept;
        const MenuRun run = choose(FormGalva->Instrumentu1, {[&](QWidget* modal) {
                                       FormUI->MaskEdit1->SetFocus();
                                       key(Qt::Key_Home);
                                       type("12");
                                       modal->close();
                                   }});
        QCOMPARE(run.seen.size(), 1);
        QVERIFY(!FormUI->Window()->isVisible());
        QVERIFY(settle());
        QVERIFY(!QApplication::activeModalWidget());
        // The two typed digits fill the day, and the month and year stay blank.
        QCOMPARE(FormUI->MaskEdit1->Text(), QStringLiteral("12.  .    "));
    }

    // Both combo boxes accept free text, keep empty item lists, and still drop down.
    void comboBoxesTakeAnyTextAndHaveEmptyLists() {
        QString department, instrument;
        int count = -1;
        bool dropped = false;
        QVERIFY(choose(FormGalva->Klientu1, {[&](QWidget* modal) {
                           FormUK->dbNodala->SetFocus();
                           // Ctrl+A selects the current text so the typed name replaces it.
                           key(Qt::Key_A, Qt::ControlModifier);
                           type(QStringLiteral("Stīgu nodaļa #2 (vakara)"));
                           key(Qt::Key_Return); // adds no item
                           key(Qt::Key_Down, Qt::AltModifier);
                           QWidget* list = QApplication::activePopupWidget();
                           // A popup under 30 pixels high is taken as the dropped-down empty list.
                           dropped = list && list->isVisible() && list->height() < 30;
                           key(Qt::Key_Escape);
                           dropped = dropped && !QApplication::activePopupWidget();
                           // F4 opens the list and a second F4 closes it; dropped stays true only
                           // if each step behaves.
                           key(Qt::Key_F4);
                           dropped = dropped && QApplication::activePopupWidget();
                           key(Qt::Key_F4);
                           dropped = dropped && !QApplication::activePopupWidget();
                           FormUK->dbInstruments->SetFocus();
                           // End followed by typing appends, so the expected "Pianīns «Petrof»"
                           // shows the instrument field already held "Pianīns".
                           key(Qt::Key_End);
                           type(QStringLiteral(" «Petrof»"));
                           department = FormUK->dbNodala->Text();
                           instrument = FormUK->dbInstruments->Text();
                           count = FormUK->dbNodala->ComboBox()->count() +
                                   FormUK->dbInstruments->ComboBox()->count();
                           modal->close();
                       }})
                    .complete);
        QCOMPARE(department, QStringLiteral("Stīgu nodaļa #2 (vakara)"));
        QCOMPARE(instrument, QStringLiteral("Pianīns «Petrof»"));
        QCOMPARE(count, 0);
        QVERIFY(dropped); // an empty list drops down and closes again
        QCOMPARE(FormUK->dbNodala->ItemHeight(), 13);
    }

    // Mixed scripts, a tab, quotes, format specifiers, an emoji and a right-to-left override,
    // followed by 3000 x's, must not resize the window. Plain fields keep all of it and masked
    // fields keep their fixed width.
    void oddAndVeryLongInputLeavesTheWindowsWhole() {
        const QString odd = QStringLiteral("Āžē\t\"'<>&%s%n\\ 日本 🎻 \u202Eabc") + QString(3000, QChar('x'));
        const QSize ukSize = FormUK->Widget()->size();
        QStringList texts;
        QVERIFY(choose(FormGalva->Klientu1, {[&](QWidget* modal) {
                           for (TControl* c :
                                QList<TControl*>{FormUK->eVards, FormUK->eUzvards, FormUK->eAdrese,
                                                 FormUK->dbNodala, FormUK->dbInstruments}) {
                               c->SetFocus();
                               // Only the first 200 characters are typed into each of the five
                               // plain fields.
                               type(odd.left(200));
                           }
                           // A long paste into every field, the masked ones included.
                           QGuiApplication::clipboard()->setText(odd + QStringLiteral("0123456789"));
                           for (TControl* c : QList<TControl*>{FormUK->eAdrese, FormUK->ePersonasKods,
                                                               FormUK->eTalrunis, FormUK->dbNodala}) {
                               c->SetFocus();
                               key(Qt::Key_V, Qt::ControlModifier);
                               // texts gets six entries: eAdrese, then Text and EditText for the
                               // code, then the same pair for the telephone, then dbNodala.
                               texts.append(c->Text());
                               if (auto* m = dynamic_cast<TMaskEdit*>(c)) {
                                   texts.append(m->EditText());
                                   // Reset() returns each masked field to blank, which is checked
                                   // on ePersonasKods at the end.
                                   m->Reset();
                               }
                           }
                           modal->close();
                       }})
                    .complete);
        QCOMPARE(FormUK->Widget()->size(), ukSize);
        QCOMPARE(texts.size(), 6);
        QVERIFY(texts[0].contains(QStringLiteral("Āžē")) && texts[0].contains(QStringLiteral("日本")));
        // eAdrese held the 200 typed characters, and the paste adds over 3000 more.
        QVERIFY(texts[0].size() > 3000); // plain fields have no length limit
        QCOMPARE(texts[1].size(), 12);
        QCOMPARE(texts[1][6], QLatin1Char('-'));
        QCOMPARE(texts[2].size(), 12);
        QCOMPARE(texts[3].size(), 7);
        QCOMPARE(texts[4].size(), 7);
        QVERIFY(texts[5].size() > 3000);
        QVERIFY(FormUK->eVards->Text().startsWith(QStringLiteral("Āžē")));
        QCOMPARE(FormUK->ePersonasKods->Text(), QStringLiteral("      -     "));
    }

    // The notation beyond the register's three masks, on a field of its own.
    void otherMaskNotation_data() {
        // The mask string is mask;save-literals;blank-character. In ">LL-00;0;*" the ">"
        // upper-cases letters and the 0 leaves the hyphen out of Text(), so Text() is AB12 while
        // EditText() shows AB-12.
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters upper-cased, literals not saved") << ">LL-00;0;*"
                                                                 << "ab12"
                                                                 << "AB12"
                                                                 << "AB-12";
        QTest::newRow("digits refused by letters") << "LLL;1;_"
                                                   << "a1b2c"
                                                   << "abc"
                                                   << "abc";
        QTest::newRow("any character") << "cc-CC;1;_"
                                       << "x!y?"
                                       << "x!-y?"
                                       << "x!-y?";
        QTest::newRow("sign or digit") << "###;1;_"
                                       << "+-5"
                                       << "+-5"
                                       << "+-5";
        // The backslashes make A and N plain literals, so only the 0 slot takes input and "7"
        // yields AN7.
        QTest::newRow("Qt's specials as literals") << "\\A\\N0;1;_"
                                                   << "7"
                                                   << "AN7"
                                                   << "AN7";
        QTest::newRow("time separator") << "00:00;1;_"
                                        << "1230"
                                        << "12:30"
                                        << "12:30";
        QTest::newRow("blank as literal") << "00_00;1;_"
                                          << "1234"
                                          << "12 34"
                                          << "12 34";
        QTest::newRow("no mask") << ""
                                 << "a-1 ž"
                                 << "a-1 ž"
                                 << "a-1 ž";
    }
    void otherMaskNotation() {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The probe is placed on FormUI's Panel2 so that it appears in the dialog Instrumentu1
        // opens.
        auto* f = new TMaskEdit(FormUI, QStringLiteral("Probe"), FormUI->Panel2);
        f->SetBounds(8, 40, 100, 21);
        f->setEditMask(mask);
        QString gotText, gotShown;
        QVERIFY(choose(FormGalva->Instrumentu1, {[&](QWidget* modal) {
                           f->SetFocus();
                           key(Qt::Key_Home);
                           type(typed);
                           gotText = f->Text();
                           gotShown = f->EditText();
                           // Reset() before close() keeps the probe from complaining about
                           // unfilled slots.
                           f->Reset();
                           modal->close();
                       }})
                    .complete);
        QCOMPARE(gotText, text);
        QCOMPARE(gotShown, shown);
    }

    // The separator is read when the mask is set. A mask set while the setting is '/' keeps
    // showing '/' after the setting returns to '.', and setting the mask again then shows points.
    void dateSeparatorComesFromTheSetting() {
        SetDateSeparator(QLatin1Char('/'));
        auto* f = new TMaskEdit(FormUI, QStringLiteral("Probe"), FormUI->Panel2);
        f->setEditMask(QStringLiteral("!99/99/0000;1;_"));
        SetDateSeparator(QLatin1Char('.'));
        QCOMPARE(f->EditText(), QStringLiteral("__/__/____"));
        QCOMPARE(DateSeparator(), QLatin1Char('.'));
        f->setEditMask(QStringLiteral("99/99/0000;1;_"));
        QCOMPARE(f->EditText(), QStringLiteral("__.__.____"));
    }

    void programmaticTextFollowsTheMask() {
        TMaskEdit* date = FormUI->MaskEdit1;
        // Text set by code fills a complete date without marking the field Modified().
        date->setText(QStringLiteral("01.02.2003"));
        QCOMPARE(date->EditText(), QStringLiteral("01.02.2003"));
        QVERIFY(date->Complete() && !date->Modified());
        date->setText(QStringLiteral("2003")); // a short text lies right-aligned: "!" mask
        QCOMPARE(date->Text(), QStringLiteral("  .  .2003"));
        // Letters cannot fill digit slots, so the whole date comes out blank and the surplus text
        // is dropped.
        date->setText(QStringLiteral("ab.cd.efgh and more"));
        QCOMPARE(date->Text(), QStringLiteral("  .  .    "));
        TMaskEdit* code = FormUK->ePersonasKods;
        code->setText(QStringLiteral("12"));
        // The short code fills from the left, unlike the right-aligned short date above.
        QCOMPARE(code->Text(), QStringLiteral("12    -     "));
    }
};

// QTEST_MAIN supplies main() and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRegisterFields)
#include "tst_register_fields.moc"
