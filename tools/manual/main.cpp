// flightline_manual IN OUT: writes the manual page IN to OUT with its option and key sections
// made from the program's option table (app/OptionTable.cpp).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ManualPage.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: flightline_manual IN OUT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "flightline_manual: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream page;
  page << in.rdbuf();
  std::string filled = app::FillManualPage(page.str());
  if (filled.empty()) {
    std::fprintf(stderr, "flightline_manual: %s lacks the lines \"%s\" and \"%s\"\n", argv[1],
                 app::kManualOptionsMarker, app::kManualKeysMarker);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << filled;
  if (!out.flush()) {
    std::fprintf(stderr, "flightline_manual: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
