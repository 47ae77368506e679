// The question bank editor when the bank is shared or cannot be written: another program (dbf_peer)
// changing, deleting and adding questions while the editor is open, a full disk or a file-size limit
// during a post, a bank the program may only read, and stored bytes the code page lacks.
#include "DbfShared.h"
#include "EditorDriver.h"

#include <QLineEdit>
#include <QMessageBox>
#include <csignal>
#include <optional>
#include <sys/resource.h>

namespace {

const QString kChanged = QStringLiteral("Couldn't perform the edit because another user changed the record.");

// While it lives, a file may not grow past limit bytes (a real short write, EFBIG).
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long limit) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        struct rlimit l = saved_;
        l.rlim_cur = static_cast<rlim_t>(limit);
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    struct rlimit saved_ {};
};

// The text of the one message box a user saw, or what there was instead.
QString OneMessage(const ModalAnswerer& answerer) {
    return answerer.seen().size() == 1 ? answerer.seen().first().section(QLatin1Char('|'), 1)
                                       : answerer.seen().join(QLatin1Char('/'));
}

// The scratch folder opened to other users (for a program that runs as one of them).
void OpenToOthers() {
    QFile::setPermissions(QStringLiteral("."), QFile::permissions(QStringLiteral(".")) | QFile::ExeOther |
                                                   QFile::ReadOther | QFile::ExeGroup | QFile::ReadGroup);
}

// Whether the editor's window gives the keyboard to its grid (or the grid's cell editor).
bool FocusInGrid() {
    QWidget* w = fDati->Window()->focusWidget();
    return w && (w == view() || view()->isAncestorOf(w));
}

} // namespace

