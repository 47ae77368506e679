// genbank: turns the readable question bank (data/jautajumi.txt) into the quiz's dBASE table.
//
//   genbank INPUT.txt OUTPUT.dbf
//
// The input is UTF-8, one question a line: NUMURS, JAUTAJUMS, VAR1, VAR2, VAR3, ATBILDE separated by
// tabs; lines starting with # and empty lines are skipped. An existing output file is replaced. Any
// fault in the input (a wrong number of fields, a text too long for its column, a number that is no
// number) stops the tool with the line number and no output file, so the build fails loudly.
#include "DbfTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

// The columns of the question bank; the quiz's field components expect exactly these.
const QVector<db::DbfField> kColumns = {
    {QStringLiteral("NUMURS"), 'N', 10, 2}, {QStringLiteral("JAUTAJUMS"), 'C', 70, 0},
    {QStringLiteral("VAR1"), 'C', 30, 0},   {QStringLiteral("VAR2"), 'C', 30, 0},
    {QStringLiteral("VAR3"), 'C', 30, 0},   {QStringLiteral("ATBILDE"), 'N', 4, 0},
};

[[noreturn]] void Fail(const QString& message) {
    std::fprintf(stderr, "genbank: %s\n", qPrintable(message));
    std::exit(1);
}

QVariant Number(const QString& text, int line, const QString& field) {
    if (text.trimmed().isEmpty()) return QVariant();
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok) Fail(QStringLiteral("line %1: %2 '%3' is not a number").arg(line).arg(field, text));
    return value;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) Fail(QStringLiteral("usage: genbank INPUT.txt OUTPUT.dbf"));
    QFile input(args[1]);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
        Fail(QStringLiteral("cannot read %1").arg(args[1]));

    QVector<QVector<QVariant>> records;
    QTextStream in(&input);
    in.setEncoding(QStringConverter::Utf8);
    for (int line = 1; !in.atEnd(); ++line) {
        const QString text = in.readLine();
        if (text.trimmed().isEmpty() || text.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = text.split(QLatin1Char('\t'));
        if (parts.size() != kColumns.size())
            Fail(QStringLiteral("line %1: %2 fields, expected %3")
                     .arg(line)
                     .arg(parts.size())
                     .arg(kColumns.size()));
        QVector<QVariant> record;
        for (int i = 0; i < parts.size(); ++i) {
            const db::DbfField& column = kColumns[i];
            if (column.type == 'N') {
                record.append(Number(parts[i], line, column.name));
            } else {
                if (parts[i].size() > column.width)
                    Fail(QStringLiteral("line %1: %2 has %3 characters, at most %4 fit")
                             .arg(line)
                             .arg(column.name)
                             .arg(parts[i].size())
                             .arg(column.width));
                record.append(parts[i].isEmpty() ? QVariant() : QVariant(parts[i]));
            }
        }
        records.append(record);
    }

    const QString output = args[2];
    // Written under another name first, so that a failure leaves no half-made bank behind.
    const QString partial = QFileInfo(output).dir().filePath(QStringLiteral("genbank-new.dbf"));
    QFile::remove(partial);
    try {
        db::DbfTable::Create(partial, kColumns);
        {
            const std::shared_ptr<db::DbfTable> table = db::DbfTable::Open(partial);
            for (const auto& record : records)
                table->Append(record);
        }
        QFile::remove(output);
        if (!QFile::rename(partial, output)) Fail(QStringLiteral("cannot write %1").arg(output));
    } catch (const Exception& e) {
        QFile::remove(partial);
        Fail(e.Message());
    }
    std::printf("genbank: %lld questions written to %s\n", static_cast<long long>(records.size()),
                qPrintable(output));
    return 0;
}
