#pragma once
// The platform interface on Qt Widgets: message boxes and the override
// cursor.
#include "platform/PlatformUI.h"

namespace orvel {

class QtPlatformUI : public IPlatformUI {
 public:
  bool AskYesNo(std::u16string_view text, std::u16string_view caption, MsgIcon icon) override;
  void ShowMessage(std::u16string_view text, std::u16string_view caption, MsgIcon icon) override;
  void BeginBusy() override;
  void EndBusy() override;
};

}  // namespace orvel
