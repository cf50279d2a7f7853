#include "Maker.h"

QString MakerWebAddress() {
    QString address = QStringLiteral(KETTORA_WEB_ADDRESS);
    // Pages are appended after a "/" of their own.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

QString MakerEmailAddress() {
    return QStringLiteral(KETTORA_EMAIL_ADDRESS);
}

QString CompanyLine() {
    return QStringLiteral("Vantlo, s.r.o.");
}
