// What both benchmark programs measure about themselves, measured the same way
// in each: process CPU time (every thread, llvmpipe's rasteriser threads
// included), page faults, resident memory, wall clocks, and the one result
// line the driver script reads.
#pragma once

#include "logic/DemoModel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// Under valgrind --tool=callgrind --instr-atstart=no the measured frames, and
// only they, are counted; elsewhere these do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_COUNT_START() CALLGRIND_START_INSTRUMENTATION
#define BENCH_COUNT_STOP() CALLGRIND_STOP_INSTRUMENTATION
#else
#define BENCH_COUNT_START() ((void)0)
#define BENCH_COUNT_STOP() ((void)0)
#endif

namespace bench {

inline double secondsOf(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall clock in seconds since the epoch: the driver passes its own reading of
// it, taken just before it starts the process, as the process start.
inline double wallNow()
{
    return secondsOf(CLOCK_REALTIME);
}
inline double monoNow()
{
    return secondsOf(CLOCK_MONOTONIC);
}
inline double cpuNow()
{
    return secondsOf(CLOCK_PROCESS_CPUTIME_ID);
}

inline double toSeconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), 0 when missing.
inline long statusKb(const char* field)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long value = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            value = std::strtol(line + n + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return value;
}

// The process start: the driver's clock reading when given (microseconds
// apart from the exec), else the kernel's start time, which counts in ticks
// of 10 ms.
inline double processStartWall(double fromDriver)
{
    if (fromDriver > 0.0)
        return fromDriver;
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f)
        return wallNow();
    char buf[1024];
    const size_t got = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[got] = '\0';
    // Field 22, counted after the command name, which may hold blanks.
    const char* p = std::strrchr(buf, ')');
    unsigned long long startTicks = 0;
    for (int field = 2; p && *p && field < 22; ++p)
        if (*p == ' ')
            ++field;
    if (p)
        startTicks = std::strtoull(p, nullptr, 10);
    const double sinceBoot =
        static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return wallNow() - (secondsOf(CLOCK_BOOTTIME) - sinceBoot);
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The steady part of a run: CPU time, wall time, faults and frames between two
// snapshots.
struct Snapshot {
    double cpu = 0, wall = 0;
    double user = 0, system = 0; // the same CPU time, split by the kernel
    long faults = 0;
    long frames = 0;
};

inline Snapshot snap(long frames)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {cpuNow(), monoNow(), toSeconds(u.ru_utime), toSeconds(u.ru_stime), u.ru_minflt, frames};
}

// The measured stretch of a run: a number of frames after the warm-up, or a
// time; the first makes runs under callgrind, where time crawls, cover the
// same frames (the same angles) in both programs.
class Stretch {
public:
    Stretch(int warmupFrames, int frames, double seconds)
        : m_warmupFrames(warmupFrames), m_frames(frames), m_seconds(seconds)
    { }

    // Call after every frame; true once the stretch is over.
    bool afterFrame(long frames)
    {
        if (!m_measuring) {
            if (frames >= m_warmupFrames) {
                from = snap(frames);
                m_measuring = true;
                BENCH_COUNT_START();
            }
            return false;
        }
        const bool over =
            m_frames > 0 ? frames - from.frames >= m_frames : monoNow() - from.wall >= m_seconds;
        if (over) {
            BENCH_COUNT_STOP();
            to = snap(frames);
        }
        return over;
    }

    Snapshot from, to;

private:
    int m_warmupFrames, m_frames;
    double m_seconds;
    bool m_measuring = false;
};

struct Options {
    std::string example = "10.1"; // 10.1, 10.2, 10.3 or none
    int width = 1280, height = 1005; // the bare program's window
    int warmupFrames = 20; // frames before the measuring starts
    int frames = 0; // frames to measure; 0: measure `seconds`
    double seconds = 20.0; // measuring time
    int picks = 100; // timed selection passes after the frames
    double t0 = 0.0; // the driver's wall clock at the start, 0 if none
    bool probe = false; // report after the first frame and stop
    // At rest: the example chosen, no rotation. The measured stretch is then
    // `seconds` of wall time after `warmupFrames` tenths of a second, whether
    // frames come or not.
    bool rest = false;
    // The explanation panel shown, as F1 shows it (the program only).
    bool explain = false;
};

