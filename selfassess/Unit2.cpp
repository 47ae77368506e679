/*
 * Runs the learning-styles questionnaire. Each statement shows a stem and three endings, and Ok
 * counts the chosen ending and moves on. After the last statement, the ending with the highest
 * count picks the verdict shown in the results window. The statement number and the counts are
 * globals; show, cancel, close and completion put them back to their starting values.
 */
#include "Unit2.h"

#include "Unit6.h"

Tmacstili* macstili = nullptr;
std::uint8_t StatementNo = 1;
// Index 0 is unused; indices 1 to 3 count picks of the first, second and third ending.
std::array<std::uint8_t, 4> EndingTally = {0, 0, 0, 0};

// Index 0 is empty, 1 to 14 hold the stems and 15 to 56 the endings, three per statement.
// Statement n therefore has its endings at 12 + 3n to 14 + 3n: statement 1 at 15 to 17, statement
// 14 at 54 to 56, the last index.
const std::array<const char*, 57> StatementTexts = {
    "",
    // The stems of statements 1 to 14.
    "Jus parasti atcerieties vairak no lekcijas, kad jus-",
    "Jus parasti risiniet problemas-",
    "Jus atcerieties telefona numurus(kad nevar tos pierakstit)-",
    "Jums vieglak ir iemacities kaut ko jaunu-",
    "Jus atcerieties filmu pec-",
    "Kad jus ejiet uz partikas veikalu, jus-",
    "Jus kaut ko meginiet atcereties un jus-",
    "Jus iemacieties svesvalodu-",
    "Jums ir saubas par kada varda pareizrakstibu un tapec jus-",
    "Jums vislabak patik lasit, kad jus variet lasit-",
    "Jus parasti atcerieties cilvekus pec vinu-",
    "Jus visvairak trauce-",
    "Jus parasti gerbieties-",
    "Jus nevariet neko darit fiziski un nevariet lasit, tadel jus izvelaties-",
    // Their endings, three per statement.
    " nepierakstiet, bet klausieties loti uzmanigi",
    " sediet tuvu klases prieksgala un verojiet runataju",
    " pierakstiet",
    " izrunajoties ar sevi vai ar draugu",
    " lietojot sistematizetu pieeju ar sarakstiem, grafikiem u.t.t.",
    " staigajot turp surp vai ar kadu citu fiziku darbibu",
    " skali tos atkartojot",
    " \"redzot\" vai iedomajoties numurus sava prata",
    " rakstot tos ar pirkstu uz galda vai sienas",
    " klausoties kadu, kurs jums paskaidro ka to darit",
    " verojot demonstrejumu ka to darit",
    " meginot to pats",
    " ta,ko varoni ir teikusi, skanas fona, muziku",
    " skatuves iekartojuma un terpiem",
    " sajutam, ko jutat filmas laika",
    " klusi atkartojiet iepirkumu sarakstu",
    " staigajiet gar plauktiem, lai atrastu nepieciesamo",
    " parasti atcerieties to iepirkumu sarakstu, ko jus atstajat majas",
    " dzirdiet prata, kas tika pateikts vai ari skanas, kas skaneja",
    " meginiet redzet to prata notiekam",
    " jutiet, ka tas ietekmeja jusu sajutas",
    " klausoties ierakstus un kasetes",
    " rakstot un lietojot garamatas",
    " apmeklejot kursus, kuros jus variet rakstit un lasit",
    " ieklausieties taja",
    " meginiet \"redzet\" vardu sava prata",
    " rakstiet so vardu vairakas reizes un izveleties to, kurs jums liekas pareizs",
    " dialogu varonu starpa",
    " aprakstus, kas jums lauj iedomaties prata",
    " stastus, kuru sakuma notiek daudz aktivitasu",
    " vardiem (jo jus aizmirstiet sejas)",
    " sejam (jo jus aizmirstiet vardus)",
    " manieres, kustibas, u.t.t",
    " skanas",
    "cilveki",
    "vide(temperatura, mebeles, u.t.t.)",
    " diezgan labi(bet drebes jums neskiet ipasi svarigas)",
    " akurati kada stila",
    "erti, lai varetu brivi kusteties",
    " parunat ar draugu",
    " skatities TV vai ara pa logu",
    " kaut ko darit sezot kresla vai gulot gulta",
};

