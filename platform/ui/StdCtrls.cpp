/*
 * Wraps Qt's label, line edit, plain text edit, check box, radio button and push button as
 * TControl descendants. Each class reaches its Qt widget through a static_cast of Widget(), writes
 * its caption into that widget in ApplyCaption, and turns the widget's signals into the classic
 * events. A check or text set from code blocks or bypasses the Qt signal and fires the event once
 * itself. Radio buttons on one parent share a named QButtonGroup that decides exclusivity and the
 * order the arrow keys walk.
 */
#include "StdCtrls.h"

#include "Form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

// --- TLabel -------------------------------------------------------------------------------------

TLabel::TLabel(TComponent* owner, const QString& name, TControl* parent)
    : TControl(owner, name, parent, new QLabel) {
    // Plain text, so a caption containing tags or entities is shown as written.
    Label()->setTextFormat(Qt::PlainText);
    Label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label()->setContentsMargins(0, 0, 0, 0);
    Label()->setFocusPolicy(Qt::NoFocus);
    ApplyColor();
}

QLabel* TLabel::Label() const {
    return static_cast<QLabel*>(Widget());
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    TControl::SetBounds(left, top, width, height);
    // Any size given here is replaced at once by the auto-size when AutoSize is on.
    adjustBounds();
}

void TLabel::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    adjustBounds();
}

void TLabel::setAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Qt::Alignment h = alignment == taCenter         ? Qt::AlignHCenter
                      : alignment == taRightJustify ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    Label()->setAlignment(h | Qt::AlignTop);
    adjustBounds();
}

void TLabel::setWordWrap(bool wrap) {
    wordWrap_ = wrap;
    Label()->setWordWrap(wrap);
    adjustBounds();
}

void TLabel::ApplyCaption() {
    Label()->setText(text_);
    adjustBounds();
}

void TLabel::ApplyFont() {
    TControl::ApplyFont();
    adjustBounds();
}

void TLabel::adjustBounds() {
    if (!autoSize_) return;
    const QFontMetrics fm(Label()->font());
    QWidget* w = Widget();
    // An empty caption is measured as one blank, so that the label keeps a height and a small width.
    const QString text = text_.isEmpty() ? QStringLiteral(" ") : text_;
    if (wordWrap_) {
        // Wrapped text is measured at the current width in a practically unbounded height; a zero
        // width is measured as 1 pixel.
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, w->width()), 100000), Qt::TextWordWrap, text);
        // The height never drops below one line.
        w->resize(w->width(), std::max(fm.height(), r.height()));
    } else {
        const int width = fm.horizontalAdvance(text);
        // A right-justified label keeps its right edge, the others their left edge.
        if (alignment_ == taRightJustify)
            w->setGeometry(w->x() + w->width() - width, w->y(), width, fm.height());
        else
            w->resize(width, fm.height());
    }
}

// --- TEdit --------------------------------------------------------------------------------------

TEdit::TEdit(TComponent* owner, const QString& name, TControl* parent)
    : TControl(owner, name, parent, new QLineEdit) {
    init();
}

TEdit::TEdit(TComponent* owner, const QString& name, TControl* parent, QLineEdit* edit)
    : TControl(owner, name, parent, edit) {
    init();
}

void TEdit::init() {
    setColor(clWindow);
    // textEdited comes only from the user's typing; a caption set from code fires OnChange in
    // ApplyCaption instead.
    QObject::connect(LineEdit(), &QLineEdit::textEdited, this, [this] { FireEvent(OnChange, this); });
}

QLineEdit* TEdit::LineEdit() const {
    return static_cast<QLineEdit*>(Widget());
}

void TEdit::setReadOnly(bool readOnly) {
    LineEdit()->setReadOnly(readOnly);
}
bool TEdit::ReadOnly() const {
    return LineEdit()->isReadOnly();
}

void TEdit::setMaxLength(int length) {
    maxLength_ = length;
    // Zero or a negative length means no limit and gives the line edit 32767, while MaxLength
    // still reports the value given.
    LineEdit()->setMaxLength(length > 0 ? length : 32767);
}

void TEdit::ApplyCaption() {
    LineEdit()->setText(text_);
    // The cursor goes to the start so that a text wider than the box shows its beginning.
    LineEdit()->setCursorPosition(0);
    if (OnChange) OnChange(this);
}

QString TEdit::currentText() const {
    return LineEdit()->text();
}

// --- TMemo --------------------------------------------------------------------------------------

