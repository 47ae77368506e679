/*
 * Builds the hemisphere window: OK and Cancel buttons on the bottom row and eight checkboxes, j1
 * to j8, made from a table; then it connects the OK, Cancel and show handlers. Statements()
 * returns the same eight pointers the loop stores, so the table order is the order in which
 * OKbuttonClick counts.
 */
#include "Unit3.h"

TSmadzenes::TSmadzenes(TComponent* owner) : TForm(owner) {
    setName(QStringLiteral("Smadzenes"));
    setPixelsPerInch(120);
    setCaption(QStringLiteral("Smadzenu puslozu dominance"));
    setBorderStyle(bsDialog);
    setPosition(poDesigned);
    setClientSize(555, 309);
    // With poDesigned the window keeps the position it is moved to here, (129, 126), instead of
    // being centred.
    Window()->move(129, 126);
    Font()->Assign(TFont(QStringLiteral("System"), -16, clWindowText));

    const TFont buttonFont(QStringLiteral("Times New Roman"), -20, clBlack);
    OKbutton = new TBitBtn(this, QStringLiteral("OKbutton"));
    OKbutton->SetBounds(163, 260, 96, 33);
    OKbutton->setKind(bkOK);
    OKbutton->setCaption(QStringLiteral("Labi"));
    OKbutton->Font()->Assign(buttonFont);
    OKbutton->setMargin(2);
    OKbutton->setSpacing(-1);
    OKbutton->setTabOrder(0);

    CancelBtn = new TBitBtn(this, QStringLiteral("CancelBtn"));
    CancelBtn->SetBounds(283, 260, 95, 33);
    CancelBtn->setKind(bkCancel);
    CancelBtn->setCaption(QStringLiteral("Atcelt"));
    CancelBtn->Font()->Assign(buttonFont);
    CancelBtn->setMargin(2);
    CancelBtn->setSpacing(-1);
    CancelBtn->setTabOrder(1);

    struct Statement {
        const char* name;
        int top, width, height;
        const char* caption;
    };
    // Tops step by 30 from 10 to 220, which leaves the row at 260 free for the buttons; only j1
    // and j2 are 25 pixels high.
    static const Statement statements[8] = {
        {"j1", 10, 521, 25, " Man nesagada grutibas izskirties par pareizo soli."},
        {"j2", 40, 489, 25, " Es uztveru problemas vai zimejumus ka vesalu nevis ka detalas."},
        {"j3", 70, 489, 17, " Es sekoju instrukcijam un dodu prieksroku rakstit un runat."},
        {"j4", 100, 457, 17, " Es biezi domaju par daudzam lietam vienlaicigi."},
        {"j5", 130, 449, 17, " Man parasti ir laba laika izjuta."},
        {"j6", 160, 514, 17, " Kad mani ar kadu iepazistina, es ipasu uzmanibu pieversu si cilveka sejai."},
        {"j7", 190, 481, 17, " Problemu risinosam aktivitatem pieeju analitiski un logiski."},
        {"j8", 220, 473, 17, " Kad salidzinu lietas, es parasti mekleju to lidzibas nevis atskiribas."},
    };
    // Addresses of the eight members, so the loop can store each new box in its own field, j1 to
    // j8, by index.
    TCheckBox** boxes[8] = {&j1, &j2, &j3, &j4, &j5, &j6, &j7, &j8};
    for (int i = 0; i < 8; ++i) {
        const Statement& s = statements[i];
        TCheckBox* box = new TCheckBox(this, QString::fromLatin1(s.name));
        box->SetBounds(15, s.top, s.width, s.height);
        box->Font()->Assign(TFont(QStringLiteral("Times New Roman"), -17, clBlack));
        box->setCaption(QString::fromUtf8(s.caption));
        // Tab order continues after OK (0) and Cancel (1), so j1 gets 2 and j8 gets 9.
        box->setTabOrder(2 + i);
        *boxes[i] = box;
    }

    OKbutton->OnClick = Handler(this, &TSmadzenes::OKbuttonClick);
    CancelBtn->OnClick = Handler(this, &TSmadzenes::CancelBtnClick);
    OnShow = Handler(this, &TSmadzenes::FormShow);
}
