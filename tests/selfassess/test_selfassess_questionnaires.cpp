// selfassess's two questionnaires as a user answers them (learning styles, hemisphere dominance) and
// the result window with its verdicts.
#include "SelfassessFixture.h"

using namespace satest;

class SelfassessQuestionnairesTest : public Suite {
    Q_OBJECT

    void answerStatement(TRadioButton* ending) {
        // Ok is checked to be enabled only after the tick, so each answer also shows that choosing
        // an ending is what makes Ok usable.
        tick(ending);
        QVERIFY(ending->Checked());
        QVERIFY(macstili->Ok->Enabled());
        press(macstili->Ok);
    }

private slots:
    // --- learning-styles questionnaire ------------------------------------------------------------

    void learningStylesVerdict_data() {
        QTest::addColumn<int>("hearing");
        QTest::addColumn<int>("seeing");
        QTest::addColumn<int>("doing");
        QTest::addColumn<QString>("verdict");
        const QString h = "Jus labak macieties dzirdot.", s = "Jus labak macieties redzot.",
                      d = "Jus labak macieties darot, pieskaroties, kustoties.";
        // Each row's three counts add up to 14, one ending per statement. Ties go to the earlier
        // of hearing, seeing, doing: 7,0,7 and 7,7,0 both give h, and 2,6,6 gives s rather than d.
        QTest::newRow("14,0,0") << 14 << 0 << 0 << h;
        QTest::newRow("3,6,5") << 3 << 6 << 5 << s;
        QTest::newRow("2,5,7") << 2 << 5 << 7 << d;
        QTest::newRow("7,0,7 tie") << 7 << 0 << 7 << h;
        QTest::newRow("7,7,0 tie") << 7 << 7 << 0 << h;
        QTest::newRow("2,6,6 tie") << 2 << 6 << 6 << s;
        QTest::newRow("4,4,6") << 4 << 4 << 6 << d;
        QTest::newRow("0,0,14") << 0 << 0 << 14 << d;
    }