TMemo::TMemo(TComponent* owner, const QString& name, TControl* parent)
    : TControl(owner, name, parent, new QPlainTextEdit) {
    Editor()->setFrameShape(QFrame::StyledPanel);
    Editor()->setFrameShadow(QFrame::Sunken);
    Editor()->document()->setDocumentMargin(1);
    // Tab moves the focus instead of entering a tab character.
    Editor()->setTabChangesFocus(true);
    setScrollBars(ssNone);
    setColor(clWindow);
}

QPlainTextEdit* TMemo::Editor() const {
    return static_cast<QPlainTextEdit*>(Widget());
}

void TMemo::setLines(const QStringList& lines) {
    // Lines are joined with line feeds; an empty list gives an empty text.
    setCaption(lines.join(QLatin1Char('\n')));
}

QStringList TMemo::Lines() const {
    const QString text = currentText();
    // An empty text is no lines, not one empty line; a text ending in a line feed gives a last
    // empty line.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TMemo::setReadOnly(bool readOnly) {
    Editor()->setReadOnly(readOnly);
    // A read-only memo still lets the user select and copy its text.
    Editor()->setTextInteractionFlags(readOnly ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                               : Qt::TextEditorInteraction);
}

bool TMemo::ReadOnly() const {
    return Editor()->isReadOnly();
}

void TMemo::setWordWrap(bool wrap) {
    Editor()->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::setScrollBars(TScrollStyle bars) {
    Editor()->setHorizontalScrollBarPolicy((bars == ssHorizontal || bars == ssBoth) ? Qt::ScrollBarAlwaysOn
                                                                                    : Qt::ScrollBarAlwaysOff);
    Editor()->setVerticalScrollBarPolicy((bars == ssVertical || bars == ssBoth) ? Qt::ScrollBarAlwaysOn
                                                                                : Qt::ScrollBarAlwaysOff);
}

bool TMemo::WantsKey(int qtKey) const {
    return qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter;
}

void TMemo::ApplyCaption() {
    Editor()->setPlainText(text_);
}

QString TMemo::currentText() const {
    return Editor()->toPlainText();
}

// --- TCheckBox ----------------------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* owner, const QString& name, TControl* parent)
    : TControl(owner, name, parent, new QCheckBox) {
    // clicked comes from a user's click, not from setChecked, so a check set from code reaches
    // OnClick only through setChecked's Click.
    QObject::connect(CheckBox(), &QCheckBox::clicked, this, [this] { FireEvent(OnClick, this); });
    ApplyColor();
}

QCheckBox* TCheckBox::CheckBox() const {
    return static_cast<QCheckBox*>(Widget());
}

bool TCheckBox::Checked() const {
    return CheckBox()->isChecked();
}

void TCheckBox::setChecked(bool checked) {
    if (Checked() == checked) return;
    {
        // Signals are blocked while the mark changes; Click then fires OnClick once.
        const QSignalBlocker block(CheckBox());
        CheckBox()->setChecked(checked);
    }
    Click();
}

void TCheckBox::ApplyCaption() {
    CheckBox()->setText(text_);
}

// --- TRadioButton -------------------------------------------------------------------------------

namespace {
// The group of the radio buttons lying directly on one parent. Qt's own grouping (auto-exclusive
// buttons) also takes in the buttons on the parent's panels and group boxes.
QButtonGroup* radioGroupOf(QWidget* parent) {
    static const QString name = QStringLiteral("vidrelRadioGroup");
    // One group per parent widget, found by its object name among the parent's direct children and
    // made on first use, owned by the parent.
    auto* group = parent->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QButtonGroup(parent);
        group->setObjectName(name);
    }
    return group;
}
} // namespace

TRadioButton::TRadioButton(TComponent* owner, const QString& name, TControl* parent)
    : TControl(owner, name, parent, new QRadioButton) {
    // The group decides which buttons are exclusive; the button stays auto-exclusive only because Qt
    // tells screen readers that a button which is not is a check box.
    radioGroupOf(RadioButton()->parentWidget())->addButton(RadioButton());
    // A click on the checked button changes nothing, so only a button becoming checked fires OnClick.
    QObject::connect(RadioButton(), &QRadioButton::toggled, this, [this](bool on) {
        // Unchecking, including the group's clearing of the previously checked button, fires
        // nothing.
        if (on) FireEvent(OnClick, this);
    });
    ApplyColor();
}

