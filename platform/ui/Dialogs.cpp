#include "Dialogs.h"

#include "Application.h"
#include "Placement.h"

#include <QEventLoop>
#include <QPushButton>

namespace {

struct BoxButton {
    TMsgDlgBtn button;
    const char* text;
    TModalResult result;
};

// In the order the box shows them. Every button gets the same role: Qt orders buttons of different
// roles by the desktop's dialog convention, but the box keeps this order on every desktop.
constexpr BoxButton kButtons[] = {
    {mbYes, "&Yes", mrYes},          {mbNo, "&No", mrNo},          {mbOK, "OK", mrOk},
    {mbCancel, "Cancel", mrCancel},  {mbAbort, "&Abort", mrAbort}, {mbRetry, "&Retry", mrRetry},
    {mbIgnore, "&Ignore", mrIgnore},
};

// Shows the box modally in a loop that the application ends when it terminates; a box that waits
// while the program ends stays out of the application's loops and its activation.
TModalResult runBox(QMessageBox& box, const QList<QPair<QAbstractButton*, TModalResult>>& results,
                    TModalResult escapeResult, BoxWhileEnding whileEnding = BoxWhileEnding::Return) {
    TApplication* const app = whileEnding == BoxWhileEnding::Return ? Application : nullptr;
    if (app && app->Terminated()) return escapeResult;
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    if (app) app->enterLoop(&loop);
    box.show(); // the box takes its size as it is shown
    CentreOnScreen(&box);
    loop.exec();
    box.hide();
    if (app) {
        app->leaveLoop(&loop);
        app->RestoreActivation();
    }
    for (const auto& r : results)
        if (box.clickedButton() == r.first) return r.second;
    return escapeResult;
}

QString captionFor(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QStringLiteral("Warning");
    case mtError:
        return QStringLiteral("Error");
    case mtInformation:
        return QStringLiteral("Information");
    case mtConfirmation:
        return QStringLiteral("Confirm");
    case mtCustom:
        break;
    }
    return Application ? Application->Title() : QString();
}

QMessageBox::Icon iconFor(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void ShowMessageBox(const QString& text, const QString& caption, QMessageBox::Icon icon,
                    BoxWhileEnding whileEnding) {
    QMessageBox box;
    box.setWindowTitle(caption);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(icon);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    runBox(box, {{ok, mrOk}}, mrOk, whileEnding);
}

void ShowMessage(const QString& message) {
    ShowMessageBox(message, Application ? Application->Title() : QString(), QMessageBox::NoIcon);
}

TModalResult MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    QMessageBox box;
    box.setWindowTitle(captionFor(type));
    box.setText(message);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(iconFor(type));
    QList<QPair<QAbstractButton*, TModalResult>> results;
    const auto buttonOf = [&results](TModalResult r) -> QPushButton* {
        for (const auto& b : results)
            if (b.second == r) return static_cast<QPushButton*>(b.first);
        return nullptr;
    };
    for (const BoxButton& b : kButtons)
        if (buttons & b.button)
            results.append({box.addButton(QString::fromLatin1(b.text), QMessageBox::AcceptRole), b.result});
    // The default button: OK, else Yes, else Retry, else the first. Esc and the close box: Cancel, else
    // No, else OK; a box without any of these answers mrCancel to its close box.
    QPushButton* defaultButton = buttonOf(mrOk);
    if (!defaultButton) defaultButton = buttonOf(mrYes);
    if (!defaultButton) defaultButton = buttonOf(mrRetry);
    if (!defaultButton && !results.isEmpty())
        defaultButton = static_cast<QPushButton*>(results.first().first);
    if (defaultButton) box.setDefaultButton(defaultButton);
    TModalResult escapeResult = mrCancel;
    for (TModalResult r : {mrCancel, mrNo, mrOk}) {
        if (QPushButton* b = buttonOf(r)) {
            box.setEscapeButton(b);
            escapeResult = r;
            break;
        }
    }
    return runBox(box, results, escapeResult);
}
