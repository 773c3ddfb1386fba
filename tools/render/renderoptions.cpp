#include "tools/render/renderoptions.h"

#include <charconv>

namespace kv {

const char* const RenderUsage =
    "Usage: kvrender REPORT.kvr [-o OUT.pdf] [--png DIR [--dpi N]] [--pages N|N-M]\n"
    "                [--layout FILE.json] [--alias NAME=PATH_OR_URL]...\n"
    "                [--param NAME=VALUE]... [--quiet]\n"
    "\n"
    "Renders every output page of a report, in page order, without a window.\n"
    "\n"
    "  -o OUT.pdf            writes the pages to a PDF of the report's paper size\n"
    "  --png DIR             writes one PNG per page into DIR (page-001.png, ...)\n"
    "  --dpi N               resolution of the PNG pages (default 96)\n"
    "  --pages N or N-M      only these pages (numbered over all report pages)\n"
    "  --layout FILE.json    writes the pages, band instances, rectangles and texts\n"
    "  --alias NAME=TARGET   adds a database alias for this run: an SQLite file or\n"
    "                        postgresql://user:password@host:port/database\n"
    "  --param NAME=VALUE    gives the query parameter :NAME its value: a whole\n"
    "                        number, a decimal number, a date (2024-12-31) or text\n"
    "  --quiet               no progress bar\n"
    "  --help                shows this text\n"
    "\n"
    "At least one of -o, --png and --layout is needed. Exit status: 0 done,\n"
    "1 the report or a database could not be read or an output not written,\n"
    "2 wrong usage.\n";

namespace {

int ParsePositive(const std::string& text, const std::string& what) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1)
    throw EUsageError(what + " must be a positive whole number, not '" + text + "'");
  return value;
}

void ParsePages(const std::string& text, TRenderOptions& options) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    options.FromPage = options.ToPage = ParsePositive(text, "--pages");
    return;
  }
  options.FromPage = ParsePositive(text.substr(0, dash), "--pages");
  options.ToPage = ParsePositive(text.substr(dash + 1), "--pages");
  if (options.ToPage < options.FromPage) throw EUsageError("--pages " + text + " runs backwards");
}

}  // namespace

TRenderOptions ParseRenderOptions(const std::vector<std::string>& args) {
  TRenderOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw EUsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else if (arg == "-o" || arg == "--output") {
      options.Pdf = value();
    } else if (arg == "--png") {
      options.PngDir = value();
    } else if (arg == "--dpi") {
      options.Dpi = ParsePositive(value(), "--dpi");
      if (options.Dpi > 1200) throw EUsageError("--dpi " + std::to_string(options.Dpi) + " is above 1200");
    } else if (arg == "--pages") {
      ParsePages(value(), options);
    } else if (arg == "--layout") {
      options.Layout = value();
    } else if (arg == "--alias") {
      const std::string& alias = value();
      const size_t equals = alias.find('=');
      if (equals == std::string::npos || equals == 0 || equals + 1 == alias.size())
        throw EUsageError("--alias wants NAME=PATH_OR_URL, not '" + alias + "'");
      options.Aliases.emplace_back(alias.substr(0, equals), alias.substr(equals + 1));
    } else if (arg == "--param") {
      const std::string& param = value();
      const size_t equals = param.find('=');
      if (equals == std::string::npos || equals == 0)
        throw EUsageError("--param wants NAME=VALUE, not '" + param + "'");
      options.Params.emplace_back(param.substr(0, equals), param.substr(equals + 1));
    } else if (arg == "--quiet" || arg == "-q") {
      options.Quiet = true;
    } else if (!arg.empty() && arg[0] == '-') {
      throw EUsageError("unknown option " + arg);
    } else if (options.Report.empty()) {
      options.Report = arg;
    } else {
      throw EUsageError("more than one report given ('" + options.Report + "' and '" + arg + "')");
    }
  }
  if (options.Help) return options;
  if (options.Report.empty()) throw EUsageError("no report given");
  if (options.Pdf.empty() && options.PngDir.empty() && options.Layout.empty())
    throw EUsageError("nothing to write: give -o, --png or --layout");
  return options;
}

}  // namespace kv
