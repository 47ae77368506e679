// The question bank of the quiz, jautajumi.dbf, as the sample bank's generator, the test fixtures and
// the benchmarks make it: its six columns, declared here once, and a question as a record's values.
#pragma once

#include "DbfWriter.h"

#include <QVariant>

namespace dbfkit {

// NUMURS N(10,2), JAUTAJUMS C(70), VAR1, VAR2, VAR3 C(30), ATBILDE N(4,0): what the quiz's field
// components expect.
const Columns& BankColumns();
// The same columns as the engine takes them.
QVector<db::DbfField> BankFields();

// A question's values for the engine: number and text, the variants "a", "b" and "c", and the number
// of the right one (a null QVariant is a blank field).
QVector<QVariant> Question(const QVariant& number, const QString& text = QStringLiteral("q"),
                           const QVariant& answer = 1);

} // namespace dbfkit
