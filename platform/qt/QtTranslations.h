#pragma once
// Qt's own translations (qtbase_*.qm from the system's Qt translations), so
// that the standard dialog buttons read in the user's language: Yes and No
// of a question on a Korean desktop are 예 and 아니요.
#include <QLocale>

namespace orvel {

// Installs the translations of Qt's own texts for locale on the running
// application; false when the system has none for it.
bool InstallQtTranslations(const QLocale& locale = QLocale::system());

}  // namespace orvel
