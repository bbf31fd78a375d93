#include "viewer/app/qt/WebLinks.h"

#include <QString>

namespace orvel {

#if !defined(ORVEL_HOMEPAGE) || !defined(ORVEL_MAIL)
#error "ORVEL_HOMEPAGE and ORVEL_MAIL come from the build (viewer/app/CMakeLists.txt)"
#endif

QUrl HomepageUrl() { return QUrl(QString::fromUtf8(ORVEL_HOMEPAGE)); }

QUrl MailUrl() {
  const QString address = QString::fromUtf8(ORVEL_MAIL);
  return address.isEmpty() ? QUrl() : QUrl(QStringLiteral("mailto:") + address);
}

QUrl DonationUrl(const QUrl& homepage) {
  if (homepage.host().isEmpty()) return {};
  QUrl page;
  page.setScheme(homepage.scheme());
  page.setHost(homepage.host());
  page.setPort(homepage.port());
  page.setPath(QStringLiteral("/index.html"));
  page.setQuery(QStringLiteral("page=donation"));
  return page;
}

}  // namespace orvel