    void learningStylesVerdict() {
        QFETCH(int, hearing);
        QFETCH(int, seeing);
        QFETCH(int, doing);
        QFETCH(QString, verdict);
        // RankedStyleVerdict is checked on its own first; the same counts are then played through
        // the window, which must end with the same text.
        QCOMPARE(RankedStyleVerdict(std::uint8_t(hearing), std::uint8_t(seeing), std::uint8_t(doing)),
                 verdict);

        writeFrames();
        startProgram();
        // A stale text in the result field shows that finishing the run overwrites it.
        Rez->rezult->setText(QStringLiteral("earlier verdict"));
        // Ctrl+M on the main window opens the questionnaire, as the menu item does.
        QTest::keyClick(Kvoforma->Window(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(visible(macstili));
        // Endings are queued hearing first, then seeing, then doing, and answers[n - 1] needs one
        // entry per statement; every row sums to 14, the statement the run ends on.
        QList<TRadioButton*> answers;
        for (int i = 0; i < hearing; ++i)
            answers << macstili->ra;
        for (int i = 0; i < seeing; ++i)
            answers << macstili->rb;
        for (int i = 0; i < doing; ++i)
            answers << macstili->rc;
        for (int n = 1; n <= StatementCount; ++n) {
            QCOMPARE(macstili->jj->Caption(), stem(n));
            // Statement n's third ending carries stem 14 + 3n, so statement 1 shows stem 17 and
            // statement 14 shows stem 56.
            QCOMPARE(macstili->rc->Caption(), stem(14 + 3 * n));
            // Ok is disabled at the start of every statement: the previous statement's tick does
            // not carry over.
            QVERIFY(!macstili->Ok->Enabled());
            answerStatement(answers[n - 1]);
        }
        QVERIFY(!visible(macstili));
        QVERIFY(visible(Rez));
        QCOMPARE(Rez->rezult->Text(), verdict);
        // Finishing the run resets the counters, the statement number to 1 and the tallies at
        // indexes 1 to 3 to zero, so the next run starts clean.
        QCOMPARE(StatementNo, std::uint8_t(1));
        QVERIFY(EndingTally[1] == 0 && EndingTally[2] == 0 && EndingTally[3] == 0);
        // The hidden window keeps statement 14 until the next showing puts statement 1 back.
        QCOMPARE(macstili->jj->Caption(), stem(14));
        choose(Kvoforma->Macibustili1);
        QCOMPARE(macstili->jj->Caption(), stem(1));
        QVERIFY(!macstili->Ok->Enabled());
        QVERIFY(!macstili->ra->Checked() && !macstili->rb->Checked() && !macstili->rc->Checked());
    }

    // Two runs in one session: all first endings, then all third endings. Had the tallies carried
    // over, the second run would end at 14,0,14, a tie that goes to hearing, so the doing verdict
    // shows the reset.
    void learningStylesRunsAreIndependent() {
        writeFrames();
        startProgram();
        const QList<std::pair<int, QString>> runs = {
            {0, "Jus labak macieties dzirdot."}, {2, "Jus labak macieties darot, pieskaroties, kustoties."}};
        for (const auto& run : runs) {
            choose(Kvoforma->Macibustili1);
            // run.first picks ra, rb or rc by index 0, 1 or 2.
            TRadioButton* ending = QList<TRadioButton*>{macstili->ra, macstili->rb, macstili->rc}[run.first];
            for (int n = 1; n <= StatementCount; ++n)
                answerStatement(ending);
            QCOMPARE(Rez->rezult->Text(), run.second);
        }
    }

    void learningStylesCountsTheEndingCheckedLast() {
        writeFrames();
        startProgram();
        choose(Kvoforma->Macibustili1);
        // Ticking rc after ra unchecks ra, and only the ending checked when Ok is pressed is
        // tallied: EndingTally[3] becomes 1 while EndingTally[1] stays 0.
        tick(macstili->ra);
        tick(macstili->rc);
        tick(macstili->rc); // already checked: nothing changes
        QVERIFY(!macstili->ra->Checked() && macstili->rc->Checked());
        press(macstili->Ok);
        QCOMPARE(EndingTally[1], std::uint8_t(0));
        QCOMPARE(EndingTally[3], std::uint8_t(1));
        QCOMPARE(StatementNo, std::uint8_t(2));
        QCOMPARE(macstili->jj->Caption(), stem(2));
        // Enter while Ok is disabled does nothing.
        QTest::keyClick(macstili->Window(), Qt::Key_Return);
        QCOMPARE(StatementNo, std::uint8_t(2));
        // Enter clicks Ok once an ending is checked.
        tick(macstili->rb);
        macstili->Window()->setFocus();
        QTest::keyClick(macstili->ra->Widget(), Qt::Key_Return);
        QCOMPARE(StatementNo, std::uint8_t(3));
        // The rb answer confirmed by Enter lands at index 2, the same place a press of Ok would
        // put it.
        QCOMPARE(EndingTally[2], std::uint8_t(1));
    }

    void learningStylesAbandonedRun_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Atcelt") << "cancel";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close box") << "close";
    }

