#include "Dialogs.h"

#include "Application.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {

struct ButtonSpec {
    TMsgDlgBtn button;
    const char* text;
    TModalResult result;
    QMessageBox::ButtonRole role;
};

constexpr ButtonSpec kButtons[] = {
    {mbYes, "&Yes", mrYes, QMessageBox::YesRole},
    {mbNo, "&No", mrNo, QMessageBox::NoRole},
    {mbOK, "OK", mrOk, QMessageBox::AcceptRole},
    {mbCancel, "Cancel", mrCancel, QMessageBox::RejectRole},
    {mbAbort, "&Abort", mrAbort, QMessageBox::DestructiveRole},
    {mbRetry, "&Retry", mrRetry, QMessageBox::ActionRole},
    {mbIgnore, "&Ignore", mrIgnore, QMessageBox::ActionRole},
};

// Shows the box modally in a loop that the application ends when it terminates.
TModalResult runBox(QMessageBox& box, const QList<QPair<QAbstractButton*, TModalResult>>& results,
                    TModalResult escapeResult) {
    if (Application && Application->Terminated()) return escapeResult;
    box.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    if (Application) Application->enterLoop(&loop);
    box.show();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
    }
    loop.exec();
    if (Application) Application->leaveLoop(&loop);
    box.hide();
    for (const auto& r : results)
        if (box.clickedButton() == r.first) return r.second;
    return escapeResult;
}

QString captionFor(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return QStringLiteral("Warning");
    case mtError: return QStringLiteral("Error");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Confirm");
    case mtCustom: break;
    }
    return Application ? Application->Title() : QString();
}

QMessageBox::Icon iconFor(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void ShowMessageBox(const QString& text, const QString& caption, QMessageBox::Icon icon) {
    QMessageBox box;
    box.setWindowTitle(caption);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(icon);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    runBox(box, {{ok, mrOk}}, mrOk);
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
    QPushButton* defaultButton = nullptr;
    QAbstractButton* escape = nullptr;
    TModalResult escapeResult = mrCancel;
    for (const ButtonSpec& spec : kButtons) {
        if (!(buttons & spec.button)) continue;
        QPushButton* b = box.addButton(QString::fromLatin1(spec.text), spec.role);
        results.append({b, spec.result});
        if (!defaultButton && (spec.button == mbYes || spec.button == mbOK)) defaultButton = b;
    }
    for (TMsgDlgBtn candidate : {mbCancel, mbNo, mbOK}) {
        for (const auto& r : results) {
            const bool match = (candidate == mbCancel && r.second == mrCancel) ||
                               (candidate == mbNo && r.second == mrNo) || (candidate == mbOK && r.second == mrOk);
            if (match && !escape) {
                escape = r.first;
                escapeResult = r.second;
            }
        }
    }
    if (!defaultButton && !results.isEmpty()) defaultButton = static_cast<QPushButton*>(results.first().first);
    if (defaultButton) box.setDefaultButton(defaultButton);
    if (escape) box.setEscapeButton(escape);
    return runBox(box, results, escapeResult);
}
