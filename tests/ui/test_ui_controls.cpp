// Controls: captions, alignment, panels, labels, edits, memos, check boxes, radio buttons, bit buttons
// and their glyphs, access keys, images and their files, timers, the main menu, key events, the key map
// and shortcuts.
#include "Application.h"
#include "Buttons.h"
#include "Colors.h"
#include "ComboBox.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Form.h"
#include "Keys.h"
#include "MaskEdit.h"
#include "Menus.h"
#include "RadioGroup.h"
#include "StdCtrls.h"
#include "TestSupport.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <sys/stat.h>

namespace {

// Every test builds its forms here, so layout expectations such as a 400-wide top panel or a
// bottom panel ending at 300 depend on this client size. Application is passed as the owner.
TForm* newForm() {
    auto* f = new TForm(Application);
    f->setCaption(QStringLiteral("Form"));
    f->SetBounds(50, 50, 408, 327); // client 400 x 300
    return f;
}

// Renders the whole widget on each call, so a second call reflects any property change made after
// the first.
QColor pixel(QWidget* w, int x, int y) {
    return w->grab().toImage().pixelColor(x, y);
}

// QVERIFY inside this helper returns only from the helper, so a failed open is reported but the
// calling test keeps running. The name is relative and resolves against the current directory.
void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Encodes the image as a BMP into memory rather than onto disk, so tests can cut or patch the
// bytes before writing them. The result of save is not checked.
QByteArray bitmapBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

// QTest runs each private slot as one test. init and cleanup run around every test, so each one
// starts with a new TApplication and no forms left over from the previous test.
class TestUiControls : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initTestPlatform(); }
    void init() { new TApplication; }
    // Deletes through the global Application, which is therefore expected to point at the object
    // that init created.
    void cleanup() { delete Application; }

    void captionWriterIgnoresTheSameText() {
        TForm* f = newForm();
        auto* edit = new TEdit(f, "Edit1");
        int changes = 0;
        edit->OnChange = [&](TObject*) { ++changes; };
        // The first write changes the empty text and fires OnChange. The identical second write
        // must fire nothing, so the count stays at 1.
        edit->setText("Jus labak macieties dzirdot.");
        edit->setText("Jus labak macieties dzirdot.");
        QCOMPARE(changes, 1);
        QCOMPARE(edit->LineEdit()->text(), QStringLiteral("Jus labak macieties dzirdot."));
        auto* label = new TLabel(f, "Label1");
        label->setCaption("Gatavs darbam");
        const QRect before = label->Widget()->geometry();
        // Setting the same caption again must not re-lay out the label: its geometry stays exactly
        // as it was.
        label->setCaption("Gatavs darbam");
        QCOMPARE(label->Widget()->geometry(), before);
    }

    // Aligned controls take the edges and the rest of their parent, panels without their bevels and
    // border, and follow every resize.
    void alignFollowsResizing() {
        TForm* f = newForm();
        auto* top = new TPanel(f, "Top");
        // Height 2 is kept under alTop. The given top is ignored and the panel sits at y 0.
        top->SetBounds(0, 0, 400, 2);
        top->setAlign(alTop);
        auto* bottom = new TPanel(f, "Bottom");
        // The given top of 280 is discarded: alBottom puts the panel at 300 - 19 = 281, as the
        // check below shows.
        bottom->SetBounds(0, 280, 400, 19);
        bottom->setAlign(alBottom);
        auto* client = new TPanel(f, "Client");
        client->setAlign(alClient);
        client->setBorderWidth(15);
        client->setBevelInner(bvLowered);
        // The third argument is the parent, so Grid and Buttons are aligned inside Client's inner
        // area, not the form's.
        auto* grid = new TPanel(f, "Grid", client);
        grid->setAlign(alClient);
        auto* buttons = new TPanel(f, "Buttons", client);
        buttons->SetBounds(0, 0, 100, 49);
        buttons->setAlign(alBottom);
        QCOMPARE(top->Widget()->geometry(), QRect(0, 0, 400, 2));
        QCOMPARE(bottom->Widget()->geometry(), QRect(0, 281, 400, 19));
        // Client gets what Top and Bottom leave: from y 2 to 281, a height of 279.
        QCOMPARE(client->Widget()->geometry(), QRect(0, 2, 400, 279));
        // Outer bevel 1 + border 15 + inner bevel 1 on each side.
        QCOMPARE(buttons->Widget()->geometry(), QRect(17, 279 - 17 - 49, 366, 49));
        // Grid takes the rest of Client's inside: 279 minus 17 on each side minus the 49 of
        // Buttons gives 196 in height, and 400 - 34 gives 366 in width.
        QCOMPARE(grid->Widget()->geometry(), QRect(17, 17, 366, 279 - 34 - 49));
        f->Show();
        // The window grows to 500 wide and 100 taller. Bottom moves to 400 - 19 = 381, Client
        // becomes 379 tall, and Grid is 500 - 34 = 466 wide.
        f->Window()->resize(500, f->Window()->height() + 100);
        QCOMPARE(bottom->Widget()->geometry(), QRect(0, 381, 500, 19));
        QCOMPARE(grid->Widget()->geometry(), QRect(17, 17, 466, 379 - 34 - 49));
    }

    void panelBevels() {
        TForm* f = newForm();
        auto* panel = new TPanel(f, "Panel1");
        panel->SetBounds(10, 10, 100, 50);
        // A lowered outer bevel is dark on the top and left edges and light on the bottom and
        // right. The raised inner bevel one pixel in is the reverse.
        panel->setBevelOuter(bvLowered);
        panel->setBevelInner(bvRaised);
        const QImage image = panel->Widget()->grab().toImage();
        const QColor white(255, 255, 255), grey(128, 128, 128), face(192, 192, 192);
        QCOMPARE(image.pixelColor(0, 0), grey);    // outer lowered: dark top-left
        QCOMPARE(image.pixelColor(99, 49), white); // light bottom-right
        QCOMPARE(image.pixelColor(1, 1), white);   // inner raised: light top-left
        QCOMPARE(image.pixelColor(98, 48), grey);
        // The centre, away from both bevels, shows the panel face colour.
        QCOMPARE(image.pixelColor(50, 25), face);
        // With a bevel width of 2, the outer bevel covers pixels 0 and 1, so (1,1) now shows its
        // dark edge instead of the inner bevel's light one.
        panel->setBevelWidth(2);
        QCOMPARE(pixel(panel->Widget(), 1, 1), grey);
    }

    void labelSizesItselfToItsText() {
        TForm* f = newForm();
        auto* label = new TLabel(f, "Label1");
        label->SetBounds(88, 16, 139, 16);
        label->setCaption("Mūzikas instrumentu");
        const int width = QFontMetrics(label->Widget()->font()).horizontalAdvance("Mūzikas instrumentu");
        QCOMPARE(label->Widget()->geometry().topLeft(), QPoint(88, 16));
        // AutoSize is on without being set, so the label's width becomes exactly the text's
        // advance while its top-left stays put.
        QCOMPARE(label->Width(), width);
        label->setAlignment(taRightJustify);
        label->setCaption("Vārds:");
        // Right justification keeps the right edge fixed at 88 + width when a shorter caption
        // shrinks the label, so Left moves right instead.
        QCOMPARE(label->Left() + label->Width(), 88 + width);
        auto* wrapped = new TLabel(f, "err");
        wrapped->setWordWrap(true);
        wrapped->SetBounds(54, 13, 120, 21);
        wrapped->setCaption("Fails \"a12.bmp\" nav atrasts! Fails \"a12.bmp\" nav atrasts!");
        // A word-wrapping label keeps its given width of 120 and grows in height, to more than one
        // line, to hold the text.
        QCOMPARE(wrapped->Width(), 120);
        QVERIFY(wrapped->Height() > QFontMetrics(wrapped->Widget()->font()).height());
        auto* centred = new TLabel(f, "Label3");
        centred->setAutoSize(false);
        centred->setAlignment(taCenter);
        QVERIFY(centred->Label()->alignment() & Qt::AlignHCenter);
    }

    void editReadOnlyAndMaxLength() {
        TForm* f = newForm();
        auto* edit = new TEdit(f, "Edit1");
        edit->SetBounds(10, 10, 100, 21);
        // MaxLength 3 drops the typed characters after the third, so "abcdef" leaves "abc".
        edit->setMaxLength(3);
        f->Show();
        edit->SetFocus();
        QTest::keyClicks(edit->LineEdit(), "abcdef");
        QCOMPARE(edit->Text(), QStringLiteral("abc"));
        edit->setReadOnly(true);
        // In read-only mode typing is ignored and the text is unchanged.
        QTest::keyClicks(edit->LineEdit(), "x");
        QCOMPARE(edit->Text(), QStringLiteral("abc"));
        edit->setColor(clBtnFace);
        // (50,10) lies inside the edit, away from its frame, so it shows the background colour set
        // by setColor.
        QCOMPARE(pixel(edit->Widget(), 50, 10), QColor(192, 192, 192));
    }

    // AutoSelect: tabbing into a box that holds text selects all of it, so that typing replaces it.
    void tabbingIntoAnEditSelectsItsText_data() {
        // kind chooses the control and selected is its text, which must come back whole as the
        // selection after tabbing in.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("selected");
        QTest::newRow("edit") << "edit"
                              << "Liepa";
        // The mask is six digits, a literal hyphen and five digits. This text fills it completely,
        // so the selection equals the stored text.
        QTest::newRow("masked edit") << "mask"
                                     << "123456-12345";
        QTest::newRow("combo box") << "combo"
                                   << "Pianīns";
    }
    void tabbingIntoAnEditSelectsItsText() {
        QFETCH(QString, kind);
        QFETCH(QString, selected);
        TForm* f = newForm();
        auto* before = new TButton(f, "Button1");
        before->SetBounds(10, 10, 75, 25);
        // The button comes first in tab order and the box second, so one Tab from the button lands
        // on the box.
        before->setTabOrder(0);
        TControl* box = nullptr;
        if (kind == "mask") {
            auto* mask = new TMaskEdit(f, "MaskEdit1");
            mask->setEditMask("000000\\-00000;1;_");
            box = mask;
        } else if (kind == "combo") {
            box = new TComboBox(f, "ComboBox1");
        } else {
            box = new TEdit(f, "Edit1");
        }
        box->SetBounds(10, 40, 120, 21);
        box->setTabOrder(1);
        // setText is called through the TControl base, so one call path serves all three kinds.
        box->setText(selected);
        f->Show();
        QVERIFY(QTest::qWaitForWindowActive(f->Window()));
        before->SetFocus();
        // The key goes to the window rather than to a widget, so it passes through the normal
        // focus-chain handling that moves focus.
        QTest::keyClick(f->Window()->windowHandle(), Qt::Key_Tab);
        QVERIFY(box->Focused());
        QWidget* focus = QApplication::focusWidget();
        // A focused combo box is the focus widget itself, and its text sits in a child QLineEdit.
        // For the edits, the focused widget is the QLineEdit.
        auto* line = kind == "combo" ? focus->findChild<QLineEdit*>() : qobject_cast<QLineEdit*>(focus);
        QVERIFY(line);
        QCOMPARE(line->selectedText(), selected);
    }

    // The style of a combo box: csDropDown takes any text, and its ItemIndex follows whether the text is
    // one of the items; csDropDownList shows only an item (a text that is none shows nothing) and is
    // chosen from, by the keyboard too. Either way an index out of range chooses none.
    void comboBoxStyles_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("csDropDown") << int(csDropDown);
        QTest::newRow("csDropDownList") << int(csDropDownList);
    }
    void comboBoxStyles() {
        QFETCH(int, style);
        // In csDropDownList style the box is not editable, and texts that are not items become
        // empty.
        const bool list = style == csDropDownList;
        TForm* f = newForm();
        auto* box = new TComboBox(f, "ComboBox1");
        box->SetBounds(10, 10, 120, 21);
        box->setStyle(TComboBoxStyle(style));
        box->setItems({"Ģitāra", "Vijole", "Čells"});
        QStringList changes;
        box->OnChange = [&](TObject*) { changes << box->Text(); };
        // A fresh box with items but no choice reports -1.
        QCOMPARE(box->ItemIndex(), -1);
        QCOMPARE(box->ComboBox()->isEditable(), !list);

        box->setItemIndex(1);
        QCOMPARE(box->ItemIndex(), 1);
        QCOMPARE(box->Text(), QStringLiteral("Vijole"));
        // With three items, index 3 is out of range. It clears both the choice and the text.
        box->setItemIndex(3);
        QCOMPARE(box->ItemIndex(), -1);
        QCOMPARE(box->Text(), QString());
        // Setting text equal to an item selects that item, here index 2.
        box->setText("Čells");
        QCOMPARE(box->ItemIndex(), 2);
        box->setText("Klavieres");
        QCOMPARE(box->ItemIndex(), -1);
        // An unknown text gives -1 in both styles. Only the editable style keeps the text itself.
        QCOMPARE(box->Text(), list ? QString() : QStringLiteral("Klavieres"));

        f->Show();
        QVERIFY(QTest::qWaitForWindowActive(f->Window()));
        // Starting at index 0 means a single Down must land on 1.
        box->setItemIndex(0);
        box->SetFocus();
        // Drops anything the setup calls logged, so only the key's own change is compared.
        changes.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(box->ItemIndex(), 1);
        // The arrow key fires OnChange once, and the handler already sees the new text.
        QCOMPARE(changes, QStringList({"Vijole"}));
        // The editable box needs its cursor at the end so that "x" is appended. The list style has
        // no cursor to move.
        if (!list) QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), "x"); // the list has no item for it
        QCOMPARE(box->Text(), list ? QStringLiteral("Vijole") : QStringLiteral("Vijolex"));
        // In list style the unmatched letter leaves the choice on Vijole. In the editable style
        // the typed text no longer matches an item, so the index drops to -1.
        QCOMPARE(box->ItemIndex(), list ? 1 : -1);
        QCOMPARE(box->Items(), QStringList({"Ģitāra", "Vijole", "Čells"})); // typing adds nothing
    }

    // A radio group's items become its buttons, laid out top to bottom in Columns columns that share the
    // inside of the frame; new items drop a choice they no longer have.
    void radioGroupItemsAndColumns_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("columns");
        // perColumn is the number of rows: items divided by columns, rounded up. For example, 5
        // items in 2 columns gives 3, and 0 columns counts as 1.
        QTest::addColumn<int>("perColumn");
        QTest::newRow("one column") << 3 << 1 << 3;
        QTest::newRow("side by side") << 2 << 2 << 1;
        QTest::newRow("five in two") << 5 << 2 << 3;
        QTest::newRow("fewer items than columns") << 2 << 3 << 1;
        QTest::newRow("no columns is one") << 3 << 0 << 3;
    }
    void radioGroupItemsAndColumns() {
        QFETCH(int, items);
        QFETCH(int, columns);
        QFETCH(int, perColumn);
        TForm* f = newForm();
        auto* group = new TRadioGroup(f, "RadioGroup1");
        group->SetBounds(0, 0, 360, 120);
        group->setColumns(columns);
        QStringList captions;
        for (int i = 0; i < items; ++i)
            captions << QStringLiteral("Nr. %1").arg(i + 1);
        // With no items, index 0 is out of range and is refused, leaving -1.
        group->setItemIndex(0); // no items yet: nothing to choose
        QCOMPARE(group->ItemIndex(), -1);
        group->setItems(captions);
        QCOMPARE(group->Items(), captions);
        // Asking for the button just past the last item yields a null pointer.
        QVERIFY(!group->Button(items));
        const QRect inside = group->Widget()->contentsRect();
        for (int i = 0; i < items; ++i) {
            TRadioButton* b = group->Button(i);
            QCOMPARE(b->Caption(), captions[i]);
            QVERIFY(!b->Checked());
            const QRect place = b->Widget()->geometry();
            // This is the first button of i's column: i rounded down to a multiple of perColumn.
            // For example, i = 4 with 3 per column gives button 3.
            const QRect first = group->Button(i / perColumn * perColumn)->Widget()->geometry();
            QCOMPARE(place.left(), first.left()); // a column's buttons stand one over the other
            // Buttons in a column follow each other with no gap: row r starts r button-heights
            // below the column's first.
            QCOMPARE(place.top(), first.top() + (i % perColumn) * place.height());
            if (i >= perColumn) // the next column starts right of the one before
                QCOMPARE(place.left(), group->Button(i - perColumn)->Widget()->geometry().right() + 1);
            QVERIFY(inside.contains(place.topLeft()));
        }
        // Choosing the last item checks its button.
        group->setItemIndex(items - 1);
        QVERIFY(group->Button(items - 1)->Checked());
        // The shorter list no longer has the chosen item, so the choice becomes -1.
        group->setItems(captions.mid(0, items - 1));
        QCOMPARE(group->ItemIndex(), -1);
        group->setItemIndex(0);
        // Growing the list back keeps index 0, which exists in both lists, and its button stays
        // checked.
        group->setItems(captions);
        QCOMPARE(group->ItemIndex(), 0);
        QVERIFY(group->Button(0)->Checked());
    }

    void memoKeepsItsLinesExactly() {
        TForm* f = newForm();
        auto* memo = new TMemo(f, "Memo1");
        memo->SetBounds(10, 10, 200, 100);
        // Leading, trailing and doubled spaces, whitespace-only lines and empty lines, including a
        // trailing one, must all survive the round trip unchanged.
        const QStringList lines = {"  Saturs  ", "", "Teksts ar  divām atstarpēm", " ", "", "beigas", ""};
        memo->setLines(lines);
        QCOMPARE(memo->Lines(), lines);
        // An empty list reads back as an empty list, not as one empty line.
        memo->setLines({});
        QCOMPARE(memo->Lines(), QStringList());
        QCOMPARE(memo->Editor()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->Editor()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->Editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        memo->setLines(lines);
        memo->setReadOnly(true);
        f->Show();
        memo->SetFocus();
        // In read-only mode typing "x" changes nothing, while Shift+End must still be accepted as
        // a keyboard selection.
        QTest::keyClicks(memo->Editor(), "x");
        QTest::keyClick(memo->Editor(), Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(memo->Lines(), lines);
        QVERIFY(memo->Editor()->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        memo->setWordWrap(false);
        // Turning WordWrap off switches the editor to no wrapping at all.
        QCOMPARE(memo->Editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    void checkBox() {
        TForm* f = newForm();
        auto* box = new TCheckBox(f, "j1");
        box->SetBounds(15, 10, 300, 25);
        box->setCaption(" Man nesagada grutibas.");
        int clicks = 0;
        box->OnClick = [&](TObject*) { ++clicks; };
        f->Show();
        // (6,12) falls on the check box's indicator, so the click toggles it on and fires OnClick
        // once.
        QTest::mouseClick(box->CheckBox(), Qt::LeftButton, {}, QPoint(6, 12));
        QVERIFY(box->Checked());
        QCOMPARE(clicks, 1);
        // Unchecking in code fires OnClick as well, bringing the count to 2. Repeating the same
        // value changes nothing and fires nothing.
        box->setChecked(false);
        box->setChecked(false);
        QVERIFY(!box->Checked());
        QCOMPARE(clicks, 2);
    }

    // The radio buttons on one parent are a group: a check by the user or by Checked := True clears the
    // others and fires OnClick of the checked one; Checked := False and a click on the checked button
    // fire nothing.
    void radioButtonGroup() {
        TForm* f = newForm();
        QStringList log;
        QList<TRadioButton*> group;
        for (int i = 0; i < 3; ++i) {
            auto* r = new TRadioButton(f, QStringLiteral("r%1").arg(i));
            r->SetBounds(15, 40 + 30 * i, 200, 21);
            r->setCaption(QStringLiteral("ending %1").arg(i));
            // r is captured by value so each handler logs its own name. log is captured by
            // reference so all handlers append to the same list.
            r->OnClick = [&log, r](TObject*) { log << r->Name(); };
            group << r;
        }
        auto* panel = new TPanel(f, "Panel1");
        panel->SetBounds(250, 10, 100, 100);
        // The third argument makes the panel this button's parent, which puts it in a separate
        // group from r0 to r2.
        auto* apart = new TRadioButton(f, "apart", panel);
        apart->SetBounds(5, 5, 80, 21);
        apart->setChecked(true);
        f->Show();
        // Empties whatever the setup logged, so the checks below see only the clicks and Checked
        // writes that follow.
        log.clear();
        const auto click = [](TRadioButton* r) {
            QTest::mouseClick(r->RadioButton(), Qt::LeftButton, {}, QPoint(6, 10));
        };
        click(group[0]);
        QCOMPARE(log, QStringList({"r0"}));
        // A click on the button that is already checked fires nothing, so the log is unchanged.
        click(group[0]);
        QCOMPARE(log, QStringList({"r0"}));
        group[1]->setChecked(true);
        QCOMPARE(log, QStringList({"r0", "r1"}));
        QVERIFY(!group[0]->Checked());
        // Unchecking the checked button leaves none of the three checked, and no other button is
        // checked in its place.
        group[1]->setChecked(false);
        QCOMPARE(log, QStringList({"r0", "r1"}));
        QVERIFY(!group[0]->Checked() && !group[1]->Checked() && !group[2]->Checked());
        click(group[2]);
        QCOMPARE(log, QStringList({"r0", "r1", "r2"}));
        // Checks within the form's group never cleared the button on the panel.
        QVERIFY(apart->Checked());
    }

    // The arrow keys move a radio group's choice to the previous (Up, Left) or next (Down, Right)
    // item, round from the last to the first, however the items are laid out.
    void radioGroupArrowKeys_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // Each row starts on one item, presses one arrow and expects the item reached. The last
        // two rows wrap around the ends.
        QTest::newRow("Up") << 1 << int(Qt::Key_Up) << 0;
        QTest::newRow("Down") << 1 << int(Qt::Key_Down) << 2;
        QTest::newRow("Left") << 1 << int(Qt::Key_Left) << 0;
        QTest::newRow("Right") << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("Down from the last") << 2 << int(Qt::Key_Down) << 0;
        QTest::newRow("Up from the first") << 0 << int(Qt::Key_Up) << 2;
    }
    void radioGroupArrowKeys() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        TForm* f = newForm();
        auto* group = new TRadioGroup(f, "RadioGroup1");
        group->SetBounds(0, 0, 360, 49);
        // Three columns put the three items side by side, so Up and Down still move in item order
        // and not by row.
        group->setColumns(3); // side by side
        group->setItems({"Uz ekrāna", "Uz papīra", "Uz diska"});
        group->setItemIndex(from);
        QList<int> clicks;
        // Logging ItemIndex inside the handler checks that the new index is already set when
        // OnClick fires, and that OnClick fires exactly once.
        group->OnClick = [&](TObject*) { clicks << group->ItemIndex(); };
        f->Show();
        QVERIFY(QTest::qWaitForWindowActive(f->Window()));
        group->Button(from)->SetFocus();
        QTest::keyClick(f->Window()->windowHandle(), Qt::Key(key));
        QCOMPARE(group->ItemIndex(), to);
        QCOMPARE(clicks, QList<int>{to});
        // Focus follows the choice to the newly checked button.
        QVERIFY(group->Button(to)->Focused());
    }

    void bitButtonKinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("isCancel");
        QTest::addColumn<int>("modalResult");
        // bkOK makes the button the form's default with result mrOk. bkCancel makes it the cancel
        // button with mrCancel.
        QTest::newRow("ok") << int(bkOK) << "OK" << true << false << mrOk;
        QTest::newRow("cancel") << int(bkCancel) << "Cancel" << false << true << mrCancel;
    }
    void bitButtonKinds() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(bool, isDefault);
        QFETCH(bool, isCancel);
        QFETCH(int, modalResult);
        TForm* f = newForm();
        auto* plain = new TBitBtn(f, "BitBtn1");
        plain->setKind(TBitBtnKind(kind));
        QCOMPARE(plain->Caption(), caption);
        QCOMPARE(plain->Default(), isDefault);
        QCOMPARE(plain->Cancel(), isCancel);
        QCOMPARE(plain->ModalResult(), modalResult);
        // Setting the kind also registers the button with the form as its default or cancel
        // button.
        QCOMPARE(isDefault ? f->DefaultButton() : f->CancelButton(), plain);
        // A stored caption replaces the kind's, whichever comes first.
        auto* after = new TBitBtn(f, "BitBtn2");
        after->setKind(TBitBtnKind(kind));
        // A caption set after the kind replaces the kind's own caption.
        after->setCaption("Labi");
        auto* before = new TBitBtn(f, "BitBtn3");
        before->setCaption("Atcelt");
        // A caption set earlier also survives a later kind.
        before->setKind(TBitBtnKind(kind));
        QCOMPARE(after->Caption(), QStringLiteral("Labi"));
        QCOMPARE(before->Caption(), QStringLiteral("Atcelt"));
        // The standard glyph: an 18 x 18 picture, another one when disabled.
        const QImage enabled = plain->CurrentGlyph();
        QCOMPARE(enabled.size(), QSize(18, 18));
        plain->setEnabled(false);
        const QImage disabled = plain->CurrentGlyph();
        QVERIFY(enabled != disabled);
        // Equal red and blue at the centre is taken as the mark of a grey, disabled picture.
        QCOMPARE(disabled.pixelColor(9, 9).red(), disabled.pixelColor(9, 9).blue()); // grey
    }

    void glyphImagesAndLayout() {
        TForm* f = newForm();
        auto* b = new TBitBtn(f, "BtnPievienot");
        b->SetBounds(16, 10, 97, 29);
        b->setCaption("Pievienot");
        // 50 x 25, two pictures: red and blue squares on a yellow background.
        QImage glyph(50, 25, QImage::Format_RGB32);
        glyph.fill(QColor(255, 255, 0));
        for (int y = 5; y < 20; ++y)
            for (int x = 5; x < 20; ++x) {
                glyph.setPixelColor(x, y, Qt::red);
                glyph.setPixelColor(x + 25, y, Qt::blue);
            }
        // The count 2 splits the 50-pixel-wide image into two 25-wide glyphs: the first is shown
        // when enabled and the second when disabled.
        b->setGlyph(glyph, 2);
        QImage shown = b->CurrentGlyph();
        QCOMPARE(shown.size(), QSize(25, 25));
        QCOMPARE(shown.pixelColor(10, 10), QColor(Qt::red));
        // (0,24) is yellow background, the bottom-left pixel. That colour becomes transparent
        // throughout the glyph.
        QCOMPARE(shown.pixelColor(0, 24).alpha(), 0); // the bottom-left colour is transparent
        b->setEnabled(false);
        // Disabling the button switches to the second glyph, whose square is blue.
        QCOMPARE(b->CurrentGlyph().pixelColor(10, 10), QColor(Qt::blue));
        b->setEnabled(true);

        // Margin 2, Spacing -1: the glyph 2 pixels from the left, the caption centred in the rest.
        auto* ok = new TBitBtn(f, "Ok");
        ok->SetBounds(10, 50, 96, 33);
        ok->setKind(bkOK);
        ok->setCaption("Labi");
        ok->setMargin(2);
        ok->setSpacing(-1);
        QPoint glyphAt;
        int textLeft = 0;
        // Layout only computes where the glyph and caption would go in the given size, without
        // painting.
        ok->Layout(QSize(96, 33), &glyphAt, &textLeft);
        const int tw = QFontMetrics(ok->Widget()->font()).horizontalAdvance("Labi");
        // x is the margin of 2. y centres the 18-pixel glyph in 33: (33 - 18) / 2 = 7 in integer
        // division.
        QCOMPARE(glyphAt, QPoint(2, 7));
        // 20 is the margin plus the glyph width. The gap from there to the caption equals the gap
        // after the caption, to within a pixel.
        QVERIFY(std::abs((textLeft - 20) - (96 - textLeft - tw)) <= 1);
        // Margin -1 centres glyph and caption together.
        ok->setMargin(-1);
        ok->setSpacing(4);
        ok->Layout(QSize(96, 33), &glyphAt, &textLeft);
        // With Margin -1, the space left of the glyph equals the space right of the caption, to
        // within a pixel.
        QVERIFY(std::abs(glyphAt.x() - (96 - (textLeft + tw))) <= 1);
        // The caption begins the glyph width of 18 plus the spacing of 4 after the glyph's left
        // edge.
        QCOMPARE(textLeft - glyphAt.x(), 18 + 4);
    }

    void accessKeyClicksTheButton() {
        TForm* f = newForm();
        auto* button = new TButton(f, "Button1");
        button->SetBounds(80, 8, 75, 25);
        // The ampersand makes A the access key, so Alt+A clicks the button.
        button->setCaption("&Apstiprināt");
        int clicks = 0;
        button->OnClick = [&](TObject*) { ++clicks; };
        auto* edit = new TEdit(f, "Edit1");
        edit->SetBounds(10, 50, 100, 21);
        // ActiveControl gives the edit the focus when the form appears, so the Alt+A below is
        // pressed from another control.
        f->setActiveControl(edit);
        f->Show();
        QVERIFY(waitFor([&] { return edit->Focused(); }));
        // The key goes to the edit, so the access key must work while another control has the
        // focus.
        QTest::keyClick(edit->LineEdit(), Qt::Key_A, Qt::AltModifier);
        QVERIFY(waitFor([&] { return clicks == 1; })); // a shortcut clicks with the button's animation
    }

    // Only a complete Windows bitmap loads; any failure leaves the picture as it was.
    void pictureLoadFromFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        QTest::newRow("bitmap") << "good.bmp"
                                << "";
        QTest::newRow("missing") << "a5.bmp"
                                 << "EFOpenError";
        QTest::newRow("folder") << "dir.bmp"
                                << "EFOpenError";
        // Neither may block the program: a FIFO without a writer, a device without an end.
        QTest::newRow("fifo") << "fifo.bmp"
                              << "EFOpenError";
        QTest::newRow("device") << "zero.bmp"
                                << "EFOpenError";
        QTest::newRow("truncated") << "cut.bmp"
                                   << "EInvalidGraphic";
        QTest::newRow("png inside") << "png.bmp"
                                    << "EInvalidGraphic";
        QTest::newRow("empty") << "empty.bmp"
                               << "EInvalidGraphic";
        QTest::newRow("wrong depth") << "depth.bmp"
                                     << "EInvalidGraphic";
        QTest::newRow("other extension") << "good.png"
                                         << "EInvalidGraphic";
    }
    void pictureLoadFromFile() {
        QFETCH(QString, file);
        QFETCH(QString, error);
        ScratchDir dir;
        // The good picture is 80 wide, unlike the 4-pixel-wide picture set below, so the final
        // width shows whether a load took effect.
        QImage image(80, 100, QImage::Format_RGB32);
        image.fill(Qt::green);
        const QByteArray bmp = bitmapBytes(image);
        writeFile("good.bmp", bmp);
        // This file holds valid BMP bytes under a .png name, so only the extension can cause its
        // rejection.
        writeFile("good.png", bmp);
        // Half of a valid file: the header is intact but the pixel data ends early.
        writeFile("cut.bmp", bmp.left(bmp.size() / 2));
        writeFile("empty.bmp", QByteArray());
        QByteArray depth = bmp;
        // Byte 28 holds the bitmap's bits per pixel. A value of 7 is not a depth a bitmap can
        // have, and everything else stays valid.
        depth[28] = 7;
        writeFile("depth.bmp", depth);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // Real PNG data under a .bmp name must be rejected even though Qt could decode it.
        writeFile("png.bmp", png);
        QDir().mkdir("dir.bmp");
        // mkfifo returns 0 on success. A FIFO with no writer blocks a plain open for reading,
        // which is why the loader must not open it that way.
        QCOMPARE(::mkfifo("fifo.bmp", 0600), 0);
        // A symbolic link to /dev/zero gives a readable file whose reads never reach an end.
        QVERIFY(QFile::link("/dev/zero", "zero.bmp"));

        TForm* f = newForm();
        auto* img = new TImage(f, "Ikona");
        QImage before(4, 4, QImage::Format_RGB32);
        before.fill(Qt::red);
        // The 4-wide red picture is the state that every failed load must leave unchanged.
        img->Picture()->Assign(before);
        QString raised;
        try {
            img->Picture()->LoadFromFile(file);
        } catch (const Exception& e) {
            // ClassName gives the exception's type name as text, for comparison with the row's
            // expected error.
            raised = QString::fromLatin1(e.ClassName());
        }
        QCOMPARE(raised, error);
        // Width 80 means the new picture loaded. Width 4 means the old one survived the failure.
        QCOMPARE(img->Picture()->Width(), error.isEmpty() ? 80 : 4);
    }

    void imageStretchScalesThePicture() {
        TForm* f = newForm();
        auto* img = new TImage(f, "Ikona");
        img->SetBounds(8, 8, 73, 89);
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // Only the bottom-right pixel of the 2 x 2 picture is red. The rest is blue.
        picture.setPixelColor(1, 1, Qt::red);
        img->Picture()->Assign(picture);
        // Without Stretch the picture is drawn at its own 2 x 2 size, so (60,80) lies outside it.
        QVERIFY(pixel(img->Widget(), 60, 80) != QColor(Qt::red));
        img->setStretch(true);
        // Stretched to 73 x 89, each source pixel covers a quarter of the control: (60,80) falls
        // in the red quarter and (5,5) in the blue one.
        QCOMPARE(pixel(img->Widget(), 60, 80), QColor(Qt::red));
        QCOMPARE(pixel(img->Widget(), 5, 5), QColor(Qt::blue));
    }

    // A timer ticks only while a message loop runs, modal loops included; while the box of one tick's
    // error is open, the timer waits, and it goes on once the box is closed.
    void timerTicksInMessageLoops() {
        TForm* main = newForm();
        auto* timer = new TTimer(main, "Timer1");
        int ticks = 0;
        TForm* dialog = newForm();
        // With an interval of 10 and the third tick closing the dialog, ShowModal returns after
        // exactly three ticks.
        timer->setInterval(10);
        timer->OnTimer = [&](TObject*) {
            if (++ticks == 3) dialog->Close();
        };
        // Enabling the timer and setting its handler do not tick before a message loop runs.
        QCOMPARE(ticks, 0); // not at once
        dialog->ShowModal();
        QCOMPARE(ticks, 3);
        timer->setEnabled(false);
        // Once the timer is disabled, the count stays at 3 through passTicks.
        passTicks(10, 3);
        QCOMPARE(ticks, 3);

        timer->OnTimer = [&](TObject*) {
            // The fourth tick raises an exception, and its error box is the modal window that the
            // answerer handles.
            if (++ticks == 4) throw EInvalidGraphic("Bitmap image is not valid");
        };
        int ticksWhileOpen = -1;
        ModalAnswerer answerer;
        // While the box is open, ticksWhileOpen records the count after passTicks. It must still
        // be 4, since the timer waits until the box closes.
        answerer.push([&](QWidget* box) {
            passTicks(10, 3);
            ticksWhileOpen = ticks;
            findButton(box, "OK")->click();
        });
        timer->setEnabled(true);
        // After OK the timer goes on, reaching six ticks.
        QVERIFY(waitFor([&] { return ticks >= 6; }));
        timer->setEnabled(false);
        QCOMPARE(ticksWhileOpen, 4);
        // The box shows the application title and the message, which gains a final period it did
        // not have when thrown.
        QCOMPARE(answerer.seen(), QStringList({Application->Title() + "|Bitmap image is not valid."}));
    }

    // The main menu: separators, access keys, shortcuts in every window of the program but not while a
    // modal window is open, and the hints of the items browsed.
    void mainMenu() {
        TForm* main = nullptr;
        // This form is created through CreateForm, unlike the other forms, which newForm makes.
        Application->CreateForm(main);
        main->SetBounds(345, 117, 435, 300);
        auto* menu = new TMainMenu(main, "Kvomenu");
        auto* tests = new TMenuItem(main, "Tests1", menu);
        tests->setCaption("&Tests");
        tests->setHint("Palaiz testu");
        auto* first = new TMenuItem(main, "Macibustili1", tests);
        first->setCaption("&Macibu stili ...");
        first->setHint("Test par macibu stiliem");
        // Ctrl+M is meant to run this item from any window of the program.
        first->setShortCut(ShortCut('M', ssCtrl));
        auto* line = new TMenuItem(main, "N1", tests);
        // A caption of "-" turns the item into a separator, as the check on its action shows.
        line->setCaption("-");
        auto* exit = new TMenuItem(main, "Izeja1", tests);
        exit->setCaption("&Izeja");
        exit->setHint("Izeja");
        auto* help = new TMenuItem(main, "Saturs1", menu);
        help->setCaption("&Saturs");
        // A top-level item with no children can carry its own shortcut, here Ctrl+F1.
        help->setShortCut(ShortCut(VK_F1, ssCtrl));
        main->setMenu(menu);
        QStringList chosen, hints;
        first->OnClick = [&](TObject*) { chosen << "stili"; };
        help->OnClick = [&](TObject*) { chosen << "saturs"; };
        Application->OnHint = [&](TObject*) { hints << Application->Hint(); };
        TForm* other = newForm();
        auto* edit = new TEdit(other, "Edit1");
        edit->SetBounds(10, 10, 100, 21);
        main->Show();
        other->Show();
        // With the other window active, the shortcuts below are pressed in a window that has no
        // menu.
        QVERIFY(waitFor([&] { return other->Active(); }));

        QVERIFY(line->Action()->isSeparator());
        QCOMPARE(tests->Action()->text(), QStringLiteral("&Tests"));
        QTest::keyClick(edit->LineEdit(), Qt::Key_M, Qt::ControlModifier);
        QTest::keyClick(edit->LineEdit(), Qt::Key_F1, Qt::ControlModifier);
        // Both shortcuts reach the main menu from the other window's edit, in the order pressed.
        QCOMPARE(chosen, QStringList({"stili", "saturs"}));

        TForm* dialog = newForm();
        ModalAnswerer answerer;
        // Ctrl+M pressed inside the modal window must run nothing. The window is then closed so
        // that ShowModal returns.
        answerer.push([&](QWidget* modal) {
            QTest::keyClick(modal, Qt::Key_M, Qt::ControlModifier);
            modal->close();
        });
        dialog->ShowModal();
        QCOMPARE(chosen, QStringList({"stili", "saturs"}));

        // Browsing: the drop-down's item, the items under the mouse, the separator, then closed.
        main->BringToFront();
        QVERIFY(waitFor([&] { return main->Active(); }));
        QMenuBar* bar = menu->MenuBar();
        QTest::mouseMove(bar, bar->actionGeometry(tests->Action()).center());
        // Hovering over the bar without opening it sets no hint.
        QCOMPARE(hints, QStringList());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tests->Action()).center());
        QMenu* drop = tests->Action()->menu();
        QVERIFY(waitFor([&] { return drop->isVisible(); }));
        QTest::mouseMove(drop, drop->actionGeometry(first->Action()).center());
        QTest::mouseMove(drop, drop->actionGeometry(line->Action()).center());
        QTest::mouseMove(drop, drop->actionGeometry(exit->Action()).center());
        QTest::keyClick(drop, Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
        QVERIFY(waitFor([&] { return !QApplication::activePopupWidget() && Application->Hint().isEmpty(); }));
        // In order: the Tests hint as its drop-down opens, the first item's hint, an empty hint on
        // the separator, Izeja's hint, and an empty hint once the menu closes.
        QCOMPARE(hints, QStringList({"Palaiz testu", "Test par macibu stiliem", "", "Izeja", ""}));

        // The access key opens the drop-down, whose items answer to their own letters; the menu's hint
        // is gone before the command runs, and a shortcut leaves the hint alone.
        QStringList events;
        Application->OnHint = [&](TObject*) { events << "hint:" + Application->Hint(); };
        first->OnClick = [&](TObject*) { events << "stili"; };
        // Alt+T opens the Tests drop-down, and M then picks the item whose access letter is M.
        QTest::keyClick(main->Window(), Qt::Key_T, Qt::AltModifier);
        QVERIFY(waitFor([&] { return drop->isVisible(); }));
        QTest::keyClick(drop, Qt::Key_M);
        QVERIFY(waitFor([&] { return events.contains("stili"); }));
        // The same item is then run by its shortcut, outside any open menu.
        QTest::keyClick(main->Window(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(waitFor([&] { return events.count("stili") == 2; }));
        QVERIFY(settle());
        QCOMPARE(events.first(), QStringLiteral("hint:Palaiz testu"));
        // The last three events are the hint cleared before the menu command runs, then the menu's
        // run, then the shortcut's run with no hint event between them.
        QCOMPARE(events.mid(events.size() - 3), QStringList({"hint:", "stili", "stili"}));
    }

    // After any keyboard use of the menu in a window without a control to take the focus, plain letters
    // and Enter do nothing: only an access key with Alt (and the shortcuts) reach the menu.
    void menuBarLetsGoOfTheKeyboard_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("run");
        // Each row is a key sequence and the commands it must run. Every sequence ends with the
        // menu given up by the keyboard.
        QTest::newRow("Alt+T Esc Esc") << QStringList{"Alt+T", "Esc", "Esc"} << QStringList{};
        QTest::newRow("Alt+T M") << QStringList{"Alt+T", "M"} << QStringList{"stili"};
        QTest::newRow("Alt, Esc") << QStringList{"Alt", "Esc"} << QStringList{};
        QTest::newRow("Alt, Right, Enter") << QStringList{"Alt", "Right", "Return"} << QStringList{"beigt"};
        QTest::newRow("Alt+E on the bar") << QStringList{"Alt+E"} << QStringList{"beigt"};
    }
    void menuBarLetsGoOfTheKeyboard() {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, run);
        TForm* f = newForm();
        auto* menu = new TMainMenu(f, "Kvomenu");
        auto* tests = new TMenuItem(f, "Tests1", menu);
        tests->setCaption("&Tests");
        auto* styles = new TMenuItem(f, "Macibustili1", tests);
        styles->setCaption("&Macibu stili ...");
        auto* quit = new TMenuItem(f, "Beigt1", menu);
        quit->setCaption("B&eigt");
        f->setMenu(menu);
        QStringList ran;
        styles->OnClick = [&](TObject*) { ran << "stili"; };
        quit->OnClick = [&](TObject*) { ran << "beigt"; };
        f->Show();
        QVERIFY(QTest::qWaitForWindowActive(f->Window()));
        QWindow* window = f->Window()->windowHandle();
        // Parses names such as "Alt+T": the Alt+ prefix becomes the Alt modifier, and a bare "Alt"
        // is the Alt key itself, pressed with no modifier.
        const auto type = [window](const QString& k) {
            static const QMap<QString, Qt::Key> named{{"Esc", Qt::Key_Escape},
                                                      {"Return", Qt::Key_Return},
                                                      {"Right", Qt::Key_Right},
                                                      {"Alt", Qt::Key_Alt}};
            const bool alt = k.startsWith("Alt+");
            const QString name = alt ? k.mid(4) : k;
            // A name not in the map is taken as a capital letter: "M" gives Key_A plus 12, which
            // is Key_M, because Qt's letter keys are consecutive.
            const Qt::Key key = named.value(name, Qt::Key(Qt::Key_A + (name.at(0).unicode() - 'A')));
            QTest::keyClick(window, key, alt ? Qt::AltModifier : Qt::NoModifier);
        };
        for (const QString& k : keys)
            type(k);
        // Every row must leave no popup open before the commands are compared.
        QVERIFY(waitFor([] { return !QApplication::activePopupWidget(); }));
        QCOMPARE(ran, run);
        // After the menu is done with, plain T, M, E and Return must run nothing and open nothing.
        for (const QString& k : QStringList{"T", "M", "E", "Return"})
            type(k);
        QCOMPARE(ran, run);
        QVERIFY(!QApplication::activePopupWidget());
        // The access keys still open the menu.
        type("Alt+T");
        QVERIFY(waitFor([&] { return tests->Action()->menu()->isVisible(); }));
    }

    // When the program idles with no menu open, the hint is that of the control under the mouse.
    void idleHintOfTheControlUnderTheMouse() {
        TForm* f = newForm();
        auto* button = new TBitBtn(f, "BtnDzest");
        button->SetBounds(112, 10, 97, 29);
        button->setHint("Dzēst");
        f->Show();
        // The mouse rests on the button's inside, so the idle hint becomes its hint.
        QTest::mouseMove(button->Widget(), QPoint(5, 5));
        QVERIFY(waitFor([] { return Application->Hint() == "Dzēst"; }));
        // (300,200) lies on the form away from the button, where there is no hint, so the hint
        // becomes empty.
        QTest::mouseMove(f->Widget(), QPoint(300, 200));
        QVERIFY(waitFor([] { return Application->Hint().isEmpty(); }));
    }

    // OnKeyDown gets the virtual-key code and the shift state; clearing Key swallows the key.
    void keyDown() {
        TForm* f = newForm();
        auto* edit = new TEdit(f, "Edit1");
        edit->SetBounds(10, 10, 100, 21);
        QList<QPair<int, int>> keys;
        edit->OnKeyDown = [&](TObject*, Word& key, TShiftState shift) {
            keys.append({key, shift});
            // Zeroing Key for X swallows both presses, so neither the plain x nor Ctrl+X reaches
            // the edit.
            if (key == 'X') key = 0;
        };
        f->Show();
        edit->SetFocus();
        QTest::keyClick(edit->LineEdit(), Qt::Key_Escape, Qt::ShiftModifier);
        QTest::keyClick(edit->LineEdit(), Qt::Key_A);
        QTest::keyClick(edit->LineEdit(), Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(edit->LineEdit(), Qt::Key_X);
        QTest::keyClick(edit->LineEdit(), Qt::Key_F1);
        // The keypad 7 arrives as VK_NUMPAD0 + 7 but still types the digit 7.
        QTest::keyClick(edit->LineEdit(), Qt::Key_7, Qt::KeypadModifier);
        QTest::keyClick(edit->LineEdit(), Qt::Key_Period);
        // The modifier keys come as keys of their own, as they are pressed.
        QCOMPARE(keys, (QList<QPair<int, int>>{{VK_SHIFT, ssShift},
                                               {VK_ESCAPE, ssShift},
                                               {'A', 0},
                                               {VK_CONTROL, ssCtrl},
                                               {'X', ssCtrl},
                                               {'X', 0},
                                               {VK_F1, 0},
                                               {VK_NUMPAD0 + 7, 0},
                                               {VK_OEM_PERIOD, 0}}));
        // Only a, the keypad 7 and the period type anything. Escape, F1 and both X presses leave
        // no text.
        QCOMPARE(edit->Text(), QStringLiteral("a7."));
    }

    // The key map in both directions: a key event's Qt key to its code, and a code (of a shortcut) to
    // the Qt key it stands for, the numeric keypad's keys included.
    void keyMap_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("vk");
        // back differs from qtKey where several Qt keys share one code, such as Enter and Return,
        // or + and =.
        QTest::addColumn<int>("back"); // the Qt key the code maps back to
        QTest::newRow("A") << int(Qt::Key_A) << false << int('A') << int(Qt::Key_A);
        QTest::newRow("Z") << int(Qt::Key_Z) << false << int('Z') << int(Qt::Key_Z);
        QTest::newRow("0") << int(Qt::Key_0) << false << int('0') << int(Qt::Key_0);
        QTest::newRow("9") << int(Qt::Key_9) << false << int('9') << int(Qt::Key_9);
        QTest::newRow("F1") << int(Qt::Key_F1) << false << int(VK_F1) << int(Qt::Key_F1);
        // The function keys are consecutive, so F24 is the code of F1 plus 23.
        QTest::newRow("F24") << int(Qt::Key_F24) << false << VK_F1 + 23 << int(Qt::Key_F24);
        QTest::newRow("Return") << int(Qt::Key_Return) << false << int(VK_RETURN) << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter) << false << int(VK_RETURN) << int(Qt::Key_Return);
        // Backtab maps to the Tab code, which maps back to Tab.
        QTest::newRow("Backtab") << int(Qt::Key_Backtab) << false << int(VK_TAB) << int(Qt::Key_Tab);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false << int(VK_ESCAPE) << int(Qt::Key_Escape);
        QTest::newRow("Delete") << int(Qt::Key_Delete) << false << int(VK_DELETE) << int(Qt::Key_Delete);
        QTest::newRow("Left") << int(Qt::Key_Left) << false << int(VK_LEFT) << int(Qt::Key_Left);
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << false << int(VK_NEXT) << int(Qt::Key_PageDown);
        QTest::newRow("Alt") << int(Qt::Key_Alt) << false << int(VK_MENU) << int(Qt::Key_Alt);
        QTest::newRow("=") << int(Qt::Key_Equal) << false << int(VK_OEM_PLUS) << int(Qt::Key_Equal);
        // + shares the = key's code, so it maps back to Equal.
        QTest::newRow("+") << int(Qt::Key_Plus) << false << int(VK_OEM_PLUS) << int(Qt::Key_Equal);
        QTest::newRow("'") << int(Qt::Key_Apostrophe) << false << int(VK_OEM_7) << int(Qt::Key_Apostrophe);
        QTest::newRow("keypad 0") << int(Qt::Key_0) << true << int(VK_NUMPAD0) << int(Qt::Key_0);
        QTest::newRow("keypad 9") << int(Qt::Key_9) << true << VK_NUMPAD0 + 9 << int(Qt::Key_9);
        // On the keypad, + has a code of its own, VK_ADD, which is unlike the main keyboard.
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << true << int(VK_ADD) << int(Qt::Key_Plus);
        QTest::newRow("keypad /") << int(Qt::Key_Slash) << true << int(VK_DIVIDE) << int(Qt::Key_Slash);
        QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << true << int(VK_MULTIPLY)
                                  << int(Qt::Key_Asterisk);
        // The keypad's other keys are those of the main keyboard.
        QTest::newRow("keypad Home") << int(Qt::Key_Home) << true << int(VK_HOME) << int(Qt::Key_Home);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << int(VK_RETURN) << int(Qt::Key_Return);
        // A key with no code gives 0. The reverse check is then skipped.
        QTest::newRow("no code") << int(Qt::Key_VolumeUp) << false << 0 << 0;
    }
    void keyMap() {
        QFETCH(int, qtKey);
        QFETCH(bool, keypad);
        QFETCH(int, vk);
        QFETCH(int, back);
        const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
        QCOMPARE(int(QtKeyToVirtualKey(qtKey, modifiers)), vk);
        if (!vk) return;
        // Codes that exist only on the keypad map back with the keypad bit set. For example,
        // VK_ADD gives Key_Plus with KeypadModifier. VK_HOME is not such a code, so keypad Home
        // maps back plainly.
        const bool keypadCode = (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) || vk == VK_ADD ||
                                vk == VK_SUBTRACT || vk == VK_DECIMAL || vk == VK_DIVIDE;
        QCOMPARE(VirtualKeyToQtKey(Word(vk)), back | (keypadCode ? int(Qt::KeypadModifier) : 0));
    }

    // Every code that maps to a Qt key maps back from that key: both directions are one map.
    void keyMapRoundTrips() {
        int mapped = 0;
        // Every code from 1 to 0xFF is tried. Codes with no Qt key return 0 and are skipped.
        for (int vk = 1; vk <= 0xFF; ++vk) {
            const int qt = VirtualKeyToQtKey(Word(vk));
            if (!qt) continue;
            ++mapped;
            // The Qt value may carry the keypad bit, so it is split off and passed back as the
            // modifiers.
            const auto modifiers = Qt::KeyboardModifiers(qt & Qt::KeyboardModifierMask);
            QCOMPARE(int(QtKeyToVirtualKey(qt & ~Qt::KeyboardModifierMask, modifiers)), vk);
            // A Ctrl shortcut's key sequence must be the same Qt key, keypad bit included, with
            // Ctrl added.
            QCOMPARE(ShortCutToKeySequence(ShortCut(Word(vk), ssCtrl)), QKeySequence(qt | Qt::CTRL));
        }
        // This keeps the loop from passing because no code mapped at all.
        QVERIFY(mapped > 0);
    }

    // A shortcut as the classic value: the code with Shift, Ctrl and Alt; as pressed, it chooses its
    // menu item with exactly those modifiers.
    void shortCuts_data() {
        QTest::addColumn<int>("vk");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<bool>("chosen");
        const int ctrl = Qt::ControlModifier, alt = Qt::AltModifier, shift = Qt::ShiftModifier;
        // The value is the code plus modifier bits. For example, Ctrl+S is 16467 = 0x4053 = 0x4000
        // for Ctrl plus 0x53 for S.
        QTest::newRow("Ctrl+S") << int('S') << int(ssCtrl) << 16467 << int(Qt::Key_S) << ctrl << true;
        QTest::newRow("Ctrl+F1") << int(VK_F1) << int(ssCtrl) << 16496 << int(Qt::Key_F1) << ctrl << true;
        // Shift adds 0x2000 and F5 is F1 + 4, which gives 0x2074.
        QTest::newRow("Shift+F5") << VK_F1 + 4 << int(ssShift) << 0x2074 << int(Qt::Key_F5) << shift << true;
        QTest::newRow("Alt+X") << int('X') << int(ssAlt) << 0x8058 << int(Qt::Key_X) << alt << true;
        QTest::newRow("Ctrl+Shift+Delete")
            << int(VK_DELETE) << ssCtrl + ssShift << 0x602E << int(Qt::Key_Delete) << ctrl + shift << true;
        QTest::newRow("Alt+Left") << int(VK_LEFT) << int(ssAlt) << 0x8025 << int(Qt::Key_Left) << alt << true;
        QTest::newRow("mouse buttons do not count")
            << int('K') << ssCtrl + ssLeft << 0x404B << int(Qt::Key_K) << ctrl << true;
        QTest::newRow("Alt+X is not Ctrl+X")
            << int('X') << int(ssCtrl) << 0x4058 << int(Qt::Key_X) << alt << false;
        QTest::newRow("Ctrl+Alt+X is not Alt+X")
            << int('X') << int(ssAlt) << 0x8058 << int(Qt::Key_X) << ctrl + alt << false;
        QTest::newRow("Ctrl+keypad 1") << VK_NUMPAD0 + 1 << int(ssCtrl) << 0x4061 << int(Qt::Key_1)
                                       << ctrl + int(Qt::KeypadModifier) << true;
        QTest::newRow("Ctrl+1 is not Ctrl+keypad 1")
            << VK_NUMPAD0 + 1 << int(ssCtrl) << 0x4061 << int(Qt::Key_1) << ctrl << false;
        // A code above 0xFF makes ShortCut return 0, and no key press runs the item.
        QTest::newRow("no key above 0xFF") << 0x141 << int(ssCtrl) << 0 << int(Qt::Key_A) << ctrl << false;
    }
    void shortCuts() {
        QFETCH(int, vk);
        QFETCH(int, shift);
        QFETCH(int, value);
        QFETCH(int, qtKey);
        QFETCH(int, pressed);
        QFETCH(bool, chosen);
        // The computed value must equal the classic number from the row.
        QCOMPARE(int(ShortCut(Word(vk), shift)), value);
        TForm* main = newForm();
        auto* menu = new TMainMenu(main, "MainMenu1");
        auto* file = new TMenuItem(main, "File1", menu);
        file->setCaption("&File");
        auto* item = new TMenuItem(main, "Item1", file);
        item->setCaption("&Item");
        item->setShortCut(ShortCut(Word(vk), shift));
        main->setMenu(menu);
        auto* edit = new TEdit(main, "Edit1");
        edit->SetBounds(10, 10, 100, 21);
        int clicks = 0;
        item->OnClick = [&](TObject*) { ++clicks; };
        main->Show();
        QVERIFY(QTest::qWaitForWindowActive(main->Window()));
        edit->SetFocus();
        // The key is sent to the edit so that the shortcut must reach the menu while a control has
        // the focus.
        QTest::keyClick(edit->Widget(), Qt::Key(qtKey), Qt::KeyboardModifiers(pressed));
        QCOMPARE(clicks, chosen ? 1 : 0);
    }
};

// QTEST_MAIN supplies main and runs every private slot. The moc include builds the Q_OBJECT class
// declared in this file.
QTEST_MAIN(TestUiControls)
#include "test_ui_controls.moc"