    void learningStylesAbandonedRun() {
        QFETCH(QString, how);
        writeFrames();
        startProgram();
        choose(Kvoforma->Macibustili1);
        // Five statements are confirmed with rb, then ra is ticked on statement 6 but not
        // confirmed, so the run is left with five tallied answers and a pending tick.
        for (int n = 1; n <= 5; ++n)
            answerStatement(macstili->rb);
        QCOMPARE(macstili->jj->Caption(), stem(6));
        tick(macstili->ra);
        choose(Kvoforma->Macibustili1); // open already: only to the front, the run goes on
        QCOMPARE(macstili->jj->Caption(), stem(6));
        QVERIFY(macstili->ra->Checked());

        // Each row leaves by one route; all three hide the window without showing a result and
        // drop the statement number back to 1.
        if (how == "cancel") press(macstili->CancelBtn);
        if (how == "escape") QTest::keyClick(macstili->ra->Widget(), Qt::Key_Escape);
        if (how == "close") closeBox(macstili);
        QVERIFY(!visible(macstili));
        QVERIFY(!visible(Rez));
        QCOMPARE(StatementNo, std::uint8_t(1));

        choose(Kvoforma->Macibustili1);
        QCOMPARE(macstili->jj->Caption(), stem(1));
        QCOMPARE(macstili->ra->Caption(), stem(15));
        // The five rb answers are dropped as well: every tally is zero after reopening.
        QVERIFY(EndingTally[1] == 0 && EndingTally[2] == 0 && EndingTally[3] == 0);
        if (how == "close") {
            // The close box leaves the mark and the button: confirming counts it for statement 1.
            QVERIFY(macstili->ra->Checked());
            QVERIFY(macstili->Ok->Enabled());
            press(macstili->Ok);
            QCOMPARE(EndingTally[1], std::uint8_t(1));
            QCOMPARE(macstili->jj->Caption(), stem(2));
        } else {
            // Cancel and Esc clear the endings, so the reopened statement 1 starts with Ok
            // disabled.
            QVERIFY(!macstili->ra->Checked() && !macstili->rb->Checked() && !macstili->rc->Checked());
            QVERIFY(!macstili->Ok->Enabled());
        }
    }

    // --- hemisphere questionnaire -----------------------------------------------------------------

    void hemisphereVerdict_data() {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("verdict");
        const QString right = "Jums dominejosa ir laba smadzenu puslode.",
                      both = "Jums abas smadzenu puslodes ir lidzsvarotas.",
                      left = "Jums dominejosa ir kreisa smadzenu puslode.";
        // Ticks are statement numbers 1 to 8, split odd and even: more odd ticks give right, more
        // even give left, equal counts give both. For example 1,3,5,7,2 is four odd against one
        // even, so right; none and all eight are 0 to 0 and 4 to 4, so both.
        QTest::newRow("none") << QList<int>{} << both;
        QTest::newRow("all eight") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << both;
        QTest::newRow("j1") << QList<int>{1} << right;
        QTest::newRow("j2") << QList<int>{2} << left;
        QTest::newRow("odd four and j2") << QList<int>{1, 3, 5, 7, 2} << right;
        QTest::newRow("j1 and j2") << QList<int>{1, 2} << both;
        QTest::newRow("even four and j7") << QList<int>{2, 4, 6, 8, 7} << left;
    }

    void hemisphereVerdict() {
        QFETCH(QList<int>, ticked);
        QFETCH(QString, verdict);
        writeFrames();
        startProgram();
        // The result window already shows a learning-styles verdict, so the check shows the
        // evaluation replaces it in the same window.
        Rez->rezult->setText(QStringLiteral("Jus labak macieties redzot."));
        Rez->Show();
        // Two evaluations in a row with the same ticks, by the button and by Enter.
        for (int round = 0; round < 2; ++round) {
            // Ctrl+S opens the hemisphere questionnaire; in the second round the boxes start clear
            // because the first evaluation unchecked them.
            QTest::keyClick(Kvoforma->Window(), Qt::Key_S, Qt::ControlModifier);
            QVERIFY(visible(Smadzenes));
            const auto boxes = Smadzenes->Statements();
            for (TCheckBox* box : boxes)
                QVERIFY(!box->Checked());
            for (int j : ticked)
                tick(boxes[std::size_t(j - 1)]);
            for (int j : ticked)
                QVERIFY(boxes[std::size_t(j - 1)]->Checked());
            if (round == 0)
                press(Smadzenes->OKbutton);
            else
                QTest::keyClick(boxes[0]->Widget(), Qt::Key_Return);
            QVERIFY(!visible(Smadzenes));
            for (TCheckBox* box : boxes)
                QVERIFY(!box->Checked());
            QVERIFY(visible(Rez));
            QCOMPARE(Rez->rezult->Text(), verdict);
            // Evaluation resets both tallies to zero, so the second round counts only its own
            // ticks.
            QCOMPARE(OddTally, std::uint8_t(0));
            QCOMPARE(EvenTally, std::uint8_t(0));
        }
    }

