/*
 * Builds the self-assessment main window. It has a menu of three headings with hints and
 * shortcuts, a status panel along the bottom and a thin rule under the menu. The menu and window
 * event handlers are attached last.
 */
#include "Kvotest.h"

#include <QPixmap>

#include "pictures/Kvoforma.xpm"

TKvoforma::TKvoforma(TComponent* owner) : TForm(owner) {
    setName(QStringLiteral("Kvoforma"));
    setPixelsPerInch(96);
    setCaption(QStringLiteral("Kvorlendums"));
    Font()->Assign(TFont(QStringLiteral("System"), -13, clWindowText));
    setIcon(QIcon(QPixmap(Kvoforma_xpm)));

    Kvomenu = new TMainMenu(this, QStringLiteral("Kvomenu"));
    Tests1 = new TMenuItem(this, QStringLiteral("Tests1"), Kvomenu);
    Tests1->setCaption(QStringLiteral("&Tests"));
    // Each hint is what the status panel shows while the item is highlighted, once the create
    // handler has hooked the application's hint event.
    Tests1->setHint(QStringLiteral("Palaiz testu"));
    KreisaLabasmadzenupuslodesdominance1 =
        new TMenuItem(this, QStringLiteral("KreisaLabasmadzenupuslodesdominance1"), Tests1);
    KreisaLabasmadzenupuslodesdominance1->setCaption(
        QStringLiteral("&Kreisa/Laba smadzenu puslodes dominance ..."));
    KreisaLabasmadzenupuslodesdominance1->setHint(QStringLiteral("Tests par smadzenu puslozu dominanci"));
    // Ctrl+S and Ctrl+M run the two tests, Ctrl+X exits, and Ctrl+F1 opens the contents.
    KreisaLabasmadzenupuslodesdominance1->setShortCut(ShortCut('S', ssCtrl));
    Macibustili1 = new TMenuItem(this, QStringLiteral("Macibustili1"), Tests1);
    Macibustili1->setCaption(QStringLiteral("&Macibu stili ..."));
    Macibustili1->setHint(QStringLiteral("Test par macibu stiliem"));
    Macibustili1->setShortCut(ShortCut('M', ssCtrl));
    N1 = new TMenuItem(this, QStringLiteral("N1"), Tests1);
    // A caption of a single dash makes this item a separator line between the tests and the exit
    // item.
    N1->setCaption(QStringLiteral("-"));
    Izeja1 = new TMenuItem(this, QStringLiteral("Izeja1"), Tests1);
    Izeja1->setCaption(QStringLiteral("&Izeja"));
    Izeja1->setHint(QStringLiteral("Izeja"));
    Izeja1->setShortCut(ShortCut('X', ssCtrl));
    Opcijas1 = new TMenuItem(this, QStringLiteral("Opcijas1"), Kvomenu);
    Opcijas1->setCaption(QStringLiteral("&Opcijas"));
    Opcijas1->setHint(QStringLiteral("Sistemas konfiguracija"));
    Fonakrasa1 = new TMenuItem(this, QStringLiteral("Fonakrasa1"), Opcijas1);
    Fonakrasa1->setCaption(QStringLiteral("&Fona krasa ..."));
    Fonakrasa1->setHint(QStringLiteral("Uzstada fona krasu"));
    Tekstakrasa1 = new TMenuItem(this, QStringLiteral("Tekstakrasa1"), Opcijas1);
    Tekstakrasa1->setCaption(QStringLiteral("&Teksta krasa ..."));
    Tekstakrasa1->setHint(QStringLiteral("Uzstada teksta krasu"));
    Paligs1 = new TMenuItem(this, QStringLiteral("Paligs1"), Kvomenu);
    Paligs1->setCaption(QStringLiteral("&Paligs"));
    Paligs1->setHint(QStringLiteral("Papildus informacija"));
    Saturs1 = new TMenuItem(this, QStringLiteral("Saturs1"), Paligs1);
    Saturs1->setCaption(QStringLiteral("&Saturs"));
    Saturs1->setHint(QStringLiteral("Testu saturs"));
    Saturs1->setShortCut(ShortCut(VK_F1, ssCtrl));
    Noteikumi1 = new TMenuItem(this, QStringLiteral("Noteikumi1"), Paligs1);
    Noteikumi1->setCaption(QStringLiteral("&Noteikumi"));
    Noteikumi1->setHint(QStringLiteral("Testu noteikumi"));
    Par1 = new TMenuItem(this, QStringLiteral("Par1"), Paligs1);
    Par1->setCaption(QStringLiteral("&Par..."));
    Par1->setHint(QStringLiteral("Informacija par aplikaciju"));
    setMenu(Kvomenu);

    // The stored outer size holds the frame, the title bar and the menu bar: 427 x 254 inside.
    SetBounds(345, 117, 435, 300);

    Statusbar = new TPanel(this, QStringLiteral("Statusbar"));
    // The status panel runs along the bottom, 19 pixels high, from 254 − 19 = 235 of the inner
    // height. Its text is left-justified, it has a lowered inner bevel, and it uses its own Times
    // New Roman font.
    Statusbar->SetBounds(0, 235, 427, 19);
    Statusbar->setAlign(alBottom);
    Statusbar->setAlignment(taLeftJustify);
    Statusbar->setBevelInner(bvLowered);
    Statusbar->Font()->Assign(TFont(QStringLiteral("Times New Roman"), -12, clBlack));

    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    // A two-pixel panel across the top, with a lowered outer bevel, draws a sunken rule between
    // the menu bar and the window.
    Panel2->SetBounds(0, 0, 427, 2);
    Panel2->setAlign(alTop);
    Panel2->setBevelOuter(bvLowered);

    // Handlers are attached only once every item exists.
    KreisaLabasmadzenupuslodesdominance1->OnClick =
        Handler(this, &TKvoforma::KreisaLabasmadzenupuslodesdominance1Click);
    Macibustili1->OnClick = Handler(this, &TKvoforma::Macibustili1Click);
    Izeja1->OnClick = Handler(this, &TKvoforma::Izeja1Click);
    Fonakrasa1->OnClick = Handler(this, &TKvoforma::Fonakrasa1Click);
    Tekstakrasa1->OnClick = Handler(this, &TKvoforma::Tekstakrasa1Click);
    Saturs1->OnClick = Handler(this, &TKvoforma::Saturs1Click);
    Noteikumi1->OnClick = Handler(this, &TKvoforma::Noteikumi1Click);
    Par1->OnClick = Handler(this, &TKvoforma::Par1Click);

    // Activation, click, mouse move and paint all restore the ready text. A hint in the status
    // panel therefore lasts only until the pointer moves over the window or the window repaints.
    // Deactivation leaves a single space.
    OnActivate = Handler(this, &TKvoforma::FormActivate);
    OnClick = Handler(this, &TKvoforma::FormClick);
    OnCreate = Handler(this, &TKvoforma::FormCreate);
    OnDeactivate = Handler(this, &TKvoforma::FormDeactivate);
    OnMouseMove = Handler(this, &TKvoforma::FormMouseMove);
    OnPaint = Handler(this, &TKvoforma::FormPaint);
}
