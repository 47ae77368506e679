/*
 * Turns a classic edit mask into a list of positions, drives a Qt input mask built from them, and
 * reads Text back position by position. setEditMask parses the mask into positions_, applyQtMask
 * translates them for the line edit, and formatText and currentText map between the stored text
 * and the shown one. MaskLineEdit passes focus changes and Esc to the field. lostFocus and
 * RefuseExit put off the exit check to the message loop, where refuseExit keeps the focus and
 * raises EDBEditError through ValidateEdit. modified_, held_ and enterText_ are shared by these
 * paths.
 */
#include "MaskEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {
// Read only while a mask is parsed, so a new separator shows only in masks set after the change.
QChar gDateSeparator = QLatin1Char('.');
QChar gTimeSeparator = QLatin1Char(':');

// Characters with a meaning of their own in a Qt input mask: a literal among them is escaped.
const QString kQtMaskSpecials = QStringLiteral("AaNnXx90DdHhBb#><!{}[]\\;");

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
} // namespace

const char* const kMaskEditErrorText = "Invalid input value. Use escape key to abandon changes";

QChar DateSeparator() {
    return gDateSeparator;
}
void SetDateSeparator(QChar separator) {
    gDateSeparator = separator;
}
QChar TimeSeparator() {
    return gTimeSeparator;
}
void SetTimeSeparator(QChar separator) {
    gTimeSeparator = separator;
}

// The line edit of a masked field: tells the field about focus changes and lets it take Esc first.
class MaskLineEdit : public QLineEdit {
public:
    // Set by the TMaskEdit constructor; while null, the line edit behaves as a plain QLineEdit.
    TMaskEdit* field = nullptr;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // Qt's handling runs first, so a selectAll in gotFocus replaces the cursor place that Qt
        // chose.
        if (field) field->gotFocus(event->reason());
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (field) field->lostFocus(event->reason());
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Esc goes to the field before Qt sees it; when keyPressed takes it, Qt's own handling is
        // skipped.
        if (field && field->keyPressed(event->key())) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

TMaskEdit::TMaskEdit(TComponent* owner, const QString& name, TControl* parent)
    : TEdit(owner, name, parent, new MaskLineEdit) {
    static_cast<MaskLineEdit*>(LineEdit())->field = this;
    // Only textEdited, which Qt emits for the user's edits and not for setText, marks the field as
    // changed.
    QObject::connect(LineEdit(), &QLineEdit::textEdited, this, [this] { modified_ = true; });
}

void TMaskEdit::setEditMask(const QString& mask) {
    // Text is read under the old mask before positions_ is cleared, then formatted again under the
    // new one.
    const QString kept = currentText();
    editMask_ = mask;
    positions_.clear();
    saveLiterals_ = true;
    leadingBlanks_ = false;
    blank_ = QLatin1Char('_');

    int caseMode = 0;
    int i = 0;
    const auto literal = [&](QChar c) {
        Position p;
        p.literal = true;
        p.ch = c;
        positions_.append(p);
    };
    // Example: "!>LL-0000;0;*" gives leading blanks, two required upper-case letters, the literal
    // '-' and four required digits, then stops at the first ';'.
    for (; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char(';')) break;
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            literal(mask[++i]);
        } else if (c == QLatin1Char('!')) {
            leadingBlanks_ = true;
        } else if (c == QLatin1Char('<') && i + 1 < mask.size() && mask[i + 1] == QLatin1Char('>')) {
            caseMode = 0;
            ++i;
        } else if (c == QLatin1Char('>')) {
            caseMode = 1;
        } else if (c == QLatin1Char('<')) {
            caseMode = -1;
        } else if (QStringLiteral("09#LlAaCc").contains(c)) {
            Position p;
            p.ch = c;
            p.required = QStringLiteral("0LAC").contains(c);
            p.caseMode = caseMode;
            positions_.append(p);
        } else if (c == QLatin1Char('/')) {
            literal(gDateSeparator);
        } else if (c == QLatin1Char(':')) {
            literal(gTimeSeparator);
        } else if (c == QLatin1Char('_')) {
            literal(QLatin1Char(' '));
        } else {
            literal(c);
        }
    }
    // In the example the fields after ';' are "0" and "*": literals are left out of Text and '*'
    // marks an unfilled position.
    if (i < mask.size()) {
        const QStringList fields = mask.mid(i + 1).split(QLatin1Char(';'));
        if (!fields[0].isEmpty() && fields[0][0] == QLatin1Char('0')) saveLiterals_ = false;
        if (fields.size() > 1 && !fields[1].isEmpty()) blank_ = fields[1][0];
    }
    applyQtMask();
    // A mask with no positions, such as "" or "!", leaves the field unmasked and the text as it
    // was.
    LineEdit()->setText(masked() ? formatText(kept) : kept);
    modified_ = false;
}

