// Question banks for the quiz tests, written through the engine into the current directory, and the
// quiz program started in-process (its three windows created as its start-up block creates them, the
// quiz window shown).
#pragma once

#include "Application.h"
#include "DbfTable.h"
#include "QuestionBank.h"
#include "dati.h"
#include "jautajumi.h"
#include "parProg.h"
#include "quiz.h"

#include <QFile>
#include <QVariant>
#include <QVector>

// One question: NUMURS, JAUTAJUMS, VAR1, VAR2, VAR3, ATBILDE; a null QVariant is a blank field.
using Question = QVector<QVariant>;

// Writes jautajumi.dbf (replacing it) with these questions and these columns.
inline void WriteBank(const QVector<Question>& questions,
                      const QVector<db::DbfField>& columns = dbfkit::BankFields(),
                      const QString& file = QStringLiteral("jautajumi.dbf")) {
    QFile::remove(file);
    db::DbfTable::Create(file, columns);
    auto table = db::DbfTable::Open(file);
    for (const Question& q : questions)
        table->Append(q);
}

// Puts bytes in place of the stored value of one field of one record (both 0-based) of jautajumi.dbf,
// padded with blanks as the field's kind pads: a value that no program of ours writes, as another
// program or a damaged disk may leave it.
inline void StoreRaw(int record, int field, const QByteArray& bytes) {
    const dbfkit::Columns& columns = dbfkit::BankColumns();
    const QByteArray padded = dbfkit::Padded(columns[field], bytes);
    QFile file(QStringLiteral("jautajumi.dbf"));
    if (!file.open(QIODevice::ReadWrite) || !file.seek(dbfkit::FieldPosition(columns, record, field)) ||
        file.write(padded) != padded.size())
        qFatal("StoreRaw: cannot write jautajumi.dbf");
}

// The bytes of jautajumi.dbf as they are now.
inline QByteArray fileBytes() {
    return dbfkit::ReadAll(QStringLiteral("jautajumi.dbf"));
}

// Questions numbered 1..n: "Jautājums i?" with variants "Ai", "Bi", "Ci" and the right one ((i-1) % 3) + 1.
inline QVector<Question> Numbered(int n) {
    QVector<Question> list;
    for (int i = 1; i <= n; ++i)
        list.append({double(i), QStringLiteral("Jautājums %1?").arg(i), QStringLiteral("A%1").arg(i),
                     QStringLiteral("B%1").arg(i), QStringLiteral("C%1").arg(i), (i - 1) % 3 + 1});
    return list;
}

// The quiz program as its start-up block leaves it, without running the message loop: a fresh
// application, the three windows created in order and the quiz window shown.
class QuizProgram {
public:
    QuizProgram() {
        QuestionPos = 1;
        app_ = new TApplication;
        CreateQuizForms();
        Application->MainForm()->Show();
    }
    ~QuizProgram() { delete app_; }
    QuizProgram(const QuizProgram&) = delete;
    QuizProgram& operator=(const QuizProgram&) = delete;

private:
    TApplication* app_;
};
