// The exception boundary: the one place where errors of the library's and the programs' code are
// caught on their way back to Qt.
//
// Every call Qt makes into that code (an event handler, a paint, a timer tick, a grid's action on its
// data set) runs through DispatchEvent, which catches everything and shows it through the
// application's default handler (TApplication::HandleException): no exception crosses Qt's event loop.
// A callback that must not run a message box's loop (a paint, a model's read for its view) uses
// DispatchDeferred, whose error is handled once the callback has returned. The start-up block's error
// box (RunStartupBlock) catches through CatchAll too.
#pragma once

#include "Exceptions.h"

#include <exception>
#include <functional>

class QObject;

// Runs fn and catches whatever it throws: onError gets the library's Exception as it was thrown, a
// std::exception as an Exception with its what(), anything else as Exception("Unknown error").
// onError runs inside the catch, so std::current_exception() names the error there. Returns whether fn
// returned without an error.
bool CatchAll(const std::function<void()>& fn, const std::function<void(const Exception&)>& onError);

// Gives an error to the application's default exception handler (a box with the error's text; EAbort
// silent); without an application object the error is only logged.
void HandleError(const Exception& e);

// Runs fn under the application's default exception handler (HandleError). Returns whether fn returned
// without an error.
bool DispatchEvent(const std::function<void()>& fn);

// Runs fn like DispatchEvent, but an error goes to the default handler from the event loop, once the
// current callback has returned (and only while context lives). Returns whether fn returned without an
// error.
bool DispatchDeferred(QObject* context, const std::function<void()>& fn);

// Hands an error to the default handler from the event loop, once the current callback has returned
// (and only while context lives).
void HandleDeferred(QObject* context, std::exception_ptr error);

// Fires an event under the default handler when it is set.
template <class E, class... A> void FireEvent(const E& event, A&&... args) {
    if (event) DispatchEvent([&] { event(args...); });
}
