#pragma once
// The maker's addresses of the Help menu. They are settings of the build
// (ORVEL_HOMEPAGE, ORVEL_MAIL); an empty setting gives an empty address,
// and its menu item is disabled.
#include <QUrl>

namespace orvel {

QUrl HomepageUrl();
// "mailto:" and the maker's address.
QUrl MailUrl();
// The donation page on the homepage's host: its scheme, host and port with
// the path "/index.html" and the query "page=donation". Empty when the
// homepage names no host.
QUrl DonationUrl(const QUrl& homepage);

}  // namespace orvel
