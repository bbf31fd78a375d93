#pragma once
// What the core asks of the window system: a Yes/No question, a message,
// and the busy cursor. The desktop installs a Qt implementation; tests
// install fakes; without one, questions are answered Yes and messages go to
// standard error (so command-line tools work unattended).
#include <string_view>

namespace orvel {

enum class MsgIcon { Information, Warning, Error, Question };

class IPlatformUI {
 public:
  virtual ~IPlatformUI() = default;
  virtual bool AskYesNo(std::u16string_view text, std::u16string_view caption, MsgIcon icon) = 0;
  virtual void ShowMessage(std::u16string_view text, std::u16string_view caption, MsgIcon icon) = 0;
  // Calls nest: the cursor is busy until every BeginBusy has its EndBusy.
  virtual void BeginBusy() = 0;
  virtual void EndBusy() = 0;
};

IPlatformUI& PlatformUI();
// Installs ui (not owned); nullptr restores the unattended default.
void SetPlatformUI(IPlatformUI* ui);

// Shows the busy cursor for the lifetime of the object, also when an
// exception passes.
class BusyCursor {
 public:
  BusyCursor() { PlatformUI().BeginBusy(); }
  ~BusyCursor() { PlatformUI().EndBusy(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace orvel