// Index 0 is empty, and 1 to 3 match the tally indices, so the first ending of every statement
// counts toward the first verdict.
const std::array<const char*, 4> StyleVerdicts = {
    "",
    "Jus labak macieties dzirdot.",
    "Jus labak macieties redzot.",
    "Jus labak macieties darot, pieskaroties, kustoties.",
};

namespace {

QString text(int index) {
    return QString::fromUtf8(StatementTexts[std::size_t(index)]);
}

void putStatement(int n) {
    macstili->jj->setCaption(text(n));
    macstili->ra->setCaption(text(12 + 3 * n));
    macstili->rb->setCaption(text(13 + 3 * n));
    macstili->rc->setCaption(text(14 + 3 * n));
}

void clearEndings() {
    macstili->ra->setChecked(false);
    macstili->rb->setChecked(false);
    macstili->rc->setChecked(false);
}

} // namespace

// Only the front pair is used after the exchanges. With tallies 3, 6, 5, seeing (6) moves to the
// front and doing (5) does not beat it, giving the second verdict. With 6, 6, 2 nothing is
// exchanged and hearing wins.
QString RankedStyleVerdict(std::uint8_t hearing, std::uint8_t seeing, std::uint8_t doing) {
    struct Pair {
        std::uint8_t tally;
        const char* verdict;
    };
    Pair pairs[3] = {{hearing, StyleVerdicts[1]}, {seeing, StyleVerdicts[2]}, {doing, StyleVerdicts[3]}};
    // Exchange on a strictly greater tally only, so equal tallies keep the order of the positions.
    for (int i = 0; i < 2; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (pairs[j].tally > pairs[i].tally) std::swap(pairs[i], pairs[j]);
    return QString::fromUtf8(pairs[0].verdict);
}

void Tmacstili::FormShow(TObject*) {
    // Statement 1 is put whatever StatementNo holds; cancel, close and completion keep that number
    // at 1 so the two agree.
    EndingTally[1] = EndingTally[2] = EndingTally[3] = 0;
    putStatement(1);
}

void Tmacstili::raClick(TObject*) {
    // Ok is enabled only when an ending becomes checked; unchecking never enables it.
    if (ra->Checked()) Ok->setEnabled(true);
}

void Tmacstili::rbClick(TObject*) {
    if (rb->Checked()) Ok->setEnabled(true);
}

void Tmacstili::rcClick(TObject*) {
    if (rc->Checked()) Ok->setEnabled(true);
}

void Tmacstili::OkClick(TObject*) {
    if (ra->Checked()) ++EndingTally[1];
    if (rb->Checked()) ++EndingTally[2];
    if (rc->Checked()) ++EndingTally[3];
    // After statement StatementCount the number reaches StatementCount + 1, so no statement is put
    // and the questionnaire ends below. Until then, Ok stays disabled and the endings stay cleared
    // until a new pick.
    ++StatementNo;
    if (StatementNo <= StatementCount) putStatement(StatementNo);
    Ok->setEnabled(false);
    clearEndings();
    if (StatementNo != StatementCount + 1) return;

    StatementNo = 1;
    macstili->Close();
    // The verdict is taken before the counts are zeroed.
    const QString verdict = RankedStyleVerdict(EndingTally[1], EndingTally[2], EndingTally[3]);
    Rez->Show();
    Rez->rezult->setText(verdict);
    EndingTally[1] = EndingTally[2] = EndingTally[3] = 0;
}

void Tmacstili::CancelBtnClick(TObject*) {
    macstili->Close();
    StatementNo = 1;
    Ok->setEnabled(false);
    clearEndings();
}

void Tmacstili::FormClose(TObject*, TCloseAction&) {
    StatementNo = 1;
}