void TMaskEdit::applyQtMask() {
    if (!masked()) {
        LineEdit()->setInputMask(QString());
        return;
    }
    QString qt;
    int caseMode = 0;
    for (const Position& p : positions_) {
        if (p.literal) {
            if (kQtMaskSpecials.contains(p.ch)) qt += QLatin1Char('\\');
            qt += p.ch;
            continue;
        }
        // A case switch is written only where it differs from the previous editable position; Qt's
        // '!' turns conversion off.
        if (p.caseMode != caseMode) {
            qt += p.caseMode > 0 ? QLatin1Char('>') : p.caseMode < 0 ? QLatin1Char('<') : QLatin1Char('!');
            caseMode = p.caseMode;
        }
        // Qt reads 9 as a required digit and 0 as an optional one, so the two are swapped: "00-99"
        // becomes "99-00".
        switch (p.ch.unicode()) {
        case '0':
            qt += QLatin1Char('9');
            break;
        case '9':
            qt += QLatin1Char('0');
            break;
        case '#':
            qt += QLatin1Char('#');
            break;
        case 'L':
            qt += QLatin1Char('A');
            break;
        case 'l':
            qt += QLatin1Char('a');
            break;
        case 'A':
            qt += QLatin1Char('N');
            break;
        case 'a':
            qt += QLatin1Char('n');
            break;
        case 'C':
            qt += QLatin1Char('X');
            break;
        default:
            qt += QLatin1Char('x');
            break;
        }
    }
    // The character after ';' is the one Qt shows for an unfilled position.
    qt += QLatin1Char(';');
    qt += blank_;
    LineEdit()->setInputMask(qt);
}

void TMaskEdit::setMaxLength(int length) {
    TEdit::setMaxLength(length);
    if (!masked()) return;
    // The mask decides the length of a masked field; keep it after Qt's own limit changed.
    const QString shown = LineEdit()->displayText();
    applyQtMask();
    LineEdit()->setText(shown);
}

bool TMaskEdit::accepts(const Position& p, QChar c) const {
    switch (p.ch.unicode()) {
    case '0':
    case '9':
        return isAsciiDigit(c);
    case '#':
        return isAsciiDigit(c) || c == QLatin1Char('+') || c == QLatin1Char('-');
    case 'L':
    case 'l':
        return isAsciiLetter(c);
    case 'A':
    case 'a':
        return isAsciiLetter(c) || isAsciiDigit(c);
    default:
        // A space or the blank character is refused, since either would read back as an unfilled
        // position.
        return c != QLatin1Char(' ') && c != blank_ && c.isPrint();
    }
}

// The box's text for a stored text: each character to its position (or, without saved literals, the
// characters to the editable positions in turn); what a position does not take shows as a blank.
QString TMaskEdit::formatText(const QString& text) const {
    // Counts the places that take a character of text: every position with saved literals, only
    // editable ones without.
    int places = 0;
    for (const Position& p : positions_)
        if (saveLiterals_ || !p.literal) ++places;
    QString s = text.left(places);
    if (s.size() < places) {
        const QString pad(places - s.size(), QLatin1Char(' '));
        // Example: mask "00-00" and text "12" give "12-__"; with '!' the padding goes in front and
        // gives "__-12".
        s = leadingBlanks_ ? pad + s : s + pad;
    }
    QString out;
    int j = 0;
    for (const Position& p : positions_) {
        if (p.literal) {
            out += p.ch;
            // With saved literals, the text's character at a literal position is skipped and the
            // mask's literal is shown.
            if (saveLiterals_) ++j;
            continue;
        }
        QChar c = s[j++];
        if (p.caseMode > 0) c = c.toUpper();
        if (p.caseMode < 0) c = c.toLower();
        out += accepts(p, c) ? c : blank_;
    }
    return out;
}

QString TMaskEdit::EditText() const {
    return LineEdit()->displayText();
}

QString TMaskEdit::currentText() const {
    if (!masked()) return TEdit::currentText();
    const QString shown = LineEdit()->displayText();
    QString text;
    for (int i = 0; i < positions_.size(); ++i) {
        const Position& p = positions_[i];
        if (p.literal) {
            if (saveLiterals_) text += p.ch;
            continue;
        }
        // Positions past the shown text count as blank, and each blank reads back as a space:
        // "12-__" gives "12-  ", or "12  " without saved literals.
        const QChar c = i < shown.size() ? shown[i] : blank_;
        text += c == blank_ ? QLatin1Char(' ') : c;
    }
    return text;
}

