/*
 * Evaluates the hemisphere questionnaire. Showing the window clears all eight boxes, and Cancel
 * closes the window and clears them. OK counts the ticks into OddTally and EvenTally, clears the
 * boxes, shows the result window with the verdict and puts both tallies back to zero.
 */
#include "Unit3.h"

#include "Unit6.h"

TSmadzenes* Smadzenes = nullptr;
std::uint8_t OddTally = 0;
std::uint8_t EvenTally = 0;

namespace {
void clearStatements() {
    for (TCheckBox* box : Smadzenes->Statements())
        box->setChecked(false);
}
} // namespace

void TSmadzenes::FormShow(TObject*) {
    clearStatements();
}

void TSmadzenes::CancelBtnClick(TObject*) {
    Smadzenes->Close();
    clearStatements();
}

void TSmadzenes::OKbuttonClick(TObject*) {
    Smadzenes->Close();
    const auto boxes = Smadzenes->Statements();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i]->Checked()) continue;
        // j1, j3, j5, j7 sit at the even indexes.
        if (i % 2 == 0)
            ++OddTally;
        else
            ++EvenTally;
    }
    clearStatements();
    Rez->Show();
    QString verdict;
    // Example: ticks on j1, j2 and j3 (indexes 0, 1 and 2) give OddTally 2 and EvenTally 1, so the
    // right-hemisphere verdict is chosen.
    if (OddTally > EvenTally) verdict = QStringLiteral("Jums dominejosa ir laba smadzenu puslode.");
    if (OddTally == EvenTally) verdict = QStringLiteral("Jums abas smadzenu puslodes ir lidzsvarotas.");
    if (OddTally < EvenTally) verdict = QStringLiteral("Jums dominejosa ir kreisa smadzenu puslode.");
    Rez->rezult->setText(verdict);
    OddTally = 0;
    EvenTally = 0;
}
