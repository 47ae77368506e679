/*
 * Builds the student editing dialog: a grid above a strip for a row of letter buttons, with a
 * bottom strip holding confirm and cancel buttons.
 */
#include "Unit5.h"

TFormRK::TFormRK(TComponent* owner) : TForm(owner) {
    setName(QStringLiteral("FormRK"));
    setPixelsPerInch(96);
    setCaption(QStringLiteral("Studentu informācijas rediģēšana"));
    setBorderStyle(bsDialog);
    setBorderIcons(biSystemMenu);
    setPosition(poScreenCenter);
    setClientSize(376, 254);
    Font()->Assign(TFont(QStringLiteral("MS Sans Serif"), -11, clWindowText));

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->SetBounds(0, 213, 376, 41);
    Panel1->setAlign(alBottom);
    Panel1->setTabOrder(0);

    Button1 = new TButton(this, QStringLiteral("Button1"), Panel1);
    Button1->SetBounds(96, 8, 75, 25);
    Button1->setCaption(QStringLiteral("&Apstiprināt"));
    Button1->setTabOrder(0);

    Button2 = new TButton(this, QStringLiteral("Button2"), Panel1);
    Button2->SetBounds(200, 8, 75, 25);
    Button2->setCaption(QStringLiteral("At&celt"));
    Button2->setTabOrder(1);

    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    Panel2->SetBounds(0, 0, 376, 213);
    Panel2->setAlign(alClient);
    Panel2->setTabOrder(1);

    // The inner panels start at 1, 1 inside the upper panel and share its 374 x 211 inner area:
    // 174 pixels for the grid panel and the 37 below for the letter strip. The grid sits one pixel
    // inside its panel in the same way.
    Panel4 = new TPanel(this, QStringLiteral("Panel4"), Panel2);
    Panel4->SetBounds(1, 1, 374, 174);
    Panel4->setAlign(alClient);
    Panel4->setTabOrder(1);

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"), Panel4);
    DBGrid1->SetBounds(1, 1, 372, 172);
    DBGrid1->setAlign(alClient);
    // The grid can be edited, shows titles, a row indicator and lines, and lets columns be
    // resized. It asks before a row is deleted and drops an untouched new row when focus leaves
    // it.
    DBGrid1->setOptions(dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
                        dgConfirmDelete | dgCancelOnExit);
    DBGrid1->TitleFont()->Assign(TFont(QStringLiteral("MS Sans Serif"), -11, clWindowText));
    DBGrid1->setTabOrder(0);

    Panel3 = new TPanel(this, QStringLiteral("Panel3"), Panel2);
    Panel3->SetBounds(1, 175, 374, 37);
    Panel3->setAlign(alBottom);
    Panel3->setTabOrder(0);

    // The letter row lies on the form itself, over Panel3's area.
    const auto letter = [this](const char* name, char caption, int left, int tabOrder) {
        auto* b = new TButton(this, QString::fromLatin1(name));
        // Each button is 17 pixels square and starts 16 pixels after the previous one, so
        // neighbours overlap by one pixel. At top 184 on the form, the row falls inside the letter
        // strip, which spans 175 to 212.
        b->SetBounds(left, 184, 17, 17);
        b->setCaption(QString(QLatin1Char(caption)));
        b->setTabOrder(tabOrder);
        return b;
    };
    // Tab positions 0 and 1 belong to the two panels. The letters take 2 to 23, but not in
    // left-to-right order: C to J get 2 to 9, U down to P get 10 to 14, then O 15, M 16, N 17, K
    // 18, L 19, V 20, Z 21, B 22, A 23. The row has no Q, W, X or Y.
    Button4 = letter("Button4", 'A', 8, 23);
    Button3 = letter("Button3", 'B', 24, 22);
    Button5 = letter("Button5", 'C', 40, 2);
    Button6 = letter("Button6", 'D', 56, 3);
    Button7 = letter("Button7", 'E', 72, 4);
    Button8 = letter("Button8", 'F', 88, 5);
    Button9 = letter("Button9", 'G', 104, 6);
    Button10 = letter("Button10", 'H', 120, 7);
    Button11 = letter("Button11", 'I', 136, 8);
    Button12 = letter("Button12", 'J', 152, 9);
    Button21 = letter("Button21", 'K', 168, 18);
    Button22 = letter("Button22", 'L', 184, 19);
    Button19 = letter("Button19", 'M', 200, 16);
    Button20 = letter("Button20", 'N', 216, 17);
    Button18 = letter("Button18", 'O', 232, 15);
    Button17 = letter("Button17", 'P', 248, 14);
    Button16 = letter("Button16", 'R', 264, 13);
    Button15 = letter("Button15", 'S', 280, 12);
    Button14 = letter("Button14", 'T', 296, 11);
    Button13 = letter("Button13", 'U', 312, 10);
    Button23 = letter("Button23", 'V', 328, 20);
    Button24 = letter("Button24", 'Z', 344, 21);

    Button2->OnClick = Handler(this, &TFormRK::Button2Click);
}
