#include "StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct ProbeMode {
    bool idle = false;
    double idleSeconds = 0;
};

constexpr int kSettleMs = 1000;

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

long long cpuNs() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    auto ns = [](const timeval& tv) { return tv.tv_sec * 1000000000LL + tv.tv_usec * 1000LL; };
    return ns(ru.ru_utime) + ns(ru.ru_stime);
}

// Ends the probe without running destructors: the measurement is taken, nothing else matters, and
// tearing the program down would only add noise to the parent's wait.
[[noreturn]] void finish(const char* line) {
    std::fputs(line, stdout);
    std::fflush(stdout);
    _exit(0);
}

class FirstShowFilter : public QObject {
public:
    explicit FirstShowFilter(const ProbeMode& mode) : mode_(mode) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (seen_ || event->type() != QEvent::Expose) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isTopLevel() || !window->isExposed()) return false;
        seen_ = true;
        // Queued, so that the paint that follows the expose is part of the time measured.
        QMetaObject::invokeMethod(
            qApp, [this] { shown(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void shown() {
        char line[96];
        if (!mode_.idle) {
            std::snprintf(line, sizeof line, "shown %lld\n", monotonicNs());
            finish(line);
        }
        // The first second brings in what is loaded once (image format plugins at the first frame, the
        // glyphs drawn first); the stretch measured after it is the steady cost of running.
        QTimer::singleShot(kSettleMs, qApp, [seconds = mode_.idleSeconds] {
            const long long wall0 = monotonicNs(), cpu0 = cpuNs();
            QTimer::singleShot(int(seconds * 1000), qApp, [wall0, cpu0] {
                char out[96];
                std::snprintf(out, sizeof out, "idle %lld %lld\n", cpuNs() - cpu0, monotonicNs() - wall0);
                finish(out);
            });
        });
    }

    ProbeMode mode_;
    bool seen_ = false;
};

// Reads a mode from STARTUP_PROBE's text; false when the text names none.
bool parseMode(const char* text, ProbeMode* mode) {
    if (std::strcmp(text, "first-show") == 0) return true;
    constexpr char kIdle[] = "idle:";
    if (std::strncmp(text, kIdle, sizeof kIdle - 1) != 0) return false;
    char* end = nullptr;
    mode->idle = true;
    mode->idleSeconds = std::strtod(text + sizeof kIdle - 1, &end);
    return end && !*end && mode->idleSeconds > 0;
}

// Runs while the QApplication is constructed, before the program creates any window.
void installProbe() {
    const char* text = std::getenv(STARTUP_PROBE_VARIABLE);
    if (!text) return;
    ProbeMode mode;
    if (!parseMode(text, &mode)) {
        std::fprintf(stderr, STARTUP_PROBE_VARIABLE "=%s: expected first-show or idle:SECONDS\n", text);
        _exit(2);
    }
    qApp->installEventFilter(new FirstShowFilter(mode));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
