// The quiz window: the walk through the bank, the answer messages, the menu, the about window and
// the start-up with a bad bank.
#include "QuizFixture.h"
#include "TestSupport.h"
#include "quiz.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

class TestQuiz : public QObject {
    Q_OBJECT

    // Clicks a button of the quiz window; the message boxes it opens are answered with OK and their
    // texts returned, one a line ("" when none opened).
    QString click(TButton* button) {
        // Two OK answers are queued, one for each message box a single click may open; an answer
        // left unused does no harm to the test.
        ModalAnswerer answerer;
        answerer.pushClick(QStringLiteral("OK"));
        answerer.pushClick(QStringLiteral("OK"));
        // The click returns only once every box it opened has been answered, so the texts below
        // are complete.
        QTest::mouseClick(button->Widget(), Qt::LeftButton);
        QStringList texts;
        for (const QString& seen : answerer.seen())
            texts.append(seen.section(QLatin1Char('|'), 1));
        // An empty list joins to an empty string, which is how the tests check that a click said
        // nothing.
        return texts.join(QLatin1Char('\n'));
    }
    // The question text is read from the caption of eJautajums, so it reflects what is on display
    // rather than the table cursor.
    QString question() const { return fJautajumi->eJautajums->Caption(); }

private slots:
    // Runs once before all test functions, before any QuizProgram is created.
    void initTestCase() { initTestPlatform(); }

    // Numbered(n) gives question k the text "Jautājums k?" and variants Ak, Bk, Ck; the tests
    // below rely on its right answers cycling through the variants: A1, B2, C3, A4.
    void startsOnTheFirstQuestionWithItsVariants() {
        ScratchDir dir;
        WriteBank(Numbered(3));
        QuizProgram quiz;
        QCOMPARE(question(), QStringLiteral("Jautājums 1?"));
        QCOMPARE(fJautajumi->b1->Caption(), QStringLiteral("A1"));
        QCOMPARE(fJautajumi->b2->Caption(), QStringLiteral("B1"));
        QCOMPARE(fJautajumi->b3->Caption(), QStringLiteral("C1"));
        QCOMPARE(fJautajumi->Caption(), QStringLiteral("Izvēlies pareizo atbildi"));
        QCOMPARE(QuestionCount, 3);
        QCOMPARE(QuestionPos, 1);
        QVERIFY(fJautajumi->Window()->isVisible());
        // Only the quiz window is shown at start-up; the editor and the about window stay hidden
        // until the menu opens them.
        QVERIFY(!fDati->Window()->isVisible());
        QVERIFY(!fParProg->Window()->isVisible());
    }

    void walksWithinTheBank() {
        ScratchDir dir;
        WriteBank(Numbered(3));
        QuizProgram quiz;
        // "<" on the first question keeps position 1 instead of going to 0.
        click(fJautajumi->bPrev);
        QCOMPARE(question(), QStringLiteral("Jautājums 1?"));
        QCOMPARE(QuestionPos, 1);
        click(fJautajumi->bNext);
        QCOMPARE(question(), QStringLiteral("Jautājums 2?"));
        click(fJautajumi->bPrev);
        QCOMPARE(question(), QStringLiteral("Jautājums 1?"));
        click(fJautajumi->bNext);
        click(fJautajumi->bNext);
        QCOMPARE(question(), QStringLiteral("Jautājums 3?"));
        QCOMPARE(QuestionPos, 3);
        // ">" on the last question neither moves nor opens a message box.
        QCOMPARE(click(fJautajumi->bNext), QString());
        QCOMPARE(question(), QStringLiteral("Jautājums 3?"));
        QCOMPARE(QuestionPos, 3);
        // Answering the last question tells the answer and stays there, every time.
        QCOMPARE(click(fJautajumi->b3), QStringLiteral("Uzminēji"));
        QCOMPARE(question(), QStringLiteral("Jautājums 3?"));
        QCOMPARE(click(fJautajumi->b3), QStringLiteral("Uzminēji"));
        QCOMPARE(question(), QStringLiteral("Jautājums 3?"));
        // Neither button is disabled at either end; the limits are enforced only when a button is
        // clicked.
        QVERIFY(fJautajumi->bNext->Enabled() && fJautajumi->bPrev->Enabled());
    }

