// The standard controls: label, edit box, memo, check box, radio button and push button.
#pragma once

#include "Control.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QCheckBox;
class QRadioButton;
class QPushButton;

// A text on the window. With AutoSize (the default) it sizes itself to its text after every change,
// keeping its left and top edges; with WordWrap it keeps its width and wraps.
class TLabel : public TControl {
public:
    TLabel(TComponent* owner, const QString& name, TControl* parent = nullptr);
    void setAutoSize(bool autoSize);
    bool AutoSize() const { return autoSize_; }
    void setAlignment(TAlignment alignment);
    TAlignment Alignment() const { return alignment_; }
    void setWordWrap(bool wrap);
    bool WordWrap() const { return wordWrap_; }
    void SetBounds(int left, int top, int width, int height) override;
    QLabel* Label() const;

protected:
    void ApplyCaption() override;
    void ApplyFont() override;

private:
    void adjustBounds();
    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    bool wordWrap_ = false;
};

// A one-line edit box. Color paints its inside (clWindow unless set).
class TEdit : public TControl {
public:
    TEdit(TComponent* owner, const QString& name, TControl* parent = nullptr);
    void setReadOnly(bool readOnly);
    bool ReadOnly() const;
    // 0 means no limit.
    void setMaxLength(int length);
    int MaxLength() const { return maxLength_; }
    QLineEdit* LineEdit() const;
    TNotifyEvent OnChange;

protected:
    TEdit(TComponent* owner, const QString& name, TControl* parent, QLineEdit* edit);
    void ApplyCaption() override;
    QString currentText() const override;
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

private:
    void init();
    int maxLength_ = 0;
};

// A text box of several lines.
class TMemo : public TControl {
public:
    TMemo(TComponent* owner, const QString& name, TControl* parent = nullptr);
    void setLines(const QStringList& lines);
    QStringList Lines() const;
    void setReadOnly(bool readOnly);
    bool ReadOnly() const;
    void setWordWrap(bool wrap);
    void setScrollBars(TScrollStyle bars);
    bool WantsKey(int qtKey) const override;
    QPlainTextEdit* Editor() const;

protected:
    void ApplyCaption() override;
    QString currentText() const override;
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
};

// A check box with its caption to the right. Writing Checked fires OnClick when the mark changes.
class TCheckBox : public TControl {
public:
    TCheckBox(TComponent* owner, const QString& name, TControl* parent = nullptr);
    bool Checked() const;
    void setChecked(bool checked);
    QCheckBox* CheckBox() const;

protected:
    void ApplyCaption() override;
};

// A radio button. The radio buttons lying on one parent form a group: checking one (by the user or
// by setting Checked to true) clears the others and fires its OnClick; setting Checked to false only
// clears the mark. The arrow keys move the focus, and the check with it, through the group in the
// order its buttons were made: Up and Left back, Down and Right on, round at either end.
class TRadioButton : public TControl {
public:
    TRadioButton(TComponent* owner, const QString& name, TControl* parent = nullptr);
    bool Checked() const;
    void setChecked(bool checked);
    QRadioButton* RadioButton() const;

protected:
    void ApplyCaption() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveInGroup(int step);
};

// A push button. A Default button is clicked by Enter, a Cancel button by Esc (TForm). A click puts
// ModalResult, when set, into the form's modal result before OnClick runs.
class TButton : public TControl {
public:
    TButton(TComponent* owner, const QString& name, TControl* parent = nullptr);
    void setDefault(bool isDefault);
    bool Default() const { return default_; }
    void setCancel(bool isCancel);
    bool Cancel() const { return cancel_; }
    void setModalResult(TModalResult result) { modalResult_ = result; }
    TModalResult ModalResult() const { return modalResult_; }
    void Click() override;
    QPushButton* Button() const;

protected:
    TButton(TComponent* owner, const QString& name, TControl* parent, QPushButton* button);
    void ApplyCaption() override;

private:
    void init();
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};
