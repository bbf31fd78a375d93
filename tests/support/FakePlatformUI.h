#pragma once
// A platform interface for tests: answers questions from a preset answer and
// records what was asked and how the busy cursor was used.
#include <string>
#include <vector>

#include "platform/PlatformUI.h"

namespace orvel::test {

class FakePlatformUI : public IPlatformUI {
 public:
  struct Asked {
    std::u16string text, caption;
    MsgIcon icon;
  };
  bool answer = true;
  std::vector<Asked> questions;
  std::vector<Asked> messages;
  int busyDepth = 0;
  int busyCalls = 0;

  bool AskYesNo(std::u16string_view text, std::u16string_view caption, MsgIcon icon) override {
    questions.push_back({std::u16string(text), std::u16string(caption), icon});
    return answer;
  }
  void ShowMessage(std::u16string_view text, std::u16string_view caption, MsgIcon icon) override {
    messages.push_back({std::u16string(text), std::u16string(caption), icon});
  }
  void BeginBusy() override {
    ++busyDepth;
    ++busyCalls;
  }
  void EndBusy() override { --busyDepth; }
};

// Installs a fake for the lifetime of the object.
class ScopedFakeUI : public FakePlatformUI {
 public:
  ScopedFakeUI() { SetPlatformUI(this); }
  ~ScopedFakeUI() override { SetPlatformUI(nullptr); }
};

}  // namespace orvel::test