void TMaskEdit::ApplyCaption() {
    if (!masked()) {
        TEdit::ApplyCaption();
        modified_ = false;
        return;
    }
    // Text set by the program counts as unchanged and ends any hold on the focus; OnChange still
    // fires.
    LineEdit()->setText(formatText(text_));
    LineEdit()->setCursorPosition(0);
    modified_ = false;
    held_ = false;
    if (OnChange) OnChange(this);
}

bool TMaskEdit::Complete() const {
    const QString shown = LineEdit()->displayText();
    for (int i = 0; i < positions_.size(); ++i)
        if (positions_[i].required && (i >= shown.size() || shown[i] == blank_)) return false;
    return true;
}

void TMaskEdit::ValidateEdit() {
    // An unchanged field passes even when incomplete; otherwise the cursor goes to the first
    // required blank position.
    if (!masked() || !modified_ || Complete()) return;
    const QString shown = LineEdit()->displayText();
    for (int i = 0; i < positions_.size(); ++i) {
        if (positions_[i].required && (i >= shown.size() || shown[i] == blank_)) {
            LineEdit()->setCursorPosition(i);
            break;
        }
    }
    QApplication::beep();
    throw EDBEditError(QString::fromLatin1(kMaskEditErrorText));
}

void TMaskEdit::Reset() {
    if (!masked() || !modified_) return;
    // enterText_ is the shown text, blanks included, from the moment the field got the focus.
    LineEdit()->setText(enterText_);
    LineEdit()->setCursorPosition(0);
    modified_ = false;
    held_ = false;
    FireEvent(OnChange, this);
}

bool TMaskEdit::WantsKey(int qtKey) const {
    // Same conditions as keyPressed: Esc is wanted only while it has a change to undo.
    return qtKey == Qt::Key_Escape && masked() && modified_;
}

void TMaskEdit::gotFocus(Qt::FocusReason reason) {
    // Coming back after a refused exit (and after its message box) is no new entry: Esc still goes
    // back to the text the field had when the user entered it.
    if (held_) return;
    enterText_ = LineEdit()->displayText();
    // Entered by the keyboard, the field selects its text as a plain edit does (Qt puts the cursor
    // on the first blank of a masked one instead).
    if (masked() && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                     reason == Qt::ShortcutFocusReason))
        LineEdit()->selectAll();
}

bool TMaskEdit::exitRefused() const {
    return masked() && modified_ && !Complete();
}

void TMaskEdit::lostFocus(Qt::FocusReason reason) {
    // Another window, a menu or a message box taking the focus is no exit from the field.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    QWidget* next = QApplication::focusWidget();
    // Only a move to a widget of the same window while the field is visible counts as an exit.
    if (!next || next->window() != LineEdit()->window() || !LineEdit()->isVisible()) return;
    if (!exitRefused()) {
        held_ = false;
        return;
    }
    // The check runs once the focus change is over: a message box opened inside it would fight it.
    QTimer::singleShot(0, LineEdit(), [this] {
        // Nothing happens if the focus came back to the field before the timer ran.
        if (!LineEdit()->hasFocus()) refuseExit();
    });
}

bool TMaskEdit::RefuseExit() {
    if (!exitRefused()) return false;
    // Reported once the click is dropped, from the message loop.
    QTimer::singleShot(0, LineEdit(), [this] { refuseExit(); });
    // True refuses the click at once; the message and the exception follow from the message loop.
    return true;
}

void TMaskEdit::refuseExit() {
    QLineEdit* edit = LineEdit();
    if (!exitRefused()) return;
    // The state is checked again at run time: a field that is now complete, hidden, disabled or in
    // an inactive window is left alone.
    if (!edit->isVisible() || !edit->isEnabled() || !edit->window()->isActiveWindow()) return;
    // Set before setFocus, so gotFocus keeps the enterText_ of the first entry.
    held_ = true;
    if (!edit->hasFocus()) edit->setFocus(Qt::OtherFocusReason);
    DispatchEvent([this] { ValidateEdit(); });
}

bool TMaskEdit::keyPressed(int key) {
    // Esc is taken only when it undoes a change; any other key, or Esc on an unchanged field, goes
    // on to the line edit.
    if (key != Qt::Key_Escape || !masked() || !modified_) return false;
    Reset();
    return true;
}