class TestQuizShared : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initTestPlatform(); }

    void failedPost_data() {
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("file-size limit (a real short write)") << false;
        QTest::newRow("disk full") << true;
    }

    // A new question confirmed while the disk takes no more: one box naming the cause, the record still
    // pending; cancelled, no trace of it; the program ended, the bank byte for byte as before, and it
    // opens. Tried again once there is room, it is saved.
    void failedPost() {
        QFETCH(bool, diskFull);
        ScratchDir dir;
        WriteBank(Numbered(2));
        const QByteArray before = fileBytes();
        const QString cause =
            QString::fromLocal8Bit(strerror(diskFull ? ENOSPC : EFBIG)); // "No space left on device"
        // Writes past limit fail: a new record's end, or the first record's middle.
        auto confirmWithoutRoom = [&](long long limit) {
            ModalAnswerer answerer;
            answerer.pushClick(QStringLiteral("OK"));
            dbftest::StepGuard step;
            std::optional<FileSizeLimit> sizeLimit;
            if (diskFull)
                db::DbfFile::SetWriteStep([](int, const void*, long long, long long) -> long long {
                    errno = ENOSPC;
                    return -1;
                });
            else
                sizeLimit.emplace(limit);
            click(fDati->BtnApstip);
            return OneMessage(answerer);
        };
        {
            Editor editor;
            click(fDati->BtnPievienot);
            key(Qt::Key_Right);
            type(QStringLiteral("Trešais?"));
            QString message = confirmWithoutRoom(before.size() + 10);
            // Only what reached the file is put back, which needs no room the file lacks.
            QVERIFY2(message.contains(cause) && !message.contains(QStringLiteral("put back")),
                     qPrintable(message));
            QCOMPARE(fDati->tJautajumi->State(), dsInsert);
            QCOMPARE(buttons(), kEditing);
            QCOMPARE(model()->rowCount(), 3);
            QCOMPARE(fileBytes(), before);
            click(fDati->BtnAtcelt);
            QCOMPARE(model()->rowCount(), 2);
            QCOMPARE(fDati->tJautajumi->RecordCount(), 2);
            QCOMPARE(fJautajumi->tJautajumi->RecordCount(), 2);
            // The same with a change of a question, and this time tried again with room.
            QVERIFY(activateEditor());
            clickCell(0, 1);
            type(QStringLiteral("Mainīts?"));
            message = confirmWithoutRoom(dbfkit::HeaderLength(dbfkit::BankColumns()) + 10);
            QVERIFY2(message.contains(cause) && !message.contains(QStringLiteral("put back")),
                     qPrintable(message));
            QCOMPARE(fDati->tJautajumi->State(), dsEdit);
            QCOMPARE(fileBytes(), before);
            click(fDati->BtnApstip);
            QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        }
        QCOMPARE(questionsOnDisk(),
                 (QStringList{QStringLiteral("Mainīts?"), QStringLiteral("Jautājums 2?")}));
    }

    // The lost update: the other program saved a change of the question being edited here; confirming
    // ours is refused with the classic message, and the grid shows their question as it is now.
    void changedByAnotherProgram() {
        ScratchDir dir;
        WriteBank(Numbered(2));
        dbftest::Peer peer(QStringLiteral("jautajumi.dbf"));
        Editor editor;
        clickCell(1, 1);
        type(QStringLiteral("Mans?"));
        QCOMPARE(peer.ask(QStringLiteral("update 1 2|Viņu?|A2|B2|C2|2")), QStringLiteral("ok"));
        ModalAnswerer answerer;
        answerer.pushClick(QStringLiteral("OK"));
        click(fDati->BtnApstip);
        QCOMPARE(OneMessage(answerer), kChanged);
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        QCOMPARE(buttons(), kBrowse);
        QCOMPARE(cell(1, 1), QStringLiteral("Viņu?"));
        QCOMPARE(questionsOnDisk(), (QStringList{QStringLiteral("Jautājums 1?"), QStringLiteral("Viņu?")}));
        // From there an edit goes through.
        QVERIFY(activateEditor());
        clickCell(1, 2);
        type(QStringLiteral("Mans A2"));
        click(fDati->BtnApstip);
        QCOMPARE(peer.ask(QStringLiteral("read 1")), QStringLiteral("ok 2|Viņu?|Mans A2|B2|C2|2"));
    }

    // Our change saved, then theirs over it: deleting the question as we still see it (ours) is
    // refused, and the grid shows theirs; deleting that goes through.
    void deleteAfterTheirChangeToOurs() {
        ScratchDir dir;
        WriteBank(Numbered(2));
        dbftest::Peer peer(QStringLiteral("jautajumi.dbf"));
        Editor editor;
        clickCell(1, 1);
        type(QStringLiteral("Mans?"));
        click(fDati->BtnApstip);
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        QCOMPARE(peer.ask(QStringLiteral("update 1 2|Viņu?|A2|B2|C2|2")), QStringLiteral("ok"));
        QCOMPARE(cell(1, 1), QStringLiteral("Mans?"));
        ModalAnswerer answerer;
        answerer.pushClick(QStringLiteral("OK"));
        click(fDati->BtnDzest);
        QCOMPARE(OneMessage(answerer), kChanged);
        QCOMPARE(cell(1, 1), QStringLiteral("Viņu?"));
        QCOMPARE(questionsOnDisk(), (QStringList{QStringLiteral("Jautājums 1?"), QStringLiteral("Viņu?")}));
        click(fDati->BtnDzest);
        QCOMPARE(questionsOnDisk(), QStringList{QStringLiteral("Jautājums 1?")});
    }

    void deleteWhatTheGridShows_data() {
        QTest::addColumn<bool>("caughtUp");
        QTest::newRow("their change not seen here yet") << false;
        QTest::newRow("the quiz window caught up with the file meanwhile") << true;
    }

    // The question shown is changed by the other program; deleting it as shown is refused, also once
    // the quiz window's cursor on the same file has caught up, and the grid shows theirs; deleting that
    // goes through.
    void deleteWhatTheGridShows() {
        QFETCH(bool, caughtUp);
        ScratchDir dir;
        WriteBank(Numbered(3));
        dbftest::Peer peer(QStringLiteral("jautajumi.dbf"));
        Editor editor;
        clickCell(1, 1);
        QCOMPARE(cell(1, 1), QStringLiteral("Jautājums 2?"));
        QCOMPARE(peer.ask(QStringLiteral("update 1 2|Viņu?|A2|B2|C2|2")), QStringLiteral("ok"));
        if (caughtUp) QCOMPARE(fJautajumi->tJautajumi->RecordCount(), 3);
        ModalAnswerer answerer;
        answerer.pushClick(QStringLiteral("OK"));
        click(fDati->BtnDzest);
        QCOMPARE(OneMessage(answerer), kChanged);
        QCOMPARE(cell(1, 1), QStringLiteral("Viņu?"));
        QCOMPARE(questionsOnDisk(), (QStringList{QStringLiteral("Jautājums 1?"), QStringLiteral("Viņu?"),
                                                 QStringLiteral("Jautājums 3?")}));
        click(fDati->BtnDzest);
        QCOMPARE(questionsOnDisk(),
                 (QStringList{QStringLiteral("Jautājums 1?"), QStringLiteral("Jautājums 3?")}));
    }

    // The undelete: the other program deleted the question being edited here; confirming is refused,
    // the question leaves the grid and stays deleted.
    void deletedByAnotherProgram() {
        ScratchDir dir;
        WriteBank(Numbered(3));
        dbftest::Peer peer(QStringLiteral("jautajumi.dbf"));
        Editor editor;
        clickCell(1, 1);
        type(QStringLiteral("Mans?"));
        QCOMPARE(peer.ask(QStringLiteral("delete 1")), QStringLiteral("ok"));
        ModalAnswerer answerer;
        answerer.pushClick(QStringLiteral("OK"));
        click(fDati->BtnApstip);
        QCOMPARE(OneMessage(answerer), kChanged);
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        QCOMPARE(model()->rowCount(), 2);
        QCOMPARE(cell(1, 1), QStringLiteral("Jautājums 3?"));
        QCOMPARE(questionsOnDisk(),
                 (QStringList{QStringLiteral("Jautājums 1?"), QStringLiteral("Jautājums 3?")}));
        // Deleting a question they deleted already is refused the same way.
        QVERIFY(activateEditor());
        clickCell(0, 1);
        QCOMPARE(peer.ask(QStringLiteral("delete 0")), QStringLiteral("ok"));
        answerer.pushClick(QStringLiteral("OK"));
        click(fDati->BtnDzest);
        QCOMPARE(answerer.seen().value(1).section(QLatin1Char('|'), 1), kChanged);
        QCOMPARE(model()->rowCount(), 1);
        QCOMPARE(questionsOnDisk(), QStringList{QStringLiteral("Jautājums 3?")});
    }

    // Questions the other program added show in both windows; a new question here is numbered after
    // theirs and saved after it.
    void addedByAnotherProgram() {
        ScratchDir dir;
        WriteBank(Numbered(2));
        dbftest::Peer peer(QStringLiteral("jautajumi.dbf"));
        Editor editor;
        QCOMPARE(peer.ask(QStringLiteral("append 3|Viņu?|a|b|c|1")), QStringLiteral("ok 2"));
        QCOMPARE(fJautajumi->tJautajumi->RecordCount(), 3);
        click(fDati->BtnPievienot);
        QCOMPARE(model()->rowCount(), 4);
        QCOMPARE(cell(2, 1), QStringLiteral("Viņu?"));
        QCOMPARE(fDati->tJautajumiNUMURS->AsString(), QStringLiteral("4"));
        key(Qt::Key_Right);
        type(QStringLiteral("Mans?"));
        click(fDati->BtnApstip);
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        QCOMPARE(questionsOnDisk(),
                 (QStringList{QStringLiteral("Jautājums 1?"), QStringLiteral("Jautājums 2?"),
                              QStringLiteral("Viņu?"), QStringLiteral("Mans?")}));
    }

    void typingAfterTheirChange_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("onDisk");
        const QString q1 = QStringLiteral("Jautājums 1?"), q2 = QStringLiteral("Jautājums 2?");
        const QString mine = QStringLiteral("abc");
        QTest::newRow("they deleted a question before it")
            << QStringLiteral("delete 0") << false << 1 << QStringList{q2, mine};
        QTest::newRow("they deleted a question before it, the cell's editor open (F2)")
            << QStringLiteral("delete 0") << true << 1 << QStringList{q2, mine};
        QTest::newRow("they added a question") << QStringLiteral("append 4|Viņu?|a|b|c|1") << false << 2
                                               << QStringList{q1, q2, mine, QStringLiteral("Viņu?")};
        QTest::newRow("they changed another question")
            << QStringLiteral("update 0 1|Viņu?|A1|B1|C1|1") << false << 2
            << QStringList{QStringLiteral("Viņu?"), q2, mine};
    }

    // The other program changed the bank since the editor last looked; the first key typed into a
    // question catches up with the file: what is typed goes into that question, wherever it now shows,
    // and the keyboard stays in the grid.
    void typingAfterTheirChange() {
        QFETCH(QString, command);
        QFETCH(bool, editorOpen);
        QFETCH(int, row);
        QFETCH(QStringList, onDisk);
        ScratchDir dir;
        WriteBank(Numbered(3));
        dbftest::Peer peer(QStringLiteral("jautajumi.dbf"));
        {
            Editor editor;
            clickCell(2, 1);
            if (editorOpen) key(Qt::Key_F2);
            QVERIFY(peer.ask(command).startsWith(QStringLiteral("ok")));
            ModalAnswerer answerer;
            type(QStringLiteral("abc"));
            QVERIFY(settle());
            QVERIFY2(answerer.seen().isEmpty(), qPrintable(answerer.seen().join('/')));
            QCOMPARE(fDati->tJautajumi->State(), dsEdit);
            QCOMPARE(view()->currentIndex(), model()->index(row, 1));
            auto* cellEditor = qobject_cast<QLineEdit*>(view()->indexWidget(view()->currentIndex()));
            QVERIFY(cellEditor);
            QCOMPARE(cellEditor->text(), QStringLiteral("abc"));
            QVERIFY(FocusInGrid());
            click(fDati->BtnApstip);
            QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        }
        QCOMPARE(questionsOnDisk(), onDisk);
    }

    void typingOnWhatWasShown_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<bool>("away");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("onDisk");
        const QString other = QStringLiteral("update 0 1|Viņu?|A1|B1|C1|1");
        const QString theirs = QStringLiteral("update 2 3|Viņu?|A3|B3|C3|3");
        const QString appended = QStringLiteral("Jautājums 3? X");
        QTest::newRow("they changed another question, typed at the end of the text (F2, End)")
            << other << true << false << appended << appended;
        QTest::newRow("the same, after a look at the quiz window")
            << other << true << true << appended << appended;
        QTest::newRow("they changed this question, typed at the end of the text (F2, End)")
            << theirs << true << false << QString() << QStringLiteral("Viņu?");
        QTest::newRow("they changed this question, typed over it")
            << theirs << false << false << QString() << QStringLiteral("Viņu?");
    }

    // What is typed into a question goes into the question as shown: the other program's change of
    // another question, or a look at another window, leaves the text and the text cursor in the cell
    // as they were, and its change of
    // this question refuses the edit with the classic message (the grid then shows theirs), so that
    // nothing typed is laid over a question the user did not see.
    void typingOnWhatWasShown() {
        QFETCH(QString, command);
        QFETCH(bool, editorOpen);
        QFETCH(bool, away);
        QFETCH(QString, typed);
        QFETCH(QString, onDisk);
        ScratchDir dir;
        WriteBank(Numbered(3));
        dbftest::Peer peer(QStringLiteral("jautajumi.dbf"));
        {
            Editor editor;
            clickCell(2, 1);
            QCOMPARE(cell(2, 1), QStringLiteral("Jautājums 3?"));
            if (editorOpen) {
                key(Qt::Key_F2);
                key(Qt::Key_End);
            }
            QVERIFY(peer.ask(command).startsWith(QStringLiteral("ok")));
            if (away) {
                fJautajumi->Window()->activateWindow();
                QVERIFY(waitFor([] { return fJautajumi->Window()->isActiveWindow(); }));
                QVERIFY(activateEditor());
            }
            ModalAnswerer answerer;
            answerer.pushClick(QStringLiteral("OK"));
            type(QStringLiteral(" "));
            QVERIFY(waitFor([&] { return !typed.isEmpty() || !answerer.seen().isEmpty(); }));
            QVERIFY(settle());
            QVERIFY(FocusInGrid());
            if (typed.isEmpty()) {
                QCOMPARE(OneMessage(answerer), kChanged);
                QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
                QCOMPARE(cell(2, 1), onDisk);
            } else {
                type(QStringLiteral("X"));
                QVERIFY2(answerer.seen().isEmpty(), qPrintable(answerer.seen().join('/')));
                auto* cellEditor = qobject_cast<QLineEdit*>(view()->indexWidget(view()->currentIndex()));
                QVERIFY(cellEditor);
                QCOMPARE(cellEditor->text(), typed);
                click(fDati->BtnApstip);
                QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
            }
        }
        QCOMPARE(questionsOnDisk().value(2), onDisk);
    }

    void stepAfterTheirDelete_data() {
        QTest::addColumn<bool>("inserted");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QString>("reached");
        QTest::addColumn<QStringList>("onDisk");
        const QString q2 = QStringLiteral("Jautājums 2?"), q3 = QStringLiteral("Jautājums 3?"),
                      q4 = QStringLiteral("Jautājums 4?"), q5 = QStringLiteral("Jautājums 5?"),
                      mine = QStringLiteral("Mans?");
        const QStringList changed{q2, mine, q4, q5};
        QTest::newRow("down") << false << int(Qt::Key_Down) << -1 << q4 << changed;
        QTest::newRow("up") << false << int(Qt::Key_Up) << -1 << q2 << changed;
        QTest::newRow("a click on the row below") << false << 0 << 3 << q4 << changed;
        QTest::newRow("a click on the first row") << false << 0 << 0 << q2 << changed;
        QTest::newRow("a new question, then down")
            << true << int(Qt::Key_Down) << -1 << q3 << QStringList{q2, q3, q4, q5, mine};
    }

    // A change typed into a question (or a new question inserted before it), then a step up or down or
    // a click on another row, while the other program deleted the first question: the change is saved,
    // and the cursor goes to the question next to the changed one, or to the one clicked, wherever the
    // catching up put it.
    void stepAfterTheirDelete() {
        QFETCH(bool, inserted);
        QFETCH(int, key);
        QFETCH(int, clicked);
        QFETCH(QString, reached);
        QFETCH(QStringList, onDisk);
        ScratchDir dir;
        WriteBank(Numbered(5));
        dbftest::Peer peer(QStringLiteral("jautajumi.dbf"));
        Editor editor;
        clickCell(2, 1);
        if (inserted) ::key(Qt::Key_Insert);
        type(QStringLiteral("Mans?"));
        QCOMPARE(peer.ask(QStringLiteral("delete 0")), QStringLiteral("ok"));
        if (clicked >= 0)
            clickCell(clicked, 1);
        else
            ::key(static_cast<Qt::Key>(key));
        QVERIFY(settle());
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        QCOMPARE(fDati->tJautajumiJAUTAJUMS->AsString(), reached);
        QCOMPARE(view()->currentIndex().row(), fDati->tJautajumi->CurrentRow());
        QCOMPARE(questionsOnDisk(), onDisk);
    }

    // The other program deleted the question the user clicked: the first key typed into it is refused
    // with the classic message, and the keyboard stays in the grid.
    void typingIntoWhatTheyDeleted() {
        ScratchDir dir;
        WriteBank(Numbered(3));
        dbftest::Peer peer(QStringLiteral("jautajumi.dbf"));
        Editor editor;
        clickCell(1, 1);
        QCOMPARE(peer.ask(QStringLiteral("delete 1")), QStringLiteral("ok"));
        ModalAnswerer answerer;
        answerer.pushClick(QStringLiteral("OK"));
        answerer.pushClick(QStringLiteral("OK"));
        type(QStringLiteral("a"));
        QVERIFY(settle());
        QCOMPARE(OneMessage(answerer), kChanged);
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        QCOMPARE(model()->rowCount(), 2);
        QCOMPARE(view()->currentIndex().column(), 1);
        QCOMPARE(cell(1, 1), QStringLiteral("Jautājums 3?"));
        QVERIFY(FocusInGrid());
    }

    void typingIntoADamagedBank_data() {
        QTest::addColumn<bool>("emptied");
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<QString>("message");
        const QString header = QStringLiteral("the header cannot be read.");
        const QString columns = QStringLiteral("another program changed the table's columns; open it again.");
        QTest::newRow("emptied in place") << true << false << header;
        QTest::newRow("record length changed in place") << false << false << columns;
        QTest::newRow("emptied in place, the cell's editor open (F2)") << true << true << header;
        QTest::newRow("record length changed, the cell's editor open (F2)") << false << true << columns;
    }

    // The bank was damaged in place while the editor is open: a key typed into a question is refused
    // with one box, the question stays as it was, and the program goes on; the next key is refused
    // the same way.
    void typingIntoADamagedBank() {
        QFETCH(bool, emptied);
        QFETCH(bool, editorOpen);
        QFETCH(QString, message);
        ScratchDir dir;
        WriteBank(Numbered(3));
        Editor editor;
        clickCell(1, 1);
        QVERIFY(settle());
        {
            QFile file(QStringLiteral("jautajumi.dbf"));
            QVERIFY(file.open(QIODevice::ReadWrite));
            if (emptied) {
                QVERIFY(file.resize(0));
            } else {
                QVERIFY(file.seek(10));
                QCOMPARE(file.write(QByteArray("\x01\x02", 2)), 2);
            }
        }
        // Answers enough for every box a fault would show, so that the test fails instead of waiting.
        ModalAnswerer answerer;
        for (int i = 0; i < 6; ++i)
            answerer.pushClick(QStringLiteral("OK"));
        for (int keys = 1; keys <= 2; ++keys) {
            QVERIFY(activateEditor());
            if (editorOpen) key(Qt::Key_F2);
            type(QStringLiteral("X"));
            // Under an open cell editor the box comes once the key is handled: the answerer takes it
            // before anything else may show.
            QVERIFY(waitFor([&] { return answerer.seen().size() >= keys; }));
            QVERIFY(settle());
            QCOMPARE(answerer.seen().size(), keys);
            QVERIFY2(answerer.seen().last().endsWith(message), qPrintable(answerer.seen().last()));
            QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
            QCOMPARE(cell(1, 1), QStringLiteral("Jautājums 2?"));
            QVERIFY(FocusInGrid());
        }
    }

    // A bank the program may only read: adding, deleting and typing are refused at once with the
    // platform's message, and the file stays as it was.
    void readOnlyBank() {
        ScratchDir dir;
        WriteBank(Numbered(2));
        OpenToOthers();
        const QByteArray before = fileBytes();
        std::optional<dbftest::ReadOnlyAccess> readOnly(std::in_place, QStringLiteral("jautajumi.dbf"));
        Editor editor;
        readOnly.reset();
        QVERIFY(!fDati->tJautajumi->CanModify());
        ModalAnswerer answerer;
        for (int i = 0; i < 4; ++i)
            answerer.pushClick(QStringLiteral("OK"));
        click(fDati->BtnPievienot);
        click(fDati->BtnDzest);
        clickCell(0, 1);
        type(QStringLiteral("X"));
        key(Qt::Key_Insert);
        QCOMPARE(answerer.seen().size(), 4);
        for (const QString& seen : answerer.seen())
            QVERIFY2(seen.endsWith(QStringLiteral("Cannot modify a read-only dataset.")), qPrintable(seen));
        QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        QCOMPARE(buttons(), kBrowse);
        QCOMPARE(model()->rowCount(), 2);
        QCOMPARE(cell(0, 1), QStringLiteral("Jautājums 1?"));
        QCOMPARE(fileBytes(), before);
    }

    // A stored byte Windows-1257 has no character for (0xA1) does not stop a change of another field,
    // and keeps its place.
    void untouchedBytesKept() {
        ScratchDir dir;
        const dbfkit::Columns& cols = dbfkit::BankColumns();
        const QByteArray odd("x\xA1y");
        QVERIFY(dbfkit::WriteAll(
            QStringLiteral("jautajumi.dbf"),
            dbfkit::File(cols, {dbfkit::Record(cols, {"1", "Vecais?", "a", "b", odd, "3"})})));
        {
            Editor editor;
            ModalAnswerer answerer;
            clickCell(0, 1);
            type(QStringLiteral("Jaunais?"));
            click(fDati->BtnApstip);
            QVERIFY2(answerer.seen().isEmpty(), qPrintable(answerer.seen().join('/')));
            QCOMPARE(fDati->tJautajumi->State(), dsBrowse);
        }
        const QByteArray bytes = fileBytes();
        QCOMPARE(bytes.mid(dbfkit::FieldPosition(cols, 0, 1), 8), QByteArray("Jaunais?"));
        QCOMPARE(bytes.mid(dbfkit::FieldPosition(cols, 0, 4), 3), odd);
    }
};

QTEST_MAIN(TestQuizShared)
#include "tst_quiz_shared.moc"
