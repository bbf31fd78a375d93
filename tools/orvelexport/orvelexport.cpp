// orvelexport FILE OUT.html [--lang NAME] [--encoding ascii|unicode|utf-8]
// orvelexport --help | --version
//
// Loads FILE as the viewer does (encoding detection, the extension table of
// the program folder's "langlink.ini", the "syntax" folder beside it),
// highlights it and writes the page of Save as HTML. Exit status 0 when the
// page was written, 1 for a usage error, 2 when the input cannot be read,
// 3 when the file has no language, 4 when the page cannot be written
// (also when OUT.html is FILE itself).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/Errors.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf.h"
#include "viewer/document/Ovstrings.h"
#include "viewer/export/HtmlExport.h"
#include "viewer/highlight/LangLinks.h"
#include "viewer/highlight/Ovsynhighlighter.h"
#include "viewer/highlight/SyntaxFiles.h"

#ifndef ORVEL_VERSION
#error "ORVEL_VERSION comes from the build (tools/orvelexport/CMakeLists.txt)"
#endif

using namespace orvel;

namespace {

const char kUsage[] =
    "usage: orvelexport FILE OUT.html [--lang NAME] [--encoding ascii|unicode|utf-8] [--timings]\n"
    "       orvelexport --help | --version\n"
    "Writes FILE as an HTML page with its syntax highlighting.\n"
    "The language comes from FILE's extension (langlink.ini) unless --lang names one.\n"
    "Exit status: 0 written, 1 usage, 2 input unreadable or empty, 3 no language, 4 output not written.\n";

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "orvelexport: %s\n", message.c_str());
  return status;
}

bool ParseEncoding(const std::string& name, TOVTextEncoding& encoding) {
  if (name == "ascii") encoding = teAscii;
  else if (name == "unicode") encoding = teUnicode;
  else if (name == "utf-8" || name == "utf8") encoding = teUtf8;
  else if (name == "auto") encoding = teAuto;
  else return false;
  return true;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  // The user's added languages and edited colours, as the viewer finds them.
  SetUserDataFolder(StandardUserDataFolder());
  std::string input, output, lang;
  bool haveLang = false, timings = false;
  TOVTextEncoding encoding = teAuto;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--version") {
      std::fputs("orvelexport (OrvelReader) " ORVEL_VERSION "\n", stdout);
      return 0;
    } else if (arg == "--lang" || arg == "--encoding") {
      if (i + 1 >= argc) return Fail(1, arg + " needs a value\n" + kUsage);
      const std::string value = argv[++i];
      if (arg == "--lang") {
        lang = value;
        haveLang = true;
      } else if (!ParseEncoding(value, encoding)) {
        return Fail(1, "unknown encoding \"" + value + "\" (ascii, unicode or utf-8)");
      }
    } else if (arg == "--timings") {
      timings = true;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
      return Fail(1, "unknown option " + arg + "\n" + kUsage);
    } else if (input.empty()) {
      input = arg;
    } else if (output.empty()) {
      output = arg;
    } else {
      return Fail(1, std::string("too many arguments\n") + kUsage);
    }
  }
  if (input.empty() || output.empty()) return Fail(1, std::string("FILE and OUT.html are needed\n") + kUsage);

  struct stat st;
  if (::stat(input.c_str(), &st) != 0) return Fail(2, input + ": " + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return Fail(2, input + ": is a folder");
  if (::access(input.c_str(), R_OK) != 0) return Fail(2, input + ": " + std::strerror(errno));
  // The same file under another name (a link, a hard link, another path):
  // the page would replace the text it is made from.
  struct stat out;
  if (::stat(output.c_str(), &out) == 0 && out.st_dev == st.st_dev && out.st_ino == st.st_ino)
    return Fail(4, output + " is the input file " + input + "; nothing written");

  const std::u16string langName =
      haveLang ? FromUtf8(lang) : LangOfExtension(LoadLangLinks(LangLinkFilePath()).ExtLangMap, ExtensionOf(input));
  if (langName.empty()) return Fail(3, input + ": no language for this file; name one with --lang");

  const std::string synDir = DataFilePath("syntax");
  TOVSynHighlighter highlighter(synDir);
  highlighter.SetLang(langName);
  const std::string definition = FindSyntaxFile(synDir, ToUtf8(highlighter.GetLang()) + ".syn");
  if (highlighter.GetLang().empty() || ::access(definition.c_str(), R_OK) != 0)
    return Fail(3, "no definition of the language \"" + ToUtf8(langName) + "\" in " + synDir);

  try {
    auto t0 = std::chrono::steady_clock::now();
    TOVSynStringList lines;
    lines.BeginUpdate();
    lines.LoadFromFile(input, encoding);
    lines.EndUpdate();
    const double loaded = Seconds(t0);
    t0 = std::chrono::steady_clock::now();
    highlighter.Execute(&lines);
    const double highlighted = Seconds(t0);
    t0 = std::chrono::steady_clock::now();
    if (!ExportHtml(output, lines, highlighter, input))
      return Fail(2, input + ": the file is empty; nothing written");
    if (timings)
      std::fprintf(stderr, "load %.4f s, highlight %.4f s, page %.4f s\n", loaded, highlighted, Seconds(t0));
  } catch (const std::exception& e) {
    return Fail(4, e.what());
  }
  return 0;
}
