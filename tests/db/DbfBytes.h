// Builds dBASE III files byte by byte for the engine's tests, so that a test can damage exactly the
// byte it is about. Nothing here goes through the engine.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace dbftest {

struct Column {
    QByteArray name;
    char type;
    int width;
    int decimals = 0;
};

inline void PutLe16(QByteArray& b, int at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

inline void PutLe32(QByteArray& b, int at, long long v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A record: the deletion flag (' ' or '*') and then the fields' bytes, each padded with blanks to its width
// (text to the left, numbers to the right).
inline QByteArray Record(const QList<Column>& columns, const QList<QByteArray>& values, char flag = ' ') {
    QByteArray r(1, flag);
    for (int i = 0; i < columns.size(); ++i) {
        QByteArray v = i < values.size() ? values[i] : QByteArray();
        v.truncate(columns[i].width);
        const QByteArray pad(columns[i].width - v.size(), ' ');
        r += columns[i].type == 'N' || columns[i].type == 'F' ? pad + v : v + pad;
    }
    return r;
}

// The whole file: header (version 0x03, date 2024-05-06, the language driver), descriptors with their
// offsets, terminator, records, end-of-file mark.
inline QByteArray File(const QList<Column>& columns, const QList<QByteArray>& records,
                       unsigned char driver = 0xCC, bool endMark = true) {
    const int headerLength = 32 + 32 * columns.size() + 1;
    int recordLength = 1;
    for (const Column& c : columns)
        recordLength += c.width;
    QByteArray h(32, '\0');
    h[0] = 0x03;
    h[1] = 124;
    h[2] = 5;
    h[3] = 6;
    PutLe32(h, 4, records.size());
    PutLe16(h, 8, headerLength);
    PutLe16(h, 10, recordLength);
    h[29] = static_cast<char>(driver);
    int offset = 1;
    for (const Column& c : columns) {
        QByteArray d(32, '\0');
        for (int i = 0; i < c.name.size() && i < 11; ++i)
            d[i] = c.name[i];
        d[11] = c.type;
        PutLe32(d, 12, offset);
        d[16] = static_cast<char>(c.width);
        d[17] = static_cast<char>(c.decimals);
        h += d;
        offset += c.width;
    }
    h += '\x0D';
    for (const QByteArray& r : records)
        h += r;
    if (endMark) h += '\x1A';
    return h;
}

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The question bank's columns.
inline QList<Column> BankColumns() {
    return {{"NUMURS", 'N', 10, 2}, {"JAUTAJUMS", 'C', 70}, {"VAR1", 'C', 30},
            {"VAR2", 'C', 30},      {"VAR3", 'C', 30},      {"ATBILDE", 'N', 4}};
}

} // namespace dbftest
