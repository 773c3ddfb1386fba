// demodb: writes the demo database.
//
//   demodb [--output FILE] [--scale N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "demodata.h"

namespace {
// With no message, prints the help on stdout and returns 0. With one, prints the message and the
// usage on stderr and returns 2.
int Usage(const char* message) {
  if (message) std::fprintf(stderr, "demodb: %s\n", message);
  std::fprintf(message ? stderr : stdout,
               "usage: demodb [--output FILE] [--scale N]\n"
               "  --output FILE  where to write the database (default demo.sqlite)\n"
               "  --scale N      N times the default size: 50 customers and 400 orders (about\n"
               "                 1,400 order items) per unit; 700 gives about a million items\n");
  return message ? 2 : 0;
}
}  // namespace

int main(int argc, char** argv) {
  DemoOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return Usage(nullptr);
    // Every option other than --help takes a value, so an option in last place is an error.
    if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
    const std::string value = argv[++i];
    if (arg == "--output") {
      options.Output = value;
    } else if (arg == "--scale") {
      char* end = nullptr;
      long scale = std::strtol(value.c_str(), &end, 10);
      // A non-zero *end means characters follow the digits, as in 12x. An empty value parses as 0
      // and fails the lower bound, and the upper bound keeps the value within int.
      if (*end || scale < 1 || scale > 100000) return Usage(("invalid scale '" + value + "'").c_str());
      options.Scale = static_cast<int>(scale);
    } else {
      return Usage(("unknown option " + arg).c_str());
    }
  }
  try {
    WriteDemoDatabase(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
