// Start-up to the first frame, beside a bare Qt window started the same
// way: each iteration starts this program three times as a new process,
// showing a bare maximised QWidget, the same window with one line of text,
// and the program's own start-up (the main frame, maximised, with one empty
// drawing window). The time runs from the start of the process to the first
// paint that shows the picture (for the drawing window: the paint after its
// fit); the resident size is taken at that paint. The children load the
// same libraries, read settings from an empty folder of their own and use
// the platform plugin of QT_QPA_PLATFORM (offscreen when unset). Beside the
// time to the first frame, the processor time the child took on all its
// threads and the page faults it met, which depend far less on what else
// the machine runs.
// The window with one line of text is the floor of any window that shows
// text: its first text reads the system's font configuration and the font
// database and opens the faces of the line, Latin and Japanese, which the
// bare window never does (text_ms, and ratio_to_text beside the ratio to
// the bare window).
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/Composition.h"
#include "frame/qelcadApp.h"
#include "platform/messagebox.h"
#include "platform/translation.h"
#include "view/ViewFactory.h"
#include "view/qelcadView.h"
#include "resident_size.h"

extern char** environ;

namespace {

constexpr const char* ChildFlag = "--startup-child=";

// Tells the parent the resident size once the first frame is painted and
// ends the child at once: what comes after is not timed.
void reportFirstFrame()
{
    std::printf("%f\n", residentMB());
    std::fflush(stdout);
    std::_Exit(0);
}

class BareWindow : public QWidget {
public:
    explicit BareWindow(QString line) : m_line(std::move(line)) {}
    bool m_painted = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_line.isEmpty()) {
            QPainter painter(this);
            painter.drawText(10, 20, m_line);
        }
        m_painted = true;
    }

private:
    QString m_line;
};

// The first title of the program's menu bar: Japanese with Latin, in the
// font every widget takes.
const char* const TextLine = "ファイル(F)";

// Notices the paint of a drawing window that follows its fit (the fit
// stores the window's centre).
class FirstFitPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto* view = qobject_cast<CqelcadView*>(watched);
                view && view->SavedCentre != QPoint(0, 0))
                m_painted = true;
        return false;
    }
    bool m_painted = false;
};

int runBare(int argc, char** argv, bool withText)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    platform::loadQtTranslation();
    BareWindow window(withText ? QString::fromUtf8(TextLine) : QString());
    window.showMaximized();
    while (!window.m_painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    reportFirstFrame();
    return 0;
}

// The program's own start-up, as its main runs it.
int runProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    platform::loadQtTranslation();
    platform::setMessageResponder(
        [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
    FirstFitPaint watch;
    app.installEventFilter(&watch);
    InstallQelcadView(AllViewTools());
    InstallShellCommands();
    CqelcadApp qelcad;
    if (!qelcad.InitInstance({}))
        return 1;
    while (!watch.m_painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    reportFirstFrame();
    return 0;
}

struct ChildRun {
    double ms = 0.0;
    double residentMB = 0.0;
    double cpuMs = 0.0;
    double faults = 0.0;
};

// Starts this program as the given child and waits for its first frame.
ChildRun startChild(const std::string& kind, const std::string& settingsFolder)
{
    int out[2];
    if (::pipe(out) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0 &&
            std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*e);
    env.push_back("XDG_CONFIG_HOME=" + settingsFolder);
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    env.push_back(std::string("QT_QPA_PLATFORM=") + (platformName ? platformName : "offscreen"));
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string flag = ChildFlag + kind;
    char* argv[] = {self.data(), flag.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data()) != 0)
        std::abort();
    ::close(out[1]);
    std::string text;
    char buffer[64];
    ssize_t n = 0;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.find('\n') != std::string::npos)
            break;
    }
    const auto end = std::chrono::steady_clock::now();
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    posix_spawn_file_actions_destroy(&actions);
    ChildRun run;
    run.ms = std::chrono::duration<double, std::milli>(end - start).count();
    run.residentMB = std::atof(text.c_str());
    const auto msOf = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    run.cpuMs = msOf(usage.ru_utime) + msOf(usage.ru_stime);
    run.faults = static_cast<double>(usage.ru_minflt + usage.ru_majflt);
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_StartUpToFirstFrame(benchmark::State& state)
{
    char folderTemplate[] = "/tmp/bench_startup_XXXXXX";
    const std::string folder = ::mkdtemp(folderTemplate);
    std::vector<double> bareMs, ourMs, bareMB, ourMB, ratio;
    std::vector<double> bareCpu, ourCpu, cpuRatio, bareFaults, ourFaults;
    std::vector<double> textMs, textCpu, textRatio;
    for (auto _ : state) {
        const ChildRun bare = startChild("bare", folder);
        const ChildRun text = startChild("text", folder);
        const ChildRun ours = startChild("qelcad", folder);
        bareMs.push_back(bare.ms);
        ourMs.push_back(ours.ms);
        bareMB.push_back(bare.residentMB);
        ourMB.push_back(ours.residentMB);
        ratio.push_back(ours.ms / bare.ms);
        bareCpu.push_back(bare.cpuMs);
        ourCpu.push_back(ours.cpuMs);
        cpuRatio.push_back(ours.cpuMs / bare.cpuMs);
        bareFaults.push_back(bare.faults);
        ourFaults.push_back(ours.faults);
        textMs.push_back(text.ms);
        textCpu.push_back(text.cpuMs);
        textRatio.push_back(ours.ms / text.ms);
        state.SetIterationTime(ours.ms / 1000.0);
    }
    std::vector<double> above;
    for (std::size_t i = 0; i < ourMB.size(); ++i)
        above.push_back(ourMB[i] - bareMB[i]);
    state.counters["ms"] = median(ourMs);
    state.counters["bare_ms"] = median(bareMs);
    state.counters["ratio"] = median(ratio);
    state.counters["MB"] = median(ourMB);
    state.counters["bare_MB"] = median(bareMB);
    state.counters["above_bare_MB"] = median(above);
    state.counters["cpu_ms"] = median(ourCpu);
    state.counters["bare_cpu_ms"] = median(bareCpu);
    state.counters["cpu_ratio"] = median(cpuRatio);
    state.counters["faults"] = median(ourFaults);
    state.counters["bare_faults"] = median(bareFaults);
    state.counters["text_ms"] = median(textMs);
    state.counters["text_cpu_ms"] = median(textCpu);
    state.counters["ratio_to_text"] = median(textRatio);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strncmp(argv[1], ChildFlag, std::strlen(ChildFlag)) == 0) {
        const std::string kind = argv[1] + std::strlen(ChildFlag);
        int childArgc = 1;
        if (kind == "qelcad")
            return runProgram(childArgc, argv);
        return runBare(childArgc, argv, kind == "text");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