    void emptyBankShowsNothingAndHasNoAnswer() {
        ScratchDir dir;
        WriteBank({});
        QuizProgram quiz;
        QCOMPARE(question(), QString());
        QCOMPARE(fJautajumi->b1->Caption(), QString());
        QCOMPARE(QuestionCount, 0);
        // With no questions, "<" and ">" do nothing, and each variant reports no answer without
        // moving the position.
        QCOMPARE(click(fJautajumi->bNext), QString());
        QCOMPARE(click(fJautajumi->bPrev), QString());
        for (TButton* b : {fJautajumi->b1, fJautajumi->b2, fJautajumi->b3})
            QCOMPARE(click(b), QStringLiteral("Nav atbildes"));
        // The position stays 1 even though the count is 0.
        QCOMPARE(QuestionPos, 1);
    }

    void oneQuestionStays() {
        ScratchDir dir;
        WriteBank(Numbered(1));
        QuizProgram quiz;
        click(fJautajumi->bNext);
        click(fJautajumi->bPrev);
        // B1 is wrong for the only question, so the message names the right variant, A1, and the
        // quiz stays on that question.
        QCOMPARE(click(fJautajumi->b2), QStringLiteral("Neuzminēji, pareizā atbilde - A1"));
        QCOMPARE(question(), QStringLiteral("Jautājums 1?"));
        QCOMPARE(QuestionPos, 1);
    }

    void answerMessages_data() {
        // QVariant columns let a default-constructed QVariant stand for a blank field in the
        // stored row.
        QTest::addColumn<QVariant>("atbilde");
        QTest::addColumn<QVariant>("rightText");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("message");
        const QVariant none;
        const QVariant var2(QStringLiteral("Otrais"));
        QTest::newRow("right") << QVariant(2) << var2 << 2 << QStringLiteral("Uzminēji");
        QTest::newRow("wrong") << QVariant(2) << var2 << 1
                               << QStringLiteral("Neuzminēji, pareizā atbilde - Otrais");
        // A blank ATBILDE, or any number outside 1 to 3 (0, 4, negative), gives "Nav atbildes"
        // whatever the variant chosen.
        QTest::newRow("blank ATBILDE") << none << var2 << 1 << QStringLiteral("Nav atbildes");
        QTest::newRow("ATBILDE 0") << QVariant(0) << var2 << 3 << QStringLiteral("Nav atbildes");
        QTest::newRow("ATBILDE 4") << QVariant(4) << var2 << 1 << QStringLiteral("Nav atbildes");
        QTest::newRow("ATBILDE negative") << QVariant(-2) << var2 << 2 << QStringLiteral("Nav atbildes");
        // A right choice is still recognised when its own variant text is blank.
        QTest::newRow("right, its text blank") << QVariant(2) << none << 2 << QStringLiteral("Uzminēji");
        // A wrong choice with a blank right text reports no answer instead of naming an empty
        // variant.
        QTest::newRow("wrong, right text blank")
            << QVariant(2) << none << 3 << QStringLiteral("Nav atbildes");
    }
    void answerMessages() {
        QFETCH(QVariant, atbilde);
        QFETCH(QVariant, rightText);
        QFETCH(int, chosen);
        QFETCH(QString, message);
        ScratchDir dir;
        QVector<Question> bank = Numbered(2);
        // The six values follow the bank's column order: a number, JAUTAJUMS, the three variants
        // (VAR3 at index 4) and ATBILDE at index 5.
        bank[0] = {1.0,       QStringLiteral("Kas?"),    QStringLiteral("Pirmais"),
                   rightText, QStringLiteral("Trešais"), atbilde};
        WriteBank(bank);
        QuizProgram quiz;
        TButton* buttons[] = {fJautajumi->b1, fJautajumi->b2, fJautajumi->b3};
        // chosen counts from 1, so it is shifted by one to index the button array.
        QCOMPARE(click(buttons[chosen - 1]), message);
        // The answer moves the quiz on once the message is gone.
        QCOMPARE(question(), QStringLiteral("Jautājums 2?"));
        QCOMPARE(QuestionPos, 2);
    }

