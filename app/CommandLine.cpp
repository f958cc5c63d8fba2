#include "app/CommandLine.h"

#include <charconv>

#include "game/levels/CalendarDate.h"

namespace app {

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string Usage() {
  return "usage: flightline [options]\n"
         "  --headless        run without a window, a fixed 1/60 s a frame\n"
         "  --frames N        run N frames, then exit\n"
         "  --seed N          seed of the random source (default 1)\n"
         "  --levels FILE     play the level catalogue FILE instead of the shipped one\n"
         "  --level N         start straight in level N (0 to 87), for development\n"
         "  --data-dir DIR    keep progress and settings in DIR (default\n"
         "                    $XDG_DATA_HOME/flightline or ~/.local/share/flightline)\n"
         "  --sound-demo      the sound testbed: every effect, the music, mutes and volumes\n"
         "  --screenshot FILE render the frames (60 unless --frames), then write the window\n"
         "                    as a PNG to FILE and exit\n"
         "  --script FILE     carry out the script FILE (taps, keys, strokes, frames,\n"
         "                    checks); exit 1 when a check fails, 2 when FILE is invalid\n"
         "  --solve N         search for a stroke that clears level N; prints it as a replay\n"
         "  --solve-all DIR   solve every level in this process, on every core (--jobs N:\n"
         "                    N threads), replay each stroke found and write it to\n"
         "                    DIR/level_NN.txt; exit 1 unless every level is cleared\n"
         "  --date DATE       offer the daily level of DATE (YYYY-MM-DD) instead of today's\n"
         "  --daily DATE      prove the daily level of DATE (YYYY-MM-DD): print its level,\n"
         "                    its code and the stroke that clears it as a replay\n"
         "  --daily-book DATE N  prove the daily levels of N days from DATE; print them as\n"
         "                    lines of assets/daily/book.txt\n"
         "  --prove FILE      prove the level in FILE (its lines, or a share code FL1 ...)\n"
         "                    clearable: print the stroke as a replay; 1 when none is found\n"
         "                    within 20 s, as in the editor\n"
         "  --publish FILE    prove it and keep it among the player's levels in the data\n"
         "                    directory with its proof (a draft, exit 1, when unproven)\n"
         "  --replay FILE     play a replay (an attempt the game recorded, or as --solve\n"
         "                    prints); headless, print the state at its end\n"
         "  --console         read script commands from standard input as they come\n"
         "  --monkey N        with --headless: N frames of random taps, strokes and back\n"
         "                    keys, checking the game's rules; a summary at the end\n"
         "                    (scripts, replays, the console and the monkey keep no progress\n"
         "                    unless --data-dir is given)\n"
         "  --stats           print draw calls, objects and frame time every second\n"
         "  --version         print the name, the version and the licence\n"
         "  --help            show this text\n"
         "controls:\n"
         "  mouse             the finger: press the launcher, draw the path, tap buttons\n"
         "  Escape            back: out of a level, out of a screen\n"
         "  F11               full screen on and off\n"
         "  F3                the frame's costs (draw calls, objects, frame time)\n"
         "  (the game pauses while its window is minimised or not in front)\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An empty value is refused like a missing one: taken as no option, `--script ""` would
    // run the game headless for ever.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        r.error = a + " needs " + what;
        return nullptr;
      }
      if (args[i + 1].empty()) {
        r.error = a + " needs " + what + ", not an empty text";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--frames") {
      const std::string* v = value("a number of frames");
      if (!v) return r;
      if (!ParseNumber(*v, o.frames) || o.frames < 0) {
        r.error = "--frames needs a whole number of frames, not \"" + *v + "\"";
        return r;
      }
    } else if (a == "--seed") {
      const std::string* v = value("a number");
      if (!v) return r;
      if (!ParseNumber(*v, o.seed)) {
        r.error = "--seed needs a whole number, not \"" + *v + "\"";
        return r;
      }
    } else if (a == "--sound-demo") {
      o.soundDemo = true;
    } else if (a == "--levels") {
      const std::string* v = value("a level catalogue file");
      if (!v) return r;
      o.levelsFile = *v;
    } else if (a == "--level") {
      const std::string* v = value("a level from 0 to 87");
      if (!v) return r;
      if (!ParseNumber(*v, o.level) || o.level < 0 || o.level > 87) {
        r.error = "--level needs a level from 0 to 87, not \"" + *v + "\"";
        o.level = -1;
        return r;
      }
    } else if (a == "--solve") {
      const std::string* v = value("a level from 0 to 87");
      if (!v) return r;
      if (!ParseNumber(*v, o.solve) || o.solve < 0 || o.solve > 87) {
        r.error = "--solve needs a level from 0 to 87, not \"" + *v + "\"";
        o.solve = -1;
        return r;
      }
    } else if (a == "--solve-all") {
      const std::string* v = value("a directory for the strokes");
      if (!v) return r;
      o.solveAll = *v;
    } else if (a == "--jobs") {
      const std::string* v = value("a number of threads");
      if (!v) return r;
      if (!ParseNumber(*v, o.jobs) || o.jobs < 1 || o.jobs > 1024) {
        r.error = "--jobs needs a number of threads from 1 to 1024, not \"" + *v + "\"";
        o.jobs = 0;
        return r;
      }
    } else if (a == "--date") {
      const std::string* v = value("a date like 2027-01-31");
      if (!v) return r;
      if (!game::ParseDate(*v)) {
        r.error = "--date needs a date like 2027-01-31, not \"" + *v + "\"";
        return r;
      }
      o.date = *v;
    } else if (a == "--daily" || a == "--daily-book") {
      const std::string* v = value("a date like 2027-01-31");
      if (!v) return r;
      if (!game::ParseDate(*v)) {
        r.error = a + " needs a date like 2027-01-31, not \"" + *v + "\"";
        return r;
      }
      (a == "--daily" ? o.daily : o.dailyBook) = *v;
      if (a == "--daily-book") {
        const std::string* n = value("a number of days");
        if (!n) return r;
        if (!ParseNumber(*n, o.dailyBookDays) || o.dailyBookDays < 1 || o.dailyBookDays > 3660) {
          r.error = "--daily-book needs a number of days from 1 to 3660, not \"" + *n + "\"";
          return r;
        }
      }
    } else if (a == "--prove" || a == "--publish") {
      const std::string* v = value("a level file");
      if (!v) return r;
      (a == "--prove" ? o.prove : o.publish) = *v;
    } else if (a == "--replay") {
      const std::string* v = value("a replay file");
      if (!v) return r;
      o.replay = *v;
    } else if (a == "--data-dir") {
      const std::string* v = value("a directory");
      if (!v) return r;
      o.dataDir = *v;
    } else if (a == "--script") {
      const std::string* v = value("a script file");
      if (!v) return r;
      o.script = *v;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--console") {
      o.console = true;
    } else if (a == "--monkey") {
      const std::string* v = value("a number of frames");
      if (!v) return r;
      if (!ParseNumber(*v, o.monkey) || o.monkey < 1 || o.monkey > 1'000'000'000) {
        r.error = "--monkey needs a number of frames from 1 to 1000000000, not \"" + *v + "\"";
        o.monkey = 0;
        return r;
      }
    } else if (a == "--screenshot") {
      const std::string* v = value("a PNG file to write");
      if (!v) return r;
      o.screenshot = *v;
    } else {
      r.error = "unknown option \"" + a + "\"";
      return r;
    }
  }
  int automation = !o.script.empty() + !o.replay.empty() + o.console + (o.monkey > 0);
  if (automation > 1) {
    r.error = "--script, --replay, --console and --monkey go one at a time";
    return r;
  }
  if (automation == 1) {
    if (!o.screenshot.empty() || o.soundDemo || o.level >= 0 || o.frames >= 0) {
      r.error =
          "--script, --replay, --console and --monkey choose the frames themselves; "
          "they cannot go with --screenshot, --sound-demo, --level or --frames";
      return r;
    }
    if (o.monkey > 0 && !o.headless) {
      r.error = "--monkey runs headless: add --headless";
      return r;
    }
  }
  if (!o.screenshot.empty()) {
    if (o.headless) {
      r.error = "--screenshot needs a window; it cannot go with --headless";
      return r;
    }
    if (o.frames == 0) {
      r.error = "--screenshot needs at least one frame to draw";
      return r;
    }
    if (o.frames < 0) o.frames = 60;
  }
  return r;
}

}  // namespace app
