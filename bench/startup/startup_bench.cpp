// startup_bench: how long each program takes from process start to its first painted window, and how
// much memory it holds by then, next to the yardstick (yardstick.cpp: a bare Qt window with a menu bar
// and a one-line label, built the same way); then what each costs in CPU while it sits idle.
//
//   startup_bench [--runs N] [--max-runs N] [--warmup N] [--display :N] [--idle SECONDS]
//                 [--probe NAME=PATH]... [--verbose]
//
// --probe adds a binary of one's own to the rounds (a program built another way, to see what a change
// would gain); it is measured and compared with the yardstick as the programs are.
//
// Every run is a fresh process (fork + exec of a probe binary, see StartupProbe.h) in one temporary
// folder holding the 38 frame files and the sample question bank, which quiz opens. It runs on the
// offscreen platform and, with --display, also on a real X server: the benchmark starts Xvfb on that
// display with openbox as the window manager, and stops both at the end.
//
// Measured per run: wall time from just before fork() to the moment the probe has painted its first
// top-level window (CLOCK_MONOTONIC on both sides), the child's CPU time (user + system) and its peak
// memory (ru_maxrss), both from wait4 once the probe has ended itself right after the paint.
//
// Made to hold on a shared, loaded machine: after the warm-up rounds (unmeasured: they bring the binaries,
// libraries and font caches into memory) every round runs each probe once on each platform, in an order
// shuffled anew each round, so that a burst of load falls on every probe alike. A program's ratio to the
// yardstick is taken within each round (its run against the yardstick's run of the same round on the
// same platform), and the report gives the median of those ratios with a 95% confidence interval of the
// median (from the order statistics, so no assumption about the distribution), next to the median
// times, their quartiles and the medians of CPU time and memory. A goal is "met" when the interval lies
// at or under 1.2, "NOT met" when it lies above, "unclear" when it holds 1.2. After --runs rounds (40)
// the benchmark goes on, ten rounds at a time, while any goal is unclear, up to --max-runs (200): the
// busier the machine, the more rounds it takes. (Looking again after every ten rounds makes the
// intervals a little too narrow; the verdicts are meant for a ratio well away from 1.2.) Load still
// adds roughly the same time to every run, which draws the ratios towards 1: the load average is
// printed with the results, and the ratios of a busy machine flatter the programs. The CPU time of the
// child ("CPU x") is less swayed by load than its wall time.
//
// The idle figure (--idle SECONDS, 0 to skip) is CPU time (all threads) over wall time for the given
// seconds, measured from one second after the first window is shown, in percent of one core.
#include "StartupProbe.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kGoal = 1.2;
constexpr int kFrames = 38;
constexpr double kServerTimeoutSeconds = 30;

struct Platform {
    const char* name;
    const char* qpa;     // QT_QPA_PLATFORM for the probes
    std::string display; // DISPLAY for the probes; empty: none
};

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
    double rssMb = 0;
};

// What one program gave on one platform.
struct Series {
    std::vector<Sample> samples;
    std::vector<double> timeRatios; // against the yardstick's run of the same round
    std::vector<double> memoryRatios;
    std::vector<double> cpuRatios;
    double idleCpuPercent = -1;
};

struct Program {
    std::string name;
    std::string probe;
    std::vector<Series> series; // one per platform
};

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// --- statistics ---------------------------------------------------------------------------------

// The q-quantile of v (0 <= q <= 1), interpolated between the two nearest ranks.
double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double pos = q * double(v.size() - 1);
    const size_t below = size_t(std::floor(pos));
    const size_t above = std::min(below + 1, v.size() - 1);
    return v[below] + (pos - double(below)) * (v[above] - v[below]);
}

double median(const std::vector<double>& v) {
    return quantile(v, 0.5);
}

// An approximate 95% confidence interval of the median: the sample values at the ranks n/2 -+
// 1.96 sqrt(n)/2 (the normal approximation of the binomial distribution of the ranks).
std::pair<double, double> medianInterval(std::vector<double> v) {
    if (v.empty()) return {0, 0};
    std::sort(v.begin(), v.end());
    const double n = double(v.size());
    const double half = 0.98 * std::sqrt(n);
    const long lo = std::lround(n / 2 - half) - 1; // 1-based ranks to indices
    const long hi = std::lround(n / 2 + 1 + half) - 1;
    return {v[size_t(std::clamp(lo, 0L, long(v.size()) - 1))],
            v[size_t(std::clamp(hi, 0L, long(v.size()) - 1))]};
}

const char* verdict(const std::vector<double>& ratios) {
    const auto interval = medianInterval(ratios);
    if (interval.second <= kGoal) return "met";
    if (interval.first > kGoal) return "NOT met";
    return "unclear";
}

