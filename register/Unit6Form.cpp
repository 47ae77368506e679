/*
 * Builds the report options dialog: a two-choice output group at the top, four sort-key check
 * boxes in the middle, and a bottom strip with confirm and cancel buttons.
 */
#include "Unit6.h"

TFormPS::TFormPS(TComponent* owner) : TForm(owner) {
    setName(QStringLiteral("FormPS"));
    setPixelsPerInch(96);
    setCaption(QStringLiteral("Pārskats par studentiem"));
    setBorderStyle(bsDialog);
    setBorderIcons(biSystemMenu);
    setPosition(poScreenCenter);
    setClientSize(236, 166);
    Font()->Assign(TFont(QStringLiteral("MS Sans Serif"), -11, clWindowText));

    // The three blocks stack down the 166-pixel client area: the group takes 0 to 49, the check
    // box frame 49 to 125, and the button strip the last 41.
    RadioGroup1 = new TRadioGroup(this, QStringLiteral("RadioGroup1"));
    RadioGroup1->SetBounds(0, 0, 236, 49);
    RadioGroup1->setAlign(alTop);
    RadioGroup1->setCaption(QStringLiteral(" Atskaite "));
    RadioGroup1->setColumns(2);
    RadioGroup1->setItems({QStringLiteral("Uz ekrāna"), QStringLiteral("Uz papīra")});
    // Index 0 points into the two items just set, so the first choice starts selected. The two
    // columns put both choices on one line.
    RadioGroup1->setItemIndex(0);
    RadioGroup1->setTabOrder(0);

    GroupBox2 = new TGroupBox(this, QStringLiteral("GroupBox2"));
    GroupBox2->SetBounds(0, 49, 236, 76);
    GroupBox2->setAlign(alClient);
    GroupBox2->setCaption(QStringLiteral(" Sakārtot pēc "));
    GroupBox2->setTabOrder(1);

    const auto checkBox = [this](const char* name, int left, int top, int width, const QString& caption,
                                 int tabOrder) {
        auto* c = new TCheckBox(this, QString::fromLatin1(name), GroupBox2);
        c->SetBounds(left, top, width, 17);
        c->setCaption(caption);
        c->setTabOrder(tabOrder);
        return c;
    };
    // The boxes sit inside the frame in two columns at x 16 and 120, with rows at y 24 and 48. Tab
    // order runs down the first column, then the second.
    CheckBox1 = checkBox("CheckBox1", 16, 24, 97, QStringLiteral("Vārda"), 0);
    CheckBox2 = checkBox("CheckBox2", 16, 48, 97, QStringLiteral("Uzvārda"), 1);
    CheckBox3 = checkBox("CheckBox3", 120, 24, 73, QStringLiteral("Nodaļas"), 2);
    CheckBox4 = checkBox("CheckBox4", 120, 48, 81, QStringLiteral("Instrumenta"), 3);

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->SetBounds(0, 125, 236, 41);
    Panel1->setAlign(alBottom);
    Panel1->setTabOrder(2);

    Button1 = new TButton(this, QStringLiteral("Button1"), Panel1);
    Button1->SetBounds(24, 8, 75, 25);
    Button1->setCaption(QStringLiteral("&Apstiprināt"));
    Button1->setTabOrder(0);

    Button2 = new TButton(this, QStringLiteral("Button2"), Panel1);
    Button2->SetBounds(128, 8, 75, 25);
    Button2->setCaption(QStringLiteral("At&celt"));
    Button2->setTabOrder(1);

    Button2->OnClick = Handler(this, &TFormPS::Button2Click);
}
