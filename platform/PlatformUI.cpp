#include "platform/PlatformUI.h"

#include <cstdio>

#include "platform/Utf.h"

namespace orvel {
namespace {

class UnattendedUI : public IPlatformUI {
 public:
  bool AskYesNo(std::u16string_view, std::u16string_view, MsgIcon) override { return true; }
  void ShowMessage(std::u16string_view text, std::u16string_view caption, MsgIcon) override {
    std::fprintf(stderr, "%s: %s\n", ToUtf8(caption).c_str(), ToUtf8(text).c_str());
  }
  void BeginBusy() override {}
  void EndBusy() override {}
};

UnattendedUI gUnattended;
IPlatformUI* gUI = &gUnattended;

}  // namespace

IPlatformUI& PlatformUI() { return *gUI; }
void SetPlatformUI(IPlatformUI* ui) { gUI = ui ? ui : &gUnattended; }

}  // namespace orvel