inline Options parseOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--probe") {
            o.probe = true;
            continue;
        }
        if (a == "--rest") {
            o.rest = true;
            continue;
        }
        if (a == "--explain") {
            o.explain = true;
            continue;
        }
        if (!next) {
            std::fprintf(stderr, "%s: %s needs a value\n", argv[0], a.c_str());
            std::exit(2);
        }
        ++i;
        if (a == "--example")
            o.example = next;
        else if (a == "--size")
            std::sscanf(next, "%dx%d", &o.width, &o.height);
        else if (a == "--warmup-frames")
            o.warmupFrames = std::atoi(next);
        else if (a == "--frames")
            o.frames = std::atoi(next);
        else if (a == "--seconds")
            o.seconds = std::atof(next);
        else if (a == "--picks")
            o.picks = std::atoi(next);
        else if (a == "--t0")
            o.t0 = std::atof(next);
        else {
            std::fprintf(
                stderr,
                "usage: %s [--example 10.1|10.2|10.3|none] [--size WxH] [--warmup-frames n] "
                "[--seconds s | --frames n] [--picks n] [--t0 epoch-seconds] [--probe] [--rest] "
                "[--explain]\n",
                argv[0]);
            std::exit(2);
        }
    }
    return o;
}

// Times `picks` selection passes, each after a frame as in use, behind ten
// more that warm up (llvmpipe compiles its shaders lazily). Milliseconds.
inline std::vector<double> timePicks(int picks, const std::function<void()>& frame,
                                     const std::function<void()>& pick)
{
    std::vector<double> ms;
    for (int i = 0; i < picks + 10; ++i) {
        frame();
        const double begin = monoNow();
        pick();
        const double took = (monoNow() - begin) * 1000.0;
        if (i >= 10)
            ms.push_back(took);
    }
    return ms;
}

// The lesson of an example's number.
inline Example exampleCase(const std::string& example)
{
    if (example == "10.1")
        return Example::Picking;
    if (example == "10.2")
        return Example::NurbsCurves;
    if (example == "10.3")
        return Example::Feedback;
    return Example::None;
}

struct Result {
    const char* program = "";
    std::string example;
    int viewWidth = 0, viewHeight = 0;
    unsigned long fbconfig = 0;
    double startupMs = 0;
    Snapshot from, to;
    long rssKb = 0, hwmKb = 0;
    std::vector<double> picksMs;
};

// One line, `key=value` pairs, for the driver.
inline void printResult(const Result& r)
{
    const long frames = r.to.frames - r.from.frames;
    const double perFrame = frames > 0 ? 1000.0 * (r.to.cpu - r.from.cpu) / frames : 0.0;
    const double fps = r.to.wall > r.from.wall ? frames / (r.to.wall - r.from.wall) : 0.0;
    const double faults = frames > 0 ? double(r.to.faults - r.from.faults) / frames : 0.0;
    // CPU per second of wall time, the figure for a program at rest.
    const double perSecond = r.to.wall > r.from.wall
        ? 1000.0 * (r.to.cpu - r.from.cpu) / (r.to.wall - r.from.wall)
        : 0.0;
    const double userPerFrame = frames > 0 ? 1000.0 * (r.to.user - r.from.user) / frames : 0.0;
    const double systemPerFrame =
        frames > 0 ? 1000.0 * (r.to.system - r.from.system) / frames : 0.0;
    double pickMin = 0, pickMax = 0;
    if (!r.picksMs.empty()) {
        pickMin = *std::min_element(r.picksMs.begin(), r.picksMs.end());
        pickMax = *std::max_element(r.picksMs.begin(), r.picksMs.end());
    }
    std::printf(
        "RESULT program=%s example=%s view=%dx%d fbconfig=0x%lx frames=%ld fps=%.2f "
        "cpu_ms_per_frame=%.3f cpu_ms_per_s=%.3f user_ms_per_frame=%.3f sys_ms_per_frame=%.3f "
        "faults_per_frame=%.1f startup_ms=%.1f rss_kb=%ld "
        "hwm_kb=%ld picks=%zu pick_median_ms=%.3f pick_min_ms=%.3f pick_max_ms=%.3f\n",
        r.program, r.example.c_str(), r.viewWidth, r.viewHeight, r.fbconfig, frames, fps, perFrame,
        perSecond, userPerFrame, systemPerFrame, faults, r.startupMs, r.rssKb, r.hwmKb,
        r.picksMs.size(), median(r.picksMs), pickMin, pickMax);
    std::fflush(stdout);
}

} // namespace bench