QRadioButton* TRadioButton::RadioButton() const {
    return static_cast<QRadioButton*>(Widget());
}

bool TRadioButton::Checked() const {
    return RadioButton()->isChecked();
}

void TRadioButton::setChecked(bool checked) {
    if (Checked() == checked) return;
    QRadioButton* b = RadioButton();
    QButtonGroup* group = b->group();
    {
        // The group clears the others; their being cleared fires nothing.
        const QSignalBlocker block(b);
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted around clearing the mark.
        if (!checked && group) group->setExclusive(false);
        b->setChecked(checked);
        if (!checked && group) group->setExclusive(true);
    }
    // OnClick fires only when the button became checked, through Click once the signals are
    // unblocked.
    if (checked) Click();
}

void TRadioButton::ApplyCaption() {
    RadioButton()->setText(text_);
}

bool TRadioButton::eventFilter(QObject* watched, QEvent* event) {
    if (TControl::eventFilter(watched, event)) return true;
    if (watched != Widget() || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any modifier but the keypad's leaves the arrow to Qt, so the keypad arrows walk the group
    // too.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        moveInGroup(-1);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        moveInGroup(1);
        return true;
    default:
        return false;
    }
}

// The arrow keys walk the group in its order, round from the last button to the first, skipping
// buttons that cannot take the focus (Qt's own walk goes by the buttons' places on the screen, so
// Up and Down do nothing in a row of buttons). The check goes along when this button holds it.
void TRadioButton::moveInGroup(int step) {
    QRadioButton* self = RadioButton();
    const QList<QAbstractButton*> buttons =
        self->group() ? self->group()->buttons() : QList<QAbstractButton*>{};
    const qsizetype count = buttons.size();
    const qsizetype at = buttons.indexOf(self);
    // A button outside the group's list, or with no group at all, does not move.
    if (at < 0) return;
    // i stops before count, so the walk never returns to this button; a lone button, or one whose
    // peers are all disabled or hidden, does nothing.
    for (qsizetype i = 1; i < count; ++i) {
        // The double modulo keeps the index positive: from the first of four buttons, a step back
        // gives ((0-1)%4+4)%4 = 3, the last.
        QAbstractButton* next = buttons[((at + step * i) % count + count) % count];
        if (!next->isEnabled() || !next->isVisible()) continue;
        next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        // click() on the next button checks it, the group clears this one, and the next button's
        // toggled signal fires its OnClick.
        if (self->isChecked()) next->click();
        return;
    }
}

// --- TButton ------------------------------------------------------------------------------------

TButton::TButton(TComponent* owner, const QString& name, TControl* parent)
    : TControl(owner, name, parent, new QPushButton) {
    init();
}

TButton::TButton(TComponent* owner, const QString& name, TControl* parent, QPushButton* button)
    : TControl(owner, name, parent, button) {
    init();
}

void TButton::init() {
    // No auto-default, so focusing a button does not make it the one Enter presses; only Default
    // does.
    Button()->setAutoDefault(false);
    Button()->setFocusPolicy(Qt::StrongFocus);
    // The Qt click reaches Click, and so OnClick and the modal result, only through DispatchEvent.
    QObject::connect(Button(), &QPushButton::clicked, this, [this] { DispatchEvent([this] { Click(); }); });
}

QPushButton* TButton::Button() const {
    return static_cast<QPushButton*>(Widget());
}

void TButton::setDefault(bool isDefault) {
    default_ = isDefault;
    Button()->setDefault(isDefault); // the classic dark frame of the default button
    // With no form yet nothing is registered; turning Default off clears the form's default only
    // while it is still this button.
    if (TForm* f = Form()) {
        if (isDefault)
            f->setDefaultButton(this);
        else if (f->DefaultButton() == this)
            f->setDefaultButton(nullptr);
    }
}

void TButton::setCancel(bool isCancel) {
    cancel_ = isCancel;
    if (TForm* f = Form()) {
        // Likewise, the form's cancel button is cleared only while it is this one.
        if (isCancel)
            f->setCancelButton(this);
        else if (f->CancelButton() == this)
            f->setCancelButton(nullptr);
    }
}

void TButton::Click() {
    // The form's modal result is set before TControl::Click, so OnClick runs with it already set
    // and may overwrite it.
    if (modalResult_ != mrNone)
        if (TForm* f = Form()) f->setModalResult(modalResult_);
    TControl::Click();
}

void TButton::ApplyCaption() {
    Button()->setText(text_);
}
