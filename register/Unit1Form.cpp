/*
 * Builds the register program's main window. It has a menu bar of five top items, four of which
 * carry two sub-items each, and a picture that fills the rest of the window. Every item is created
 * before any click handler is attached.
 */
#include "Unit1.h"

TFormGalva::TFormGalva(TComponent* owner) : TForm(owner) {
    setName(QStringLiteral("FormGalva"));
    setPixelsPerInch(96);
    setCaption(QStringLiteral("Uzskaites sistēma"));
    setPosition(poScreenCenter);
    Font()->Assign(TFont(QStringLiteral("MS Sans Serif"), -11, clWindowText));

    // Each item takes the form as owner and, as its last argument, the menu or item it hangs
    // under. The & in a caption marks the letter used as its access key.
    MainMenu1 = new TMainMenu(this, QStringLiteral("MainMenu1"));
    Uzskaite1 = new TMenuItem(this, QStringLiteral("Uzskaite1"), MainMenu1);
    Uzskaite1->setCaption(QStringLiteral("&Uzskaite"));
    Klientu1 = new TMenuItem(this, QStringLiteral("Klientu1"), Uzskaite1);
    Klientu1->setCaption(QStringLiteral("&Studentu"));
    Instrumentu1 = new TMenuItem(this, QStringLiteral("Instrumentu1"), Uzskaite1);
    Instrumentu1->setCaption(QStringLiteral("&Instrumentu"));
    Rediana1 = new TMenuItem(this, QStringLiteral("Rediana1"), MainMenu1);
    Rediana1->setCaption(QStringLiteral("&Rediģēšana"));
    Klientu2 = new TMenuItem(this, QStringLiteral("Klientu2"), Rediana1);
    Klientu2->setCaption(QStringLiteral("&Studentu"));
    Instrumentu2 = new TMenuItem(this, QStringLiteral("Instrumentu2"), Rediana1);
    Instrumentu2->setCaption(QStringLiteral("&Instrumentu"));
    Prskats1 = new TMenuItem(this, QStringLiteral("Prskats1"), MainMenu1);
    Prskats1->setCaption(QStringLiteral("Pā&rskats"));
    Klienti1 = new TMenuItem(this, QStringLiteral("Klienti1"), Prskats1);
    Klienti1->setCaption(QStringLiteral("&Studentu..."));
    Instrumenti1 = new TMenuItem(this, QStringLiteral("Instrumenti1"), Prskats1);
    Instrumenti1->setCaption(QStringLiteral("&Instrumenti"));
    Paldzba1 = new TMenuItem(this, QStringLiteral("Paldzba1"), MainMenu1);
    Paldzba1->setCaption(QStringLiteral("&Palīdzība"));
    Saturs1 = new TMenuItem(this, QStringLiteral("Saturs1"), Paldzba1);
    Saturs1->setCaption(QStringLiteral("&Saturs"));
    Par1 = new TMenuItem(this, QStringLiteral("Par1"), Paldzba1);
    Par1->setCaption(QStringLiteral("&Par..."));
    Beigt1 = new TMenuItem(this, QStringLiteral("Beigt1"), MainMenu1);
    Beigt1->setCaption(QStringLiteral("B&eigt"));

    // The stored 424 x 198 is the inside of the window's 432 x 244 outer size: 8 pixels of width
    // and 46 of height go to the frame, title bar and menu bar. alClient keeps the picture filling
    // the client area.
    Image1 = new TImage(this, QStringLiteral("Image1"));
    Image1->SetBounds(0, 0, 424, 198);
    Image1->setAlign(alClient);

    setMenu(MainMenu1);
    SetBounds(0, 0, 432, 244);

    // Handler binds a member function to this form, so each click calls that method on this
    // instance.
    Klientu1->OnClick = Handler(this, &TFormGalva::Klientu1Click);
    Instrumentu1->OnClick = Handler(this, &TFormGalva::Instrumentu1Click);
    Klientu2->OnClick = Handler(this, &TFormGalva::Klientu2Click);
    Instrumentu2->OnClick = Handler(this, &TFormGalva::Instrumentu2Click);
    Klienti1->OnClick = Handler(this, &TFormGalva::Klienti1Click);
    Par1->OnClick = Handler(this, &TFormGalva::Par1Click);
    Beigt1->OnClick = Handler(this, &TFormGalva::Beigt1Click);
}
