/*
 * Drives the quiz window. QuestionPos follows the table's cursor, kept in step by MovePrior and
 * MoveNext, and QuestionCount bounds the walk. An answer button checks the answer and then steps
 * forward, and both of those steps first go through CheckQuestionOnDisplay. The menu shows the
 * editor and the about window without blocking this one.
 */
#include "jautajumi.h"

#include "Dialogs.h"
#include "dati.h"
#include "parProg.h"

#include <array>

TfJautajumi* fJautajumi = nullptr;
std::int32_t QuestionCount = 0;
std::int32_t QuestionPos = 1;

void TfJautajumi::FormCreate(TObject*) {
    QuestionCount = tJautajumi->RecordCount();
    ShowQuestion();
}

void TfJautajumi::FormActivate(TObject*) {
    // Counted again on each activation, so the upper bound of the walk follows the count the table
    // reports after work in the editor.
    QuestionCount = tJautajumi->RecordCount();
}

void TfJautajumi::b1Click(TObject*) {
    // When CheckAnswer aborts on a changed question, the exception also skips MoveNext, so the
    // refreshed question stays on display.
    CheckAnswer(1);
    MoveNext();
}

void TfJautajumi::b2Click(TObject*) {
    CheckAnswer(2);
    MoveNext();
}

void TfJautajumi::b3Click(TObject*) {
    CheckAnswer(3);
    MoveNext();
}

void TfJautajumi::bPrevClick(TObject*) {
    MovePrior();
}

void TfJautajumi::bNextClick(TObject*) {
    MoveNext();
}

void TfJautajumi::Jautjumi1Click(TObject*) {
    fDati->Show();
}

void TfJautajumi::Parprogrammu1Click(TObject*) {
    fParProg->Show();
}

void TfJautajumi::Beigt1Click(TObject*) {
    Close();
}

namespace {
// What shows the question on the window, and the field each shows.
struct Shown {
    TControl* control;
    const char* field;
};
std::array<Shown, 4> ShownOn(TfJautajumi* form) {
    return {{{form->eJautajums, "JAUTAJUMS"}, {form->b1, "VAR1"}, {form->b2, "VAR2"}, {form->b3, "VAR3"}}};
}
} // namespace

void TfJautajumi::ShowQuestion() {
    for (const Shown& s : ShownOn(this))
        s.control->setCaption(tJautajumi->FieldByName(QString::fromLatin1(s.field))->AsString());
}

void TfJautajumi::CheckQuestionOnDisplay() {
    bool same = true;
    for (const Shown& s : ShownOn(this))
        same =
            same && s.control->Caption() == tJautajumi->FieldByName(QString::fromLatin1(s.field))->AsString();
    if (same) return;
    ShowQuestion();
    Abort();
}

void TfJautajumi::MovePrior() {
    // At the first question, nothing happens.
    if (QuestionPos < 2) return;
    tJautajumi->Prior();
    QuestionPos = QuestionPos - 1;
    ShowQuestion();
}

void TfJautajumi::MoveNext() {
    CheckQuestionOnDisplay();
    // With 5 questions and position 5, or with an empty table, the step does nothing.
    if (!(QuestionPos < QuestionCount)) return;
    tJautajumi->Next();
    QuestionPos = QuestionPos + 1;
    ShowQuestion();
}

void TfJautajumi::CheckAnswer(std::int32_t Answer) {
    CheckQuestionOnDisplay();
    const std::int32_t right = tJautajumi->FieldByName(QStringLiteral("ATBILDE"))->AsInteger();
    if (right == Answer) {
        ShowMessage(QStringLiteral("Uzminēji"));
        return;
    }
    QString text;
    // With ATBILDE 3 and answer 1 the message shows VAR3; a value outside 1 to 3, or an empty
    // variant, gives "Nav atbildes".
    switch (right) {
    case 1:
        text = tJautajumi->FieldByName(QStringLiteral("VAR1"))->AsString();
        break;
    case 2:
        text = tJautajumi->FieldByName(QStringLiteral("VAR2"))->AsString();
        break;
    case 3:
        text = tJautajumi->FieldByName(QStringLiteral("VAR3"))->AsString();
        break;
    default:
        break;
    }
    if (text.isEmpty())
        ShowMessage(QStringLiteral("Nav atbildes"));
    else
        ShowMessage(QStringLiteral("Neuzminēji, pareizā atbilde - ") + text);
}