    void countFollowsTheEditorOnActivation() {
        ScratchDir dir;
        WriteBank(Numbered(2));
        QuizProgram quiz;
        click(fJautajumi->bNext);
        // With two questions, the second ">" is already at the end and stays there.
        QCOMPARE(click(fJautajumi->bNext), QString());
        QCOMPARE(question(), QStringLiteral("Jautājums 2?"));

        // Two questions added in the editor: back in the quiz window ">" goes on.
        fJautajumi->Jautjumi1->Action()->trigger();
        QVERIFY(waitFor([] { return fDati->Active(); }));
        for (int i = 3; i <= 4; ++i) {
            fDati->tJautajumi->Append();
            fDati->tJautajumiJAUTAJUMS->setAsString(QStringLiteral("Jauns %1?").arg(i));
            fDati->tJautajumi->Post();
        }
        // The count does not change while the editor is active; it is read again only when the
        // quiz window is activated.
        QCOMPARE(QuestionCount, 2);
        fJautajumi->Show();
        QVERIFY(waitFor([] { return fJautajumi->Active(); }));
        QCOMPARE(QuestionCount, 4);
        // Reactivation keeps the position, so ">" from 2 now reaches the first new question.
        QCOMPARE(QuestionPos, 2);
        click(fJautajumi->bNext);
        QCOMPARE(question(), QStringLiteral("Jauns 3?"));
        QCOMPARE(QuestionPos, 3);

        // Three removed: the count falls below the position; ">" does nothing, "<" still steps back.
        fDati->Show();
        QVERIFY(waitFor([] { return fDati->Active(); }));
        // After each Delete the cursor moves to the following record, so three deletions from the
        // first remove "Jautājums 1?", "Jautājums 2?" and "Jauns 3?", leaving only "Jauns 4?".
        fDati->tJautajumi->First();
        for (int i = 0; i < 3; ++i)
            fDati->tJautajumi->Delete();
        fJautajumi->Show();
        QVERIFY(waitFor([] { return fJautajumi->Active(); }));
        QCOMPARE(QuestionCount, 1);
        // Position 3 is above the count of 1, and ">" does not move it further.
        click(fJautajumi->bNext);
        QCOMPARE(QuestionPos, 3);
        click(fJautajumi->bPrev);
        QCOMPARE(QuestionPos, 2);
        // At position 2, still above the count, the quiz shows the only remaining record.
        QCOMPARE(question(), QStringLiteral("Jauns 4?"));
    }

    // The editor deletes the question on display: the quiz judges no answer against another
    // question. The answer, or ">", first shows the question that took the deleted one's place (at
    // the same position, so QuestionPos still names it), and says nothing; that question is then
    // answered as usual.
    void theVerdictBelongsToTheQuestionOnDisplay() {
        ScratchDir dir;
        WriteBank(Numbered(4));
        QuizProgram quiz;
        click(fJautajumi->bNext);
        QCOMPARE(question(), QStringLiteral("Jautājums 2?"));
        // The lambda scans from the first record until JAUTAJUMS matches the caption, so the shown
        // question must exist in the table.
        auto deleteShownQuestion = [] {
            fJautajumi->Jautjumi1->Action()->trigger();
            QVERIFY(waitFor([] { return fDati->Active(); }));
            fDati->tJautajumi->First();
            while (fDati->tJautajumiJAUTAJUMS->AsString() != fJautajumi->eJautajums->Caption())
                fDati->tJautajumi->Next();
            fDati->tJautajumi->Delete();
            fJautajumi->Show();
            QVERIFY(waitFor([] { return fJautajumi->Active(); }));
        };
        deleteShownQuestion();
        // B2 would be right for the deleted question, and is wrong for the third.
        QCOMPARE(click(fJautajumi->b2), QString());
        QCOMPARE(question(), QStringLiteral("Jautājums 3?"));
        QCOMPARE(fJautajumi->b3->Caption(), QStringLiteral("C3"));
        // The position stays 2, since the successor took the deleted question's place.
        QCOMPARE(QuestionPos, 2);
        QCOMPARE(QuestionCount, 3);
        QCOMPARE(click(fJautajumi->b3), QStringLiteral("Uzminēji"));
        QCOMPARE(question(), QStringLiteral("Jautājums 4?"));
        QCOMPARE(QuestionPos, 3);
        // ">" from a deleted question goes to the one in its place, not past it.
        click(fJautajumi->bPrev);
        QCOMPARE(question(), QStringLiteral("Jautājums 3?"));
        deleteShownQuestion();
        QCOMPARE(click(fJautajumi->bNext), QString());
        QCOMPARE(question(), QStringLiteral("Jautājums 4?"));
        QCOMPARE(QuestionPos, 2);
        // A1 is the right answer for question 4, so the replacement is judged against its own
        // ATBILDE.
        QCOMPARE(click(fJautajumi->b1), QStringLiteral("Uzminēji"));
    }

