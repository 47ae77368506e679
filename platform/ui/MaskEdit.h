// TMaskEdit: an edit box whose input follows an edit mask in the classic notation.
//
// The mask is "positions[;save literals[;blank]]". Positions: 0 required digit, 9 optional digit,
// # optional digit or sign, L/l required/optional letter, A/a required/optional letter or digit,
// C/c required/optional any character, \x the literal x, / the date separator, : the time separator,
// _ a literal blank, any other character a literal; > upper case, < lower case, <> no conversion from
// there on; a ! anywhere makes optional characters of a shorter text show as leading blanks. "0" as
// the save-literals field leaves the literals out of Text; the blank field is the character shown for
// a position not yet typed ('_' by default).
//
// Qt's own input masks read 0 and 9 the other way round and drop blanks from text(), so the mask is
// translated and Text is read back position by position. Qt never holds the focus on an incomplete
// mask: this control does, for a field the user changed (see the focus rules below).
#pragma once

#include "Exceptions.h"
#include "StdCtrls.h"

#include <QVector>

// The locale's separators that "/" and ":" of a mask stand for ('.' and ':' here, the Latvian ones).
QChar DateSeparator();
void SetDateSeparator(QChar separator);
QChar TimeSeparator();
void SetTimeSeparator(QChar separator);

// Raised when a changed field does not fill its mask and the focus would leave it.
VIDREL_EXCEPTION(EDBEditError, Exception)

// The text of EDBEditError.
extern const char* const kMaskEditErrorText;

class TMaskEdit : public TEdit {
public:
    TMaskEdit(TComponent* owner, const QString& name, TControl* parent = nullptr);

    // Keeps Text as far as the new mask takes it.
    void setEditMask(const QString& mask);
    QString EditMask() const { return editMask_; }
    void setMaxLength(int length);

    // What the box shows, blanks included ("______-_____").
    QString EditText() const;
    // Whether the user changed the text since it was last set by the program or restored by Esc.
    bool Modified() const { return modified_; }
    // Whether every required position holds a character (always true without a mask).
    bool Complete() const;
    // Raises EDBEditError (after a beep) when the text was changed and is incomplete.
    void ValidateEdit();
    // Puts back the text the field had when it got the focus, if the user changed it.
    void Reset();

    bool WantsKey(int qtKey) const override;
    // A changed, incomplete field keeps the focus against a click on another control, and says why.
    bool RefuseExit() override;

protected:
    void ApplyCaption() override;
    QString currentText() const override;

private:
    friend class MaskLineEdit;
    struct Position {
        bool literal = false;
        QChar ch; // the literal, or the kind of an editable position
        bool required = false;
        int caseMode = 0; // -1 lower, 0 as typed, 1 upper
    };

    bool masked() const { return !positions_.isEmpty(); }
    bool accepts(const Position& p, QChar c) const;
    QString formatText(const QString& text) const;
    void gotFocus(Qt::FocusReason reason);
    void lostFocus(Qt::FocusReason reason);
    // Whether the field must not be left now: masked, changed by the user and incomplete.
    bool exitRefused() const;
    // Keeps or takes back the focus and raises EDBEditError, if the field still must not be left.
    void refuseExit();
    void applyQtMask();
    bool keyPressed(int key);

    QString editMask_;
    QVector<Position> positions_;
    bool saveLiterals_ = true;
    bool leadingBlanks_ = false;
    QChar blank_ = QLatin1Char('_');
    bool modified_ = false;
    QString enterText_;
    // Set while the field holds the focus after a refused exit, until a real exit or Esc.
    bool held_ = false;
};
