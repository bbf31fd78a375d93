// Every shipped sample, highlighted with the language its extension selects,
// against the marks recorded for it in tests/highlight/reference/ (the
// sample's file name plus ".marks", in the notation of MarkNotation.h). A
// change to any definition, to langlink.ini or to the walks then shows as a
// difference of marks (colours are not marks: style files are not covered).
// Samples whose extension selects no language have no reference.
//
// With ORVEL_UPDATE_REFERENCE=1 the tests write the references instead of
// comparing (cmake --build build --target update-highlight-reference); review
// the diff of the folder before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/ProgramFolder.h"
#include "platform/Utf.h"
#include "tests/highlight/MarkNotation.h"
#include "viewer/highlight/LangLinks.h"

namespace orvel::test {
namespace {

namespace fs = std::filesystem;

const char kUpdateCommand[] = "cmake --build build --target update-highlight-reference";

std::string SourceDir() { return std::getenv("ORVEL_SOURCE_DIR"); }
std::string ReferenceDir() { return SourceDir() + "/tests/highlight/reference"; }
std::string ReferenceName(const std::string& sample) { return sample + ".marks"; }

bool Updating() {
  const char* v = std::getenv("ORVEL_UPDATE_REFERENCE");
  return v && *v && std::string_view(v) != "0";
}

struct Sample {
  std::string name;     // file name in data/samples
  std::u16string lang;  // empty: no language, no reference
};

std::vector<Sample> ShippedSamples() {
  const TLangLinks links = LoadLangLinks(SourceDir() + "/data/langlink.ini");
  std::vector<Sample> samples;
  for (const auto& entry : fs::directory_iterator(SourceDir() + "/data/samples")) {
    const std::string path = entry.path().string();
    samples.push_back({entry.path().filename().string(), LangOfExtension(links.ExtLangMap, ExtensionOf(path))});
  }
  std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.name < b.name; });
  return samples;
}

// The marks of a sample as its reference file holds them: the lines of
// RenderMarks, each ended by a line feed.
std::string MarksOf(const Sample& sample) {
  TOVSynHighlighter hl(SourceDir() + "/data/syntax");
  hl.SetLang(sample.lang);
  TOVSynStringList lines;
  lines.LoadFromFile(SourceDir() + "/data/samples/" + sample.name, teAuto);
  hl.Execute(&lines);
  return RenderMarks(lines) + "\n";
}

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  bytes = text.str();
  return true;
}

std::vector<std::string_view> SplitAtLineFeeds(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t nl = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

// Where the marks of now part from the reference: the first differing line
// of both, and how many lines differ in all.
std::string Difference(const std::string& referenceName, std::string_view reference, std::string_view now) {
  const std::vector<std::string_view> want = SplitAtLineFeeds(reference), got = SplitAtLineFeeds(now);
  const size_t count = std::max(want.size(), got.size());
  auto lineOf = [](const std::vector<std::string_view>& lines, size_t i) {
    return i < lines.size() ? "\"" + std::string(lines[i]) + "\"" : std::string("(no line)");
  };
  size_t first = count, differing = 0;
  for (size_t i = 0; i < count; ++i) {
    if (i < want.size() && i < got.size() && want[i] == got[i]) continue;
    if (first == count) first = i;
    ++differing;
  }
  std::ostringstream out;
  if (differing == 0) {
    out << "reference/" << referenceName << ", which differs only in its line ends. Run " << kUpdateCommand << ".";
    return out.str();
  }
  out << "reference/" << referenceName << ", line " << first + 1 << ":\n"
      << "  reference: " << lineOf(want, first) << "\n"
      << "  now:       " << lineOf(got, first) << "\n"
      << differing << " of " << count << " lines differ. If the change is meant, run " << kUpdateCommand
      << " and review the diff.";
  return out.str();
}

TEST(ReferenceMarksTest, EverySampleHighlightsAsItsReferenceRecords) {
  const std::vector<Sample> samples = ShippedSamples();
  ASSERT_FALSE(samples.empty()) << SourceDir() << "/data/samples";
  if (Updating()) fs::create_directories(ReferenceDir());
  for (const Sample& sample : samples) {
    if (sample.lang.empty()) continue;
    const std::string name = ReferenceName(sample.name), path = ReferenceDir() + "/" + name;
    const std::string now = MarksOf(sample);
    std::string reference;
    const bool found = ReadFile(path, reference);
    if (found && reference == now) continue;
    if (Updating()) {
      std::ofstream out(path, std::ios::binary);
      out << now;
      EXPECT_TRUE(out.flush()) << "cannot write " << path;
      std::cout << "wrote reference/" << name << "\n";
    } else if (!found) {
      ADD_FAILURE() << sample.name << " (" << ToUtf8(sample.lang) << ") has no reference/" << name << ": run "
                    << kUpdateCommand;
    } else {
      ADD_FAILURE() << sample.name << " (" << ToUtf8(sample.lang) << ") no longer highlights as "
                    << Difference(name, reference, now);
    }
  }
}

// A reference left behind by a sample that was removed, or whose extension
// no longer selects a language, would otherwise go unnoticed.
TEST(ReferenceMarksTest, EveryReferenceBelongsToASampleWithALanguage) {
  std::vector<std::string> wanted;
  for (const Sample& sample : ShippedSamples())
    if (!sample.lang.empty()) wanted.push_back(ReferenceName(sample.name));
  std::vector<std::string> stale;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(ReferenceDir(), ec)) {
    const std::string name = entry.path().filename().string();
    if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) stale.push_back(name);
  }
  for (const std::string& name : stale) {
    if (Updating()) {
      fs::remove(ReferenceDir() + "/" + name);
      std::cout << "removed reference/" << name << "\n";
    } else {
      ADD_FAILURE() << "reference/" << name << " belongs to no sample with a language: run " << kUpdateCommand;
    }
  }
}

}  // namespace
}  // namespace orvel::test