template <class F> std::vector<double> column(const std::vector<Sample>& samples, F field) {
    std::vector<double> out;
    for (const Sample& s : samples)
        out.push_back(field(s));
    return out;
}

// --- processes ----------------------------------------------------------------------------------

// The child ends with the benchmark, however the benchmark ends.
void dieWithParent() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts a server process (Xvfb, openbox) with these variables set and the descriptors kept open; its
// output goes to /dev/null unless verbose.
pid_t spawn(const std::vector<std::string>& args, bool verbose, const Environment& env,
            const std::vector<int>& keepFds = {}) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    dieWithParent();
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        if (!verbose) dup2(devNull, STDERR_FILENO);
    }
    for (int fd : keepFds)
        fcntl(fd, F_SETFD, 0);
    for (const auto& [name, value] : env)
        setenv(name.c_str(), value.c_str(), 1);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Runs a command and returns what it printed (empty when it failed).
std::string capture(const std::string& command) {
    std::string out;
    if (FILE* f = popen(command.c_str(), "r")) {
        char buf[256];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, n);
        pclose(f);
    }
    return out;
}

// Xvfb and openbox on a display of the benchmark's own; stopped when this goes.
class XServer {
public:
    // Starts both and waits until the window manager manages the screen; false (with a message) when
    // the display is taken or either does not come up.
    bool start(const std::string& display, const fs::path& home, bool verbose) {
        if (display.size() < 2 || display[0] != ':' ||
            display.find_first_not_of("0123456789", 1) != std::string::npos) {
            std::fprintf(stderr, "startup_bench: --display wants :N, not %s\n", display.c_str());
            return false;
        }
        if (fs::exists("/tmp/.X11-unix/X" + display.substr(1))) {
            std::fprintf(stderr, "startup_bench: display %s is taken\n", display.c_str());
            return false;
        }
        // Xvfb writes the display's number to the pipe once it accepts clients.
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) return false;
        xvfb_ = spawn({"Xvfb", display, "-displayfd", std::to_string(ready[1]), "-screen", "0", "1024x768x24",
                       "-dpi", "96", "-nolisten", "tcp"},
                      verbose, {}, {ready[1]});
        close(ready[1]);
        char number[16];
        const ssize_t n = read(ready[0], number, sizeof number);
        close(ready[0]);
        if (xvfb_ < 0 || n <= 0) {
            std::fprintf(stderr, "startup_bench: Xvfb did not start on %s\n", display.c_str());
            return false;
        }
        // openbox with its default configuration: no user's rc.xml under the scratch home.
        fs::create_directories(home);
        openbox_ = spawn({"openbox", "--sm-disable"}, verbose,
                         {{"DISPLAY", display}, {"HOME", home}, {"XDG_CONFIG_HOME", home / ".config"}});
        const std::string check = "xprop -display " + display + " -root _NET_SUPPORTING_WM_CHECK 2>/dev/null";
        const long long deadline = monotonicNs() + (long long)(kServerTimeoutSeconds * 1e9);
        while (capture(check).find("window id") == std::string::npos) {
            if (monotonicNs() > deadline) {
                std::fprintf(stderr, "startup_bench: openbox did not manage %s\n", display.c_str());
                return false;
            }
            const timespec pause{0, 20 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        return true;
    }

    ~XServer() {
        for (pid_t pid : {openbox_, xvfb_}) {
            if (pid <= 0) continue;
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

private:
    pid_t xvfb_ = -1;
    pid_t openbox_ = -1;
};

// Starts the probe in dir with STARTUP_PROBE=mode on the platform, collects what it prints; returns
// false when it failed.
bool runProbe(const char* probe, const Platform& platform, const std::string& mode, const fs::path& dir,
              bool verbose, long long* startNs, std::string* output, rusage* usage) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    char* argv[] = {const_cast<char*>(probe), nullptr};

    *startNs = monotonicNs();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dieWithParent();
        if (chdir(dir.c_str()) != 0) _exit(126);
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (!verbose) {
            const int devNull = open("/dev/null", O_WRONLY);
            if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        }
        setenv(STARTUP_PROBE_VARIABLE, mode.c_str(), 1);
        setenv("QT_QPA_PLATFORM", platform.qpa, 1);
        if (platform.display.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", platform.display.c_str(), 1);
        execv(probe, argv);
        _exit(127);
    }
    close(pipeFds[1]);
    output->clear();
    char buf[256];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        output->append(buf, size_t(n));
    }
    close(pipeFds[0]);
    int status = 0;
    if (wait4(pid, &status, 0, usage) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double ms(const timeval& tv) {
    return double(tv.tv_sec) * 1e3 + double(tv.tv_usec) / 1e3;
}

bool measureStartup(const char* probe, const Platform& platform, const fs::path& dir, bool verbose,
                    Sample* sample) {
    long long start = 0;
    std::string out;
    rusage ru{};
    if (!runProbe(probe, platform, "first-show", dir, verbose, &start, &out, &ru)) return false;
    long long shown = 0;
    if (std::sscanf(out.c_str(), "shown %lld", &shown) != 1) return false;
    sample->wallMs = double(shown - start) / 1e6;
    sample->cpuMs = ms(ru.ru_utime) + ms(ru.ru_stime);
    sample->rssMb = double(ru.ru_maxrss) / 1024.0;
    return true;
}

bool measureIdle(const char* probe, const Platform& platform, const fs::path& dir, double seconds,
                 bool verbose, double* percent) {
    long long start = 0;
    std::string out;
    rusage ru{};
    if (!runProbe(probe, platform, "idle:" + std::to_string(seconds), dir, verbose, &start, &out, &ru))
        return false;
    long long cpu = 0, wall = 0;
    if (std::sscanf(out.c_str(), "idle %lld %lld", &cpu, &wall) != 2 || wall <= 0) return false;
    *percent = 100.0 * double(cpu) / double(wall);
    return true;
}

// Copies the frames and the bank into dir; false (with a message) when one is missing.
bool prepareFolder(const fs::path& dir) {
    std::vector<fs::path> files = {BENCH_BANK};
    for (int n = 1; n <= kFrames; ++n)
        files.push_back(fs::path(BENCH_FRAMES_DIR) / ("a" + std::to_string(n) + ".bmp"));
    for (const fs::path& f : files) {
        std::error_code ec;
        fs::copy_file(f, dir / f.filename(), ec);
        if (ec) {
            std::fprintf(stderr, "startup_bench: cannot copy %s: %s\n", f.c_str(), ec.message().c_str());
            return false;
        }
    }
    return true;
}

// Whether every goal of every program on every platform is met or not met, none unclear.
bool decided(const std::vector<Program>& programs) {
    for (size_t pr = 1; pr < programs.size(); ++pr)
        for (const Series& s : programs[pr].series)
            if (!std::strcmp(verdict(s.timeRatios), "unclear") ||
                !std::strcmp(verdict(s.memoryRatios), "unclear"))
                return false;
    return true;
}

void report(const std::vector<Program>& programs, size_t platform, const Platform& p, int runs) {
    std::printf("\n== %s: %d rounds\n", p.name, runs);
    std::printf("%-10s %7s %13s %6s %7s  %-26s %-26s %5s %7s\n", "", "wall ms", "wall ms", "CPU ms",
                "peak MB", "time x yardstick", "memory x yardstick", "CPU x", "idle %");
    std::printf("%-10s %7s %13s %6s %7s  %-26s %-26s %5s %7s\n", "program", "median", "quartiles", "median",
                "median", "median [95% CI]", "median [95% CI]", "med.", "of core");
    for (const Program& program : programs) {
        const Series& s = program.series[platform];
        const std::vector<double> wall = column(s.samples, [](const Sample& x) { return x.wallMs; });
        const std::vector<double> cpu = column(s.samples, [](const Sample& x) { return x.cpuMs; });
        char quartiles[32];
        std::snprintf(quartiles, sizeof quartiles, "%.1f-%.1f", quantile(wall, 0.25), quantile(wall, 0.75));
        char idle[16] = "-";
        if (s.idleCpuPercent >= 0) std::snprintf(idle, sizeof idle, "%.2f", s.idleCpuPercent);
        char time[64] = "", memory[64] = "", cpuRatio[16] = "";
        if (&program != &programs.front()) {
            const auto ti = medianInterval(s.timeRatios), mi = medianInterval(s.memoryRatios);
            std::snprintf(time, sizeof time, "%.2f [%.2f-%.2f] %s", median(s.timeRatios), ti.first, ti.second,
                          verdict(s.timeRatios));
            std::snprintf(memory, sizeof memory, "%.2f [%.2f-%.2f] %s", median(s.memoryRatios), mi.first,
                          mi.second, verdict(s.memoryRatios));
            std::snprintf(cpuRatio, sizeof cpuRatio, "%.2f", median(s.cpuRatios));
        }
        std::printf("%-10s %7.1f %13s %6.1f %7.1f  %-26s %-26s %5s %7s\n", program.name.c_str(), median(wall),
                    quartiles, median(cpu),
                    median(column(s.samples, [](const Sample& x) { return x.rssMb; })), time, memory,
                    cpuRatio, idle);
    }
}

void usage() {
    std::fprintf(stderr, "usage: startup_bench [--runs N] [--max-runs N] [--warmup N] [--display :N] "
                         "[--idle SECONDS] [--probe NAME=PATH]... [--verbose]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 40, maxRuns = 200, warmup = 2;
    double idleSeconds = 10;
    std::string display;
    std::vector<Program> extra;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--runs") && hasValue)
            runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--max-runs") && hasValue)
            maxRuns = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--warmup") && hasValue)
            warmup = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--display") && hasValue)
            display = argv[++i];
        else if (!std::strcmp(argv[i], "--idle") && hasValue)
            idleSeconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--probe") && hasValue && std::strchr(argv[i + 1], '=')) {
            const std::string arg = argv[++i];
            extra.push_back({arg.substr(0, arg.find('=')), arg.substr(arg.find('=') + 1), {}});
        } else if (!std::strcmp(argv[i], "--verbose"))
            verbose = true;
        else
            usage();
    }
    if (runs < 1 || warmup < 0 || idleSeconds < 0) usage();
    maxRuns = std::max(maxRuns, runs);

    // The yardstick comes first: every ratio is taken against it.
    std::vector<Program> programs = {{"yardstick", BENCH_PROBE_YARDSTICK, {}},
                                     {"selfassess", BENCH_PROBE_SELFASSESS, {}},
                                     {"aboutbox", BENCH_PROBE_ABOUTBOX, {}},
                                     {"quiz", BENCH_PROBE_QUIZ, {}},
                                     {"register", BENCH_PROBE_REGISTER, {}}};
    programs.insert(programs.end(), extra.begin(), extra.end());
    std::vector<Platform> platforms = {{"offscreen", "offscreen", ""}};
    if (!display.empty()) platforms.push_back({"X server (Xvfb + openbox)", "xcb", display});
    for (Program& p : programs)
        p.series.resize(platforms.size());

    char dirTemplate[] = "/tmp/startup_bench.XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::perror("startup_bench: mkdtemp");
        return 1;
    }
    const fs::path dir(dirTemplate);
    const fs::path work = dir / "work";
    fs::create_directory(work);
    int status = prepareFolder(work) ? 0 : 1;
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    const double loadBefore = load[0];
    {
        XServer server;
        if (status == 0 && !display.empty() && !server.start(display, dir / "home", verbose)) status = 1;

        std::mt19937 shuffle(20240601);
        std::vector<std::pair<size_t, size_t>> order; // (platform, program)
        for (size_t pl = 0; pl < platforms.size(); ++pl)
            for (size_t pr = 0; pr < programs.size(); ++pr)
                order.emplace_back(pl, pr);
        std::vector<std::vector<Sample>> round(platforms.size(), std::vector<Sample>(programs.size()));
        int measured = 0;
        for (int r = 0; status == 0; ++r) {
            if (measured >= runs &&
                (measured == maxRuns || ((measured - runs) % 10 == 0 && decided(programs))))
                break;
            std::shuffle(order.begin(), order.end(), shuffle);
            for (const auto& [pl, pr] : order) {
                if (!measureStartup(programs[pr].probe.c_str(), platforms[pl], work, verbose,
                                    &round[pl][pr])) {
                    std::fprintf(stderr, "startup_bench: %s did not show its window on %s (try --verbose)\n",
                                 programs[pr].name.c_str(), platforms[pl].name);
                    status = 1;
                    break;
                }
            }
            if (status != 0 || r < warmup) continue;
            ++measured;
            for (size_t pl = 0; pl < platforms.size(); ++pl) {
                const Sample& yard = round[pl][0];
                for (size_t pr = 0; pr < programs.size(); ++pr) {
                    Series& s = programs[pr].series[pl];
                    s.samples.push_back(round[pl][pr]);
                    s.timeRatios.push_back(round[pl][pr].wallMs / yard.wallMs);
                    s.memoryRatios.push_back(round[pl][pr].rssMb / yard.rssMb);
                    s.cpuRatios.push_back(round[pl][pr].cpuMs / yard.cpuMs);
                }
            }
        }
        for (const auto& [pl, pr] : order) {
            if (status != 0 || idleSeconds <= 0) break;
            if (!measureIdle(programs[pr].probe.c_str(), platforms[pl], work, idleSeconds, verbose,
                             &programs[pr].series[pl].idleCpuPercent)) {
                std::fprintf(stderr, "startup_bench: %s did not run idle on %s (try --verbose)\n",
                             programs[pr].name.c_str(), platforms[pl].name);
                status = 1;
            }
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (status != 0) return status;

    getloadavg(load, 3);
    const int rounds = int(programs.front().series.front().samples.size());
    std::printf(
        "start-up to the first painted window; %d warm-up rounds, then %d rounds of every probe on every\n"
        "platform in shuffled order; ratios taken within each round; load average %.1f before, %.1f after\n",
        warmup, rounds, loadBefore, load[0]);
    for (size_t pl = 0; pl < platforms.size(); ++pl)
        report(programs, pl, platforms[pl], rounds);
    std::printf(
        "\ngoal: time and memory at most %.1fx the yardstick (met: the whole interval at or under it), "
        "idle CPU under 1%% of a core\n",
        kGoal);
    return 0;
}
