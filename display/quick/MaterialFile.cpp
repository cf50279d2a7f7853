// Reading a material picture from a URL (see MaterialFile.h).
#include "MaterialFile.h"

#include <QImageReader>
#include <QQmlFile>

namespace orvex {

// Far above any material a display needs (4096 x 4096 pixels), far below what would hold a
// machine up: the display keeps the picture and three shades of it.
constexpr int kLargestMaterialMiB = 64;

QImage ReadMaterial(const QUrl& url, QString* error) {
    if (url.isEmpty()) return {};
    const QString path = QQmlFile::urlToLocalFileOrQrc(url);
    if (path.isEmpty()) {
        *error =
            QStringLiteral("%1: a material is a local file or a qrc: resource").arg(url.toString());
        return {};
    }
    QImageReader reader(path);
    reader.setAllocationLimit(kLargestMaterialMiB);
    const QImage picture = reader.read();
    if (picture.isNull())
        *error = QStringLiteral("%1: %2").arg(url.toString(), reader.errorString());
    return picture;
}

} // namespace orvex