    // Values that their fields cannot read, stored by another program: the question still shows and
    // is answered; an answer number that cannot be read is the platform's conversion error, and the
    // program goes on.
    void unreadableStoredValues() {
        ScratchDir dir;
        WriteBank(Numbered(3));
        // Rows count from zero here: the second question's number column gets a comma decimal, and
        // the third question's ATBILDE (column 5) gets "x.y".
        StoreRaw(1, 0, "25,00");
        StoreRaw(2, 5, "x.y");
        QuizProgram quiz;
        QCOMPARE(click(fJautajumi->b1), QStringLiteral("Uzminēji"));
        QCOMPARE(question(), QStringLiteral("Jautājums 2?"));
        QCOMPARE(fJautajumi->b2->Caption(), QStringLiteral("B2"));
        // The unreadable number column does not affect the second question, whose answer is judged
        // as usual.
        QCOMPARE(click(fJautajumi->b1), QStringLiteral("Neuzminēji, pareizā atbilde - B2"));
        QCOMPARE(question(), QStringLiteral("Jautājums 3?"));
        QCOMPARE(click(fJautajumi->b3), QStringLiteral("'x.y' is not a valid integer value."));
        // After the conversion error the quiz stays on the third question instead of moving on.
        QCOMPARE(question(), QStringLiteral("Jautājums 3?"));
        QCOMPARE(QuestionPos, 3);
        click(fJautajumi->bPrev);
        QCOMPARE(question(), QStringLiteral("Jautājums 2?"));
    }

    void menuShowsTheOtherWindowsAndBringsThemToTheFront() {
        ScratchDir dir;
        WriteBank(Numbered(1));
        QuizProgram quiz;
        fJautajumi->Parprogrammu1->Action()->trigger();
        QVERIFY(waitFor([] { return fParProg->Active(); }));
        QCOMPARE(fParProg->Caption(), QStringLiteral("Par programmu"));
        // The about window shows a fixed caption and version label, and its logo is a 48 by 48
        // indexed image with 128 colours.
        QCOMPARE(fParProg->LblVersija->Caption(), QStringLiteral("Versija 1.1"));
        const QImage logo = fParProg->ImgLogo->Picture()->Image();
        QCOMPARE(logo.size(), QSize(48, 48));
        QCOMPARE(logo.format(), QImage::Format_Indexed8);
        QCOMPARE(logo.colorCount(), 128);
        fJautajumi->Jautjumi1->Action()->trigger();
        QVERIFY(waitFor([] { return fDati->Active(); }));
        // The about window is already open behind the editor; triggering the menu again must still
        // make it the active window.
        fJautajumi->Parprogrammu1->Action()->trigger();
        QVERIFY(waitFor([] { return fParProg->Active(); }));
        // Its close box hides it; the menu shows the same window again.
        fParProg->Window()->close();
        QVERIFY(!fParProg->Window()->isVisible());
        fJautajumi->Parprogrammu1->Action()->trigger();
        QVERIFY(fParProg->Window()->isVisible());
    }

