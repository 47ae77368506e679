/*
 * Keeps errors from escaping callbacks. CatchAll turns any thrown value into an Exception for a
 * handler, and DispatchEvent sends it to the application's handler. DispatchDeferred captures the
 * live exception and rethrows it from a zero-delay timer, so it is reported after the current
 * callback returns.
 */
#include "Dispatch.h"

#include "Application.h"

#include <QObject>
#include <QTimer>

bool CatchAll(const std::function<void()>& fn, const std::function<void(const Exception&)>& onError) {
    try {
        fn();
        return true;
    } catch (const Exception& e) {
        onError(e);
    } catch (const std::exception& e) {
        onError(Exception(QString::fromUtf8(e.what())));
    } catch (...) {
        onError(Exception(QStringLiteral("Unknown error")));
    }
    return false;
}

void HandleError(const Exception& e) {
    if (Application)
        Application->HandleException(e);
    else if (!dynamic_cast<const EAbort*>(&e))
        qWarning("Unhandled error with no application object: %s", e.what());
}

bool DispatchEvent(const std::function<void()>& fn) {
    return CatchAll(fn, HandleError);
}

void HandleDeferred(QObject* context, std::exception_ptr error) {
    // The timer belongs to context, so if context is destroyed first, the error is dropped.
    QTimer::singleShot(0, context, [error] { DispatchEvent([error] { std::rethrow_exception(error); }); });
}

bool DispatchDeferred(QObject* context, const std::function<void()>& fn) {
    // This is valid only because onError runs inside CatchAll's catch block, and the original
    // thrown object is kept.
    return CatchAll(fn, [context](const Exception&) { HandleDeferred(context, std::current_exception()); });
}
