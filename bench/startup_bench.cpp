// Start-up: from the program's launch to the first frame of the start menu, headless and in
// the window, and the process's peak resident memory. Each iteration starts the real program
// (`flightline --script` of "frames 1" and "state", on a data directory of its own) and times
// it until the state line of that first frame arrives on its standard output.
//   Headless: goal under 100 ms.   Window (run under xvfb-run): goal under 300 ms.
//   peak_rss_mb: goal under 60 MB.
// The floors, for comparison: LaunchFloor is the program printing its usage (loading and
// linking, no scene); EmptyWindowFloor the engine's window, GL context and audio device with an
// empty scene, one frame (most of the window's memory is the GL driver's, and there).
// The window needs a display; without one the window benchmarks report an error and skip.
// FLIGHTLINE_BENCH_PROGRAM=PATH times another build of the program (an older one, beside this
// one, with its own data beside it) instead of this build's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Launch {
  double firstFrameSeconds = 0;
  double peakRssMb = 0;
  std::string error;
};

const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / "flightline-startup-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    std::ofstream(std::filesystem::path(tmpl) / "first_frame.txt") << "frames 1\nstate\n";
    return std::filesystem::path(tmpl);
  }();
  return dir;
}

enum class Program { Headless, Window, Usage, EmptyWindow };

Launch Start(Program program) {
  Launch launch;
  std::string script = (ScratchDir() / "first_frame.txt").string();
  std::string data = (ScratchDir() / "data").string();
  const char* other = std::getenv("FLIGHTLINE_BENCH_PROGRAM");
  const std::string binary = other && *other ? other : FLIGHTLINE_BINARY;
  std::vector<std::string> args = {binary, "--script", script, "--data-dir", data};
  if (program == Program::Headless) args.insert(args.begin() + 1, "--headless");
  if (program == Program::Usage) args = {binary, "--help"};
  if (program == Program::EmptyWindow) args = {EMPTY_WINDOW_BINARY};
  const bool headless = program == Program::Headless || program == Program::Usage;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) {
    launch.error = "no pipe";
    return launch;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  auto begin = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    launch.error = "cannot start " + args[0];
    return launch;
  }
  // The state line comes once the first frame has run.
  std::string line;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  launch.firstFrameSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  launch.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  const char* expected = program == Program::Usage         ? "usage"
                         : program == Program::EmptyWindow ? "\"empty\":true"
                                                           : "\"menu\":\"startMenu\"";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || line.find(expected) == std::string::npos) {
    launch.error = headless ? std::string("the program did not print ") + expected
                            : std::string("no window (run under xvfb-run), or no ") + expected;
  }
  return launch;
}

void Startup(benchmark::State& state, Program program) {
  double peak = 0, slowest = 0;
  for (auto _ : state) {
    Launch launch = Start(program);
    if (!launch.error.empty()) {
      state.SkipWithError(launch.error.c_str());
      return;
    }
    state.SetIterationTime(launch.firstFrameSeconds);
    peak = std::max(peak, launch.peakRssMb);
    slowest = std::max(slowest, launch.firstFrameSeconds);
  }
  state.counters["peak_rss_mb"] = peak;
  state.counters["slowest_ms"] = slowest * 1000.0;
}

void StartupHeadless(benchmark::State& state) { Startup(state, Program::Headless); }
void StartupWindow(benchmark::State& state) { Startup(state, Program::Window); }
void LaunchFloor(benchmark::State& state) { Startup(state, Program::Usage); }
void EmptyWindowFloor(benchmark::State& state) { Startup(state, Program::EmptyWindow); }

BENCHMARK(StartupHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(StartupWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(LaunchFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(EmptyWindowFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(ScratchDir());
  return 0;
}
