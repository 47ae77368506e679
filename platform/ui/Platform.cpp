#include "Platform.h"

#include "Accessible.h"
#include "Colors.h"
#include "Font.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

void InitPlatform(QApplication& app) {
    // Faces the form descriptions name, on the metric-compatible free fonts.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));

    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) app.setStyle(style);

    QPalette p;
    const QColor face = ColorToQColor(clBtnFace);
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::WindowText, ColorToQColor(clWindowText));
    p.setColor(QPalette::Base, ColorToQColor(clWindow));
    p.setColor(QPalette::AlternateBase, face);
    p.setColor(QPalette::Text, ColorToQColor(clWindowText));
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::ButtonText, ColorToQColor(clBtnText));
    p.setColor(QPalette::Light, ColorToQColor(clBtnHighlight));
    p.setColor(QPalette::Midlight, ColorToQColor(cl3DLight));
    p.setColor(QPalette::Mid, ColorToQColor(clBtnShadow));
    p.setColor(QPalette::Dark, ColorToQColor(clBtnShadow));
    p.setColor(QPalette::Shadow, ColorToQColor(cl3DDkShadow));
    p.setColor(QPalette::Highlight, ColorToQColor(clHighlight));
    p.setColor(QPalette::HighlightedText, ColorToQColor(clHighlightText));
    p.setColor(QPalette::ToolTipBase, ColorToQColor(clInfoBk));
    p.setColor(QPalette::ToolTipText, ColorToQColor(clInfoText));
    p.setColor(QPalette::Disabled, QPalette::WindowText, ColorToQColor(clGrayText));
    p.setColor(QPalette::Disabled, QPalette::Text, ColorToQColor(clGrayText));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, ColorToQColor(clGrayText));
    app.setPalette(p);

    // The application's font (menu bars, message boxes) is the controls' default font, made the way every
    // control's font is made: a QFont that differed from theirs in anything, be it only the style
    // strategy, would have Qt load and cache a second engine for the same face at the same size.
    app.setFont(TFont().toQFont(1.0));

    InstallAccessibleInterfaces();

    // Windows end the program only through its main form.
    app.setQuitOnLastWindowClosed(false);
}
