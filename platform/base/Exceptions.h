// The exceptions the platform layer raises: the form library and the database engine alike. Every
// handler runs under the application's default handler, which shows Message in a box (EAbort
// silently); see TApplication::HandleException.
#pragma once

#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& Message() const { return message_; }
    // The class name shown by the box for an error that nothing caught.
    virtual const char* ClassName() const { return "Exception"; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

#define VIDREL_EXCEPTION(Name, Base)                                                                         \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        const char* ClassName() const override { return #Name; }                                             \
    };

// The silent exception: it leaves a handler without any message.
VIDREL_EXCEPTION(EAbort, Exception)
VIDREL_EXCEPTION(EConvertError, Exception)
VIDREL_EXCEPTION(EInvalidOperation, Exception)
VIDREL_EXCEPTION(EInvalidGraphic, Exception)
VIDREL_EXCEPTION(EStreamError, Exception)
VIDREL_EXCEPTION(EFOpenError, EStreamError)
VIDREL_EXCEPTION(EDatabaseError, Exception)

// Leaves the current handler silently.
[[noreturn]] inline void Abort() {
    throw EAbort(QStringLiteral("Operation aborted"));
}
