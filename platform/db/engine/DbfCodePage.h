// DbfCodePage: the single-byte code page of a dBASE table, chosen by the language-driver byte of its
// header, and the conversion of field text between that code page and QString.
//
// The tables are built once per code page from Qt's QStringDecoder, which knows every code page named
// here through ICU (as Qt is built on Debian), so no code table is written by hand. Decoding is a table
// lookup per byte; a byte the code page leaves undefined reads as U+FFFD. Encoding refuses a character
// the code page cannot hold instead of substituting it.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace db {

class DbfCodePage {
public:
    // The language-driver byte this engine writes into the tables it creates: Windows-1257 (Baltic).
    static constexpr unsigned char kBalticLanguageDriver = 0xCC;

    // The code page for a language-driver byte. Unknown bytes and 0 (no driver) mean Windows-1257,
    // the code page of this system's tables. The object lives until the process ends.
    // Raises EDatabaseError when Qt cannot convert that code page (a Qt built without ICU).
    static const DbfCodePage& ForLanguageDriver(unsigned char driver);

    // The code page's name as the converters know it ("windows-1257").
    const QString& Name() const { return name_; }

    QString Decode(const char* bytes, int length) const;
    // Appends the encoding of text to out. Returns false (out unchanged) when text holds a character
    // the code page does not have; badChar then names it.
    bool Encode(const QString& text, QByteArray& out, QChar* badChar = nullptr) const;

private:
    explicit DbfCodePage(const QString& name);
    QString name_;
    std::array<char16_t, 256> toUnicode_{};
    std::vector<short> fromUnicode_; // 65536 entries: the byte for a UTF-16 unit, -1 when none
};

} // namespace db
