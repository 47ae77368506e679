// startup_bench: how long selfassess and aboutbox take from process start to their first shown window,
// and how much memory they hold by then, next to a bare Qt window; then what their animation costs in
// CPU while they sit idle.
//
//   startup_bench [--runs N] [--idle SECONDS] [--verbose]
//
// Every run is a fresh process (fork + exec of a probe binary: the program's units with its own main()
// steps, see StartupProbe.h), started under QT_QPA_PLATFORM=offscreen in a temporary folder holding the
// 38 frame files. Start-up time is from just before fork() to the moment the probe has painted its first
// top-level window, both on CLOCK_MONOTONIC; peak memory is the child's ru_maxrss at that moment (wait4).
// The programs are run in turn, one run each per round, after one unmeasured warm-up round, and the
// medians are compared. The idle figure is CPU time (all threads) over wall time for the given seconds,
// measured from one second after the first window is shown, in percent of one core.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Program {
    const char* name;
    const char* probe;
    std::vector<double> ms;
    std::vector<double> rssMb;
    double idleCpuPercent = -1;
};

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Starts the probe in dir with args, collects what it prints; returns false when it failed.
bool runProbe(const Program& p, const std::vector<std::string>& args, const fs::path& dir, bool verbose,
              long long* startNs, std::string* output, rusage* usage) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(p.probe));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    *startNs = monotonicNs();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (!verbose) {
            const int devNull = open("/dev/null", O_WRONLY);
            if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        }
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execv(p.probe, argv.data());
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

bool measureStartup(Program& p, const fs::path& dir, bool verbose, bool keep) {
    long long start = 0;
    std::string out;
    rusage ru{};
    if (!runProbe(p, {"--first-show"}, dir, verbose, &start, &out, &ru)) return false;
    long long shown = 0;
    if (std::sscanf(out.c_str(), "shown %lld", &shown) != 1) return false;
    if (keep) {
        p.ms.push_back(double(shown - start) / 1e6);
        p.rssMb.push_back(double(ru.ru_maxrss) / 1024.0);
    }
    return true;
}

bool measureIdle(Program& p, const fs::path& dir, double seconds, bool verbose) {
    long long start = 0;
    std::string out;
    rusage ru{};
    const std::string s = std::to_string(seconds);
    if (!runProbe(p, {"--idle", s}, dir, verbose, &start, &out, &ru)) return false;
    long long cpu = 0, wall = 0;
    if (std::sscanf(out.c_str(), "idle %lld %lld", &cpu, &wall) != 2 || wall <= 0) return false;
    p.idleCpuPercent = 100.0 * double(cpu) / double(wall);
    return true;
}

void usage() {
    std::fprintf(stderr, "usage: startup_bench [--runs N] [--idle SECONDS] [--verbose]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 40;
    double idleSeconds = 10;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--idle") && i + 1 < argc)
            idleSeconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--verbose"))
            verbose = true;
        else
            usage();
    }
    if (runs < 1) usage();

    // The bare window comes first: every ratio is taken against it. The one with a line of text is
    // shown for reference only, to tell the cost of the font machinery from the cost of our code.
    std::vector<Program> programs = {{"barewindow", BENCH_PROBE_BARE, {}, {}},
                                     {"bare+text", BENCH_PROBE_BARE_TEXT, {}, {}},
                                     {"aboutbox", BENCH_PROBE_ABOUTBOX, {}, {}}};
#ifdef BENCH_PROBE_SELFASSESS
    programs.push_back({"selfassess", BENCH_PROBE_SELFASSESS, {}, {}});
#endif

    char dirTemplate[] = "/tmp/startup_bench.XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::perror("startup_bench: mkdtemp");
        return 1;
    }
    const fs::path dir(dirTemplate);
    std::error_code ec;
    for (int n = 1; n <= 38; ++n) {
        const std::string name = "a" + std::to_string(n) + ".bmp";
        fs::copy_file(fs::path(BENCH_FRAMES_DIR) / name, dir / name, ec);
        if (ec) {
            std::fprintf(stderr, "startup_bench: cannot copy %s from %s: %s\n", name.c_str(),
                         BENCH_FRAMES_DIR, ec.message().c_str());
            fs::remove_all(dir, ec);
            return 1;
        }
    }

    int status = 0;
    for (int round = 0; round <= runs && status == 0; ++round) {
        for (Program& p : programs) {
            if (!measureStartup(p, dir, verbose, round > 0)) {
                std::fprintf(stderr, "startup_bench: %s did not show its window (try --verbose)\n", p.name);
                status = 1;
                break;
            }
        }
    }
    if (status == 0 && idleSeconds > 0) {
        for (Program& p : programs) {
            if (!measureIdle(p, dir, idleSeconds, verbose)) {
                std::fprintf(stderr, "startup_bench: %s did not run idle (try --verbose)\n", p.name);
                status = 1;
            }
        }
    }
    fs::remove_all(dir, ec);
    if (status != 0) return status;

    const double bareMs = median(programs[0].ms), bareMb = median(programs[0].rssMb);
    const double textMs = median(programs[1].ms), textMb = median(programs[1].rssMb);
    std::printf("start-up to first shown window, %d runs each (median; offscreen platform)\n", runs);
    std::printf("x bare: against the bare window; x text: against the bare window with one line of text\n\n");
    std::printf("%-11s %8s %8s %8s %7s %7s %7s %7s %10s\n", "program", "time ms", "min ms", "peak MB", "time",
                "memory", "time", "memory", "idle CPU");
    std::printf("%-11s %8s %8s %8s %7s %7s %7s %7s %10s\n", "", "", "", "", "x bare", "x bare", "x text",
                "x text", "% of core");
    bool goalsMet = true, textGoalsMet = true;
    for (const Program& p : programs) {
        const double ms = median(p.ms), mb = median(p.rssMb);
        char idle[32] = "-";
        if (p.idleCpuPercent >= 0) std::snprintf(idle, sizeof idle, "%.2f", p.idleCpuPercent);
        std::printf("%-11s %8.1f %8.1f %8.1f %7.2f %7.2f %7.2f %7.2f %10s\n", p.name, ms,
                    *std::min_element(p.ms.begin(), p.ms.end()), mb, ms / bareMs, mb / bareMb, ms / textMs,
                    mb / textMb, idle);
        if (&p != &programs[0] && &p != &programs[1]) {
            const bool idleMet = p.idleCpuPercent < 0 || p.idleCpuPercent < 1.0;
            goalsMet = goalsMet && ms / bareMs <= 1.2 && mb / bareMb <= 1.2 && idleMet;
            textGoalsMet = textGoalsMet && ms / textMs <= 1.2 && mb / textMb <= 1.2 && idleMet;
        }
    }
    std::printf("\ngoals (time and memory at most 1.2x the yardstick, idle CPU under 1%% of a core)\n");
    std::printf("  against the bare window:                      %s\n", goalsMet ? "met" : "NOT met");
    std::printf("  against the bare window with one line of text: %s\n", textGoalsMet ? "met" : "NOT met");
    return 0;
}
