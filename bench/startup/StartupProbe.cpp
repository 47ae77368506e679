#include "StartupProbe.h"

#include <QApplication>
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

[[noreturn]] void usage(const char* program) {
    std::fprintf(stderr, "usage: %s --first-show | --idle SECONDS\n", program);
    std::exit(2);
}

} // namespace

ProbeMode ParseProbeMode(int& argc, char** argv) {
    ProbeMode mode;
    if (argc >= 2 && std::strcmp(argv[1], "--first-show") == 0) {
        argc -= 1;
        std::memmove(argv + 1, argv + 2, sizeof(char*) * size_t(argc));
        return mode;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--idle") == 0) {
        char* end = nullptr;
        mode.idle = true;
        mode.idleSeconds = std::strtod(argv[2], &end);
        if (!end || *end || mode.idleSeconds <= 0) usage(argv[0]);
        argc -= 2;
        std::memmove(argv + 1, argv + 3, sizeof(char*) * size_t(argc));
        return mode;
    }
    usage(argv[0]);
}

void InstallStartupProbe(QApplication& app, const ProbeMode& mode) {
    app.installEventFilter(new FirstShowFilter(mode));
}
