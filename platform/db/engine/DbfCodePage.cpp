#include "DbfCodePage.h"

#include "Exceptions.h"

#include <QStringDecoder>
#include <map>
#include <memory>

namespace db {

namespace {

constexpr char16_t kUndefined = 0xFFFD;

struct DriverCodePage {
    unsigned char driver;
    const char* name;
};

// The language-driver bytes this engine understands; anything else is read as Windows-1257.
constexpr DriverCodePage kDrivers[] = {
    {0x01, "IBM437"},       {0x02, "IBM850"},       {0x03, "windows-1252"},
    {0x57, "windows-1252"}, {0xC8, "windows-1250"}, {0xC9, "windows-1251"},
    {0xCA, "windows-1254"}, {0xCB, "windows-1253"}, {0xCC, "windows-1257"},
};

const char* CodePageName(unsigned char driver) {
    for (const auto& d : kDrivers)
        if (d.driver == driver) return d.name;
    return "windows-1257";
}

} // namespace

DbfCodePage::DbfCodePage(const QString& name) : name_(name), fromUnicode_(65536, -1) {
    const QByteArray latinName = name.toLatin1();
    if (!QStringDecoder(latinName.constData()).isValid())
        throw EDatabaseError(QStringLiteral("The code page %1 is not available on this system.").arg(name));
    for (int b = 0; b < 256; ++b) {
        // Each byte on its own: these code pages have no state, so a byte's meaning never depends on
        // its neighbours. A fresh decoder per byte, because an error (an undefined byte) sticks to a
        // decoder through resetState().
        const char byte = static_cast<char>(b);
        QStringDecoder decoder(latinName.constData());
        const QString s = decoder.decode(QByteArrayView(&byte, 1));
        const char16_t unit = s.size() == 1 && !decoder.hasError() ? s.at(0).unicode() : kUndefined;
        toUnicode_[b] = unit;
        if (unit != kUndefined && fromUnicode_[unit] < 0) fromUnicode_[unit] = static_cast<short>(b);
    }
}

const DbfCodePage& DbfCodePage::ForLanguageDriver(unsigned char driver) {
    // Keyed by name: 0x03 and 0x57 share Windows-1252.
    static std::map<QString, std::unique_ptr<DbfCodePage>> pages;
    const QString name = QString::fromLatin1(CodePageName(driver));
    auto it = pages.find(name);
    if (it == pages.end())
        it = pages.emplace(name, std::unique_ptr<DbfCodePage>(new DbfCodePage(name))).first;
    return *it->second;
}

QString DbfCodePage::Decode(const char* bytes, int length) const {
    QString s(length, Qt::Uninitialized);
    QChar* out = s.data();
    for (int i = 0; i < length; ++i)
        out[i] = QChar(toUnicode_[static_cast<unsigned char>(bytes[i])]);
    return s;
}

bool DbfCodePage::Encode(const QString& text, QByteArray& out, QChar* badChar) const {
    const int start = out.size();
    out.reserve(start + text.size());
    for (QChar c : text) {
        const short b = fromUnicode_[c.unicode()];
        if (b < 0) {
            out.truncate(start);
            if (badChar) *badChar = c;
            return false;
        }
        out.append(static_cast<char>(b));
    }
    return true;
}

} // namespace db
