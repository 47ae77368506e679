/*
 * Declares the question bank's six columns once, in a static built on the first call. It hands
 * them to the engine as fields and builds a question's six values for tests and benchmarks.
 */
#include "QuestionBank.h"

namespace dbfkit {

const Columns& BankColumns() {
    static const Columns columns = {{"NUMURS", 'N', 10, 2}, {"JAUTAJUMS", 'C', 70}, {"VAR1", 'C', 30},
                                    {"VAR2", 'C', 30},      {"VAR3", 'C', 30},      {"ATBILDE", 'N', 4}};
    return columns;
}

QVector<db::DbfField> BankFields() {
    return Fields(BankColumns());
}

QVector<QVariant> Question(const QVariant& number, const QString& text, const QVariant& answer) {
    return {number, text, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), answer};
}

} // namespace dbfkit
