#pragma once

// Who makes the program: build-time settings (the KETTORA_WEB_ADDRESS and KETTORA_EMAIL_ADDRESS
// cache variables) and the company line.

#include <QString>

// The maker's web address, without a trailing slash.
QString MakerWebAddress();
// The maker's e-mail address, without "mailto:".
QString MakerEmailAddress();
// "Vantlo, s.r.o.", the same in every language.
QString CompanyLine();
