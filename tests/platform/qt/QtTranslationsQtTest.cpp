#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "platform/qt/QtTranslations.h"

namespace orvel {
namespace {

TEST(QtTranslations, StandardButtonsReadInTheUsersLanguage) {
  ASSERT_TRUE(InstallQtTranslations(QLocale(QLocale::Korean, QLocale::SouthKorea)))
      << "Qt's translations are missing (tools/install-deps.sh installs them)";
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("예")))
      << box.button(QMessageBox::Yes)->text().toStdString();
  EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("아니요")))
      << box.button(QMessageBox::No)->text().toStdString();
  // A language Qt has no translation for changes nothing.
  EXPECT_FALSE(InstallQtTranslations(QLocale(QLocale::Zulu)));
}

}  // namespace
}  // namespace orvel