    void hemisphereAbandoned_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Atcelt") << "cancel";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close box") << "close";
    }

    void hemisphereAbandoned() {
        QFETCH(QString, how);
        writeFrames();
        startProgram();
        choose(Kvoforma->KreisaLabasmadzenupuslodesdominance1);
        // One odd and one even statement are ticked, so an evaluation would give both; abandoning
        // must give nothing at all.
        tick(Smadzenes->j1);
        tick(Smadzenes->j4);
        choose(Kvoforma->KreisaLabasmadzenupuslodesdominance1); // open already: the marks stay
        QVERIFY(Smadzenes->j1->Checked() && Smadzenes->j4->Checked());
        if (how == "cancel") press(Smadzenes->CancelBtn);
        if (how == "escape") QTest::keyClick(Smadzenes->j1->Widget(), Qt::Key_Escape);
        if (how == "close") closeBox(Smadzenes);
        QVERIFY(!visible(Smadzenes));
        // Abandoning writes no verdict: the result field stays empty and its window stays hidden.
        QVERIFY(!visible(Rez));
        QCOMPARE(Rez->rezult->Text(), QString());
        // Only the close box leaves j1 checked, yet the next showing from the menu clears every
        // box whichever way the window was left.
        QCOMPARE(Smadzenes->j1->Checked(), how == "close");
        choose(Kvoforma->KreisaLabasmadzenupuslodesdominance1);
        for (TCheckBox* box : Smadzenes->Statements())
            QVERIFY(!box->Checked());
    }

    // --- result window ----------------------------------------------------------------------------

    void resultWindowKeepsTheLastVerdict() {
        writeFrames();
        startProgram();
        choose(Kvoforma->Macibustili1);
        for (int n = 1; n <= StatementCount; ++n)
            answerStatement(macstili->rb);
        // All rb answers give the seeing verdict.
        QCOMPARE(Rez->rezult->Text(), QStringLiteral("Jus labak macieties redzot."));
        choose(Kvoforma->KreisaLabasmadzenupuslodesdominance1);
        // Only j2, one even tick against no odd, gives the left verdict, which replaces the
        // learning verdict in the same field.
        tick(Smadzenes->j2);
        press(Smadzenes->OKbutton);
        QCOMPARE(Rez->rezult->Text(), QStringLiteral("Jums dominejosa ir kreisa smadzenu puslode."));
        // Polled, because activation of the result window can lag its showing.
        QTRY_VERIFY(Rez->Active());
        // Exactly one visible top-level window has the Rezultats caption, so the second verdict
        // reuses the open window instead of opening another.
        int resultWindows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "Rezultats") ++resultWindows;
        QCOMPARE(resultWindows, 1);

        // Read-only: typing changes nothing.
        QLineEdit* edit = Rez->rezult->LineEdit();
        QVERIFY(edit->isReadOnly());
        edit->setFocus();
        QTest::keyClicks(edit, "abc");
        QCOMPARE(Rez->rezult->Text(), QStringLiteral("Jums dominejosa ir kreisa smadzenu puslode."));

        // OK hides the window and keeps its text; after it is shown and activated again, Enter
        // hides it as well.
        press(Rez->OKBtn);
        QVERIFY(!visible(Rez));
        QCOMPARE(Rez->rezult->Text(), QStringLiteral("Jums dominejosa ir kreisa smadzenu puslode."));
        Rez->Show();
        activate(Rez);
        QTest::keyClick(Rez->Window(), Qt::Key_Return);
        QVERIFY(!visible(Rez));
    }
};

QTEST_MAIN(SelfassessQuestionnairesTest)
#include "test_selfassess_questionnaires.moc"