    void beigtEndsTheProgramWithoutTheEditorsQuestion() {
        ScratchDir dir;
        WriteBank(Numbered(2));
        // The bank's bytes are saved so the test can check that ending the program wrote nothing.
        const QByteArray before = fileBytes();
        {
            QuizProgram quiz;
            fJautajumi->Jautjumi1->Action()->trigger();
            // The record is put into edit state and changed but never posted.
            fDati->tJautajumi->Edit();
            fDati->tJautajumiJAUTAJUMS->setAsString(QStringLiteral("Mainīts?"));
            ModalAnswerer answerer;
            fJautajumi->Beigt1->Action()->trigger();
            QVERIFY(Application->Terminated());
            // No message box was opened, so the editor never asked what to do with the unsaved
            // change.
            QVERIFY(answerer.seen().isEmpty());
            // The pending edit is still in place when the program terminates.
            QCOMPARE(fDati->tJautajumi->State(), dsEdit);
        }
        // The program has ended: the pending change went with it, and the bank is as it was.
        QCOMPARE(fileBytes(), before);
    }

    void badBankStopsTheStartUp_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        // For "missing" no file is written at all; the error then names the bank file.
        QTest::newRow("missing bank") << "missing"
                                      << "jautajumi.dbf";
        QTest::newRow("not a dBASE file") << "garbage"
                                          << "jautajumi.dbf";
        QTest::newRow("JAUTAJUMS of another width")
            << "width"
            << "Size mismatch for field 'JAUTAJUMS', expecting: 70 actual: 60";
        QTest::newRow("ATBILDE of another kind") << "kind"
                                                 << "Type mismatch for field 'ATBILDE'";
        QTest::newRow("a column missing") << "column"
                                          << "Field 'VAR3' not found";
    }
    void badBankStopsTheStartUp() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        ScratchDir dir;
        QVector<db::DbfField> columns = dbfkit::BankFields();
        if (kind == "garbage") {
            QFile f(QStringLiteral("jautajumi.dbf"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("This is no table at all, just some text that is long enough to look like one.\n");
        } else if (kind == "width") {
            // JAUTAJUMS is written 60 wide, while the program expects 70.
            columns[1].width = 60;
            WriteBank(Numbered(2), columns);
        } else if (kind == "kind") {
            // ATBILDE is given width 10 and two decimals, which the program rejects as the wrong
            // field type.
            columns[5].width = 10;
            columns[5].decimals = 2;
            WriteBank(Numbered(2), columns);
        } else if (kind == "column") {
            // Column 4 (VAR3) and the matching value in each row are removed together, so the rows
            // still match the written columns.
            columns.remove(4);
            QVector<Question> rows = Numbered(2);
            for (Question& q : rows)
                q.remove(4);
            WriteBank(rows, columns);
        }
        const QByteArray before = fileBytes();
        ModalAnswerer answerer;
        bool windowShown = false;
        // When the error box appears, the handler records whether any other top-level window apart
        // from a menu is visible, and then presses OK.
        answerer.push([&](QWidget* box) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != box && w->isVisible() && !qobject_cast<QMenu*>(w)) windowShown = true;
            if (QAbstractButton* ok = findButton(box, QStringLiteral("OK"))) ok->click();
        });
        // The start-up block returns 1 after the error, and exactly one message box was opened.
        QCOMPARE(RunStartupBlock(&QuizStartup), 1);
        QCOMPARE(answerer.seen().size(), 1);
        const QString seen = answerer.seen().first();
        // The box has the platform's application error title, and its text starts with the
        // EDatabaseError exception.
        QVERIFY2(seen.startsWith(QStringLiteral("Application Error|Exception EDatabaseError")),
                 qPrintable(seen));
        QVERIFY2(seen.contains(text), qPrintable(seen));
        // The error appeared before any of the program's windows were shown.
        QVERIFY(!windowShown);
        // The bank is left as it was.
        QCOMPARE(fileBytes(), before);
    }
};

QTEST_MAIN(TestQuiz)
#include "tst_quiz.moc"
