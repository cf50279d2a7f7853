// A material picture named by the URL a QML file gives: a local file or a qrc: resource.
#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

namespace orvex {

// The picture at an absolute URL (file:, qrc: or a path). An empty URL gives no picture and
// no error; one that names no readable picture gives no picture and says why in *error.
QImage ReadMaterial(const QUrl& url, QString* error);

} // namespace orvex
