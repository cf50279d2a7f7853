// orvex-render: renders one segment display control off screen and writes it as PNG or SVG.
//
//   orvex-render [--main-window-display] [--set NAME=VALUE]... [--hover] [--scale F] --out FILE
//
// The control is made with a parent, loaded as a form with no stored properties would be
// (or, with --main-window-display, set up and placed as the timer's main window does it),
// then each --set is applied in order as a run-time property write. --hover then moves the
// pointer into it. Pending refreshes are handled before the picture is written. --scale
// composes the picture for a screen of F device pixels per control pixel, whatever screen
// the renderer runs on.

#include "MainDisplay.h"
#include "OrvexColors.h"
#include "OrvexLiquidIndicator_p.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QImageReader>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

using namespace orvex;

namespace {

constexpr int kBadInput = 2;
// The densest screens have ratios around 4; beyond this a ratio is surely a mistake.
constexpr double kLargestScale = 16;

// Bad input: the message goes to stderr and the program ends with status 2. The hint to
// --help is for mistakes in the command line, not for a picture that cannot be made.
struct UsageError {
    QString message;
    bool pointToHelp = true;
};

QMetaProperty PublishedProperty(const QString& name) {
    const QMetaObject& mo = TOrvexLiquidIndicator::staticMetaObject;
    const int index = mo.indexOfProperty(name.toUtf8().constData());
    if (index < mo.propertyOffset())
        throw UsageError{QStringLiteral("unknown property '%1'").arg(name)};
    return mo.property(index);
}

bool IsColorProperty(const QMetaProperty& p) {
    return p.metaType() == QMetaType::fromType<TColor>();
}

std::optional<TColor> ParseColor(const QString& text) {
    static const std::pair<const char*, TColor> kNamed[] = {
        {"clBtnFace", clBtnFace}, {"clWindowText", clWindowText}, {"clBlue", clBlue}};
    for (const auto& [name, color] : kNamed)
        if (text == QLatin1String(name)) return color;
    if (!text.startsWith(u'$') || text.size() < 2 || text.size() > 9) return std::nullopt;
    bool ok = false;
    const uint value = text.mid(1).toUInt(&ok, 16);
    return ok ? std::optional<TColor>(value) : std::nullopt;
}

// The value to write, checked against the property's type.
QVariant ParseValue(const QMetaProperty& p, const QString& text) {
    const QString name = QString::fromLatin1(p.name());
    const auto bad = [&](const QString& why) {
        return UsageError{QStringLiteral("bad value '%1' for %2: %3").arg(text, name, why)};
    };
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        bool ok = false;
        const int value = e.keyToValue(text.toUtf8().constData(), &ok);
        if (!ok || text.contains(u':'))
            throw bad(QStringLiteral("not an enumerator of %1").arg(QLatin1String(e.name())));
        return QVariant(QString::fromLatin1(e.valueToKey(value)));
    }
    if (IsColorProperty(p)) {
        const std::optional<TColor> color = ParseColor(text);
        if (!color) throw bad(QStringLiteral("expected $00BBGGRR, clBtnFace or clWindowText"));
        return QVariant::fromValue<TColor>(*color);
    }
    switch (p.metaType().id()) {
    case QMetaType::Int: {
        bool ok = false;
        const int value = text.toInt(&ok, 10);
        if (!ok) throw bad(QStringLiteral("expected a decimal integer"));
        return value;
    }
    case QMetaType::QColor: {
        const QColor color = QColor::fromString(text);
        if (!color.isValid()) throw bad(QStringLiteral("expected #RRGGBB or a colour name"));
        return color;
    }
    case QMetaType::QImage:
    case QMetaType::QPixmap: {
        const bool pixmap = p.metaType().id() == QMetaType::QPixmap;
        if (text.isEmpty()) return pixmap ? QVariant(QPixmap()) : QVariant(QImage());
        QImageReader reader(text);
        QImage image = reader.read();
        if (image.isNull())
            throw bad(QStringLiteral("cannot read the image: %1").arg(reader.errorString()));
        return pixmap ? QVariant(QPixmap::fromImage(image)) : QVariant(image);
    }
    default:
        return text;
    }
}

struct Options {
    std::vector<std::pair<QMetaProperty, QVariant>> writes;
    bool mainWindowDisplay = false;
    bool hover = false;
    double scale = 1;
    QString out;
};

double ParseScale(const QString& text) {
    bool ok = false;
    const double scale = text.toDouble(&ok);
    // The comparisons are false for NaN too.
    if (!ok || !(scale > 0 && scale <= kLargestScale))
        throw UsageError{QStringLiteral("bad value '%1' for --scale: expected a number above 0 "
                                        "and at most %2")
                             .arg(text)
                             .arg(kLargestScale)};
    return scale;
}

QString Usage() {
    QString text;
    QTextStream s(&text);
    s << "Usage: orvex-render [--main-window-display] [--set NAME=VALUE]... [--hover] [--scale F]\n"
         "                    --out FILE\n"
         "Renders one segment display control off screen and writes it as PNG or SVG.\n\n"
         "  --main-window-display\n"
         "                    start from the display as the timer's main window sets it up\n"
         "  --set NAME=VALUE  write a property of the control, in the order given\n"
         "  --hover           let the pointer enter the control after the writes\n"
         "  --scale F         device pixels per control pixel, as on a screen scaled by F\n"
         "                    (1 by default; 2, 1.25, 1.5...): the picture is F times the\n"
         "                    size, composed at that size\n"
         "  --out FILE        the picture, FILE.png or FILE.svg\n"
         "  --help            show this text\n\n"
         "Properties and their values:\n";
    const QMetaObject& mo = TOrvexLiquidIndicator::staticMetaObject;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        s << "  " << p.name() << ": ";
        if (p.isEnumType()) {
            const QMetaEnum e = p.enumerator();
            for (int k = 0; k < e.keyCount(); ++k)
                s << (k ? " | " : "") << e.key(k);
        } else if (IsColorProperty(p)) {
            s << "$00BBGGRR, clBtnFace or clWindowText";
        } else if (p.metaType().id() == QMetaType::Int) {
            s << "decimal integer";
        } else if (p.metaType().id() == QMetaType::QColor) {
            s << "#RRGGBB or a colour name (red, darkgreen...)";
        } else if (p.metaType().id() == QMetaType::QImage ||
                   p.metaType().id() == QMetaType::QPixmap) {
            s << "path of a PNG or BMP picture, or empty for none";
        } else {
            s << "text";
        }
        s << "\n";
    }
    return text;
}

// Returns nullopt when the usage was asked for.
std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromUtf8(argv[i]);
        const auto next = [&]() {
            if (i + 1 >= argc) throw UsageError{QStringLiteral("%1 needs a value").arg(arg)};
            return QString::fromUtf8(argv[++i]);
        };
        if (arg == u"--help" || arg == u"-h") {
            return std::nullopt;
        } else if (arg == u"--main-window-display") {
            options.mainWindowDisplay = true;
        } else if (arg == u"--hover") {
            options.hover = true;
        } else if (arg == u"--scale") {
            options.scale = ParseScale(next());
        } else if (arg == u"--out") {
            options.out = next();
        } else if (arg == u"--set") {
            const QString assignment = next();
            const qsizetype eq = assignment.indexOf(u'=');
            if (eq < 0)
                throw UsageError{
                    QStringLiteral("--set needs NAME=VALUE, got '%1'").arg(assignment)};
            const QMetaProperty p = PublishedProperty(assignment.left(eq));
            options.writes.emplace_back(p, ParseValue(p, assignment.mid(eq + 1)));
        } else {
            throw UsageError{QStringLiteral("unknown option '%1'").arg(arg)};
        }
    }
    if (options.out.isEmpty()) throw UsageError{QStringLiteral("--out FILE is required")};
    if (!options.out.endsWith(u".png", Qt::CaseInsensitive) &&
        !options.out.endsWith(u".svg", Qt::CaseInsensitive))
        throw UsageError{
            QStringLiteral("the output must end in .png or .svg: '%1'").arg(options.out)};
    return options;
}

// What the control composed: its picture, clip region, polygon sets and bevel faces.
const IndicatorComposer& Composed(const TOrvexLiquidIndicator& control) {
    return TOrvexLiquidIndicatorPrivate::get(&control)->composer;
}

// The picture with alpha 0 where the clip region hides it.
QImage ShownPicture(const IndicatorComposer& control) {
    QImage picture = control.CanvasBitmap().convertToFormat(QImage::Format_ARGB32);
    // The clip rectangles are in the picture's own pixels, whatever its scale.
    picture.setDevicePixelRatio(1);
    if (!control.hasClipRGN()) return picture;
    QImage shown = picture;
    shown.fill(Qt::transparent);
    QPainter p(&shown);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : control.ClipRects())
        p.drawImage(r.topLeft(), picture, r);
    p.end();
    // Hidden pixels keep their composed colour, only their alpha is 0.
    for (int y = 0; y < picture.height(); ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(shown.scanLine(y));
        const QRgb* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(out[x]) == 0) out[x] = in[x] & 0x00FFFFFFu;
    }
    return shown;
}

QString Hex(TColor color) {
    const QRgb rgb = orvex::ColorToQRgb(color);
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

// A material stands in the vector picture as its average colour, taken from at most 256 x 256
// of its pixels however large it is (its shades made from those), so that describing a
// display costs no more than drawing it.
QImage Sampled(const QImage& material) {
    if (material.width() <= 256 && material.height() <= 256) return material;
    return material.scaled(std::min(material.width(), 256), std::min(material.height(), 256),
                           Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString AverageHex(const QImage& material) {
    const QRgb rgb = material.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32)
                         .pixel(0, 0);
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

template <typename Points> QString PointList(const Points& points) {
    QStringList list;
    for (const QPoint& pt : points)
        list << QStringLiteral("%1,%2").arg(pt.x()).arg(pt.y());
    return list.join(u' ');
}

// The fill attributes of an area: a colour, or a material with a stand-in colour.
QString Fill(TColor color, const QImage* material, const char* materialName) {
    if (material)
        return QStringLiteral("fill=\"%1\" data-material=\"%2\"")
            .arg(AverageHex(*material), QLatin1String(materialName));
    return QStringLiteral("fill=\"%1\"").arg(Hex(color));
}

// In the picture's pixels: the control's size times the scale.
QString Svg(const TOrvexLiquidIndicator& control) {
    const IndicatorComposer& c = Composed(control);
    const QSize size = TOrvexLiquidIndicatorPrivate::get(&control)->PictureSize();
    const bool back = orvex::MaterialPresent(c.BackMaterial());
    const QImage backMaterial = Sampled(c.BackMaterial());
    const QImage foreMaterial = Sampled(c.ForeMaterial());
    const orvex::MaterialShades shades =
        orvex::MakeMaterialShades(backMaterial, c.MaterialShadowMode());
    const QString hidden = QStringLiteral(" visibility=\"hidden\"");
    QString text;
    QTextStream s(&text);
    // data-x and data-y: where the control sits in its parent, in the picture's pixels.
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size.width() << "\" height=\""
      << size.height() << "\" data-x=\"" << qRound(control.x() * control.PictureRatio())
      << "\" data-y=\"" << qRound(control.y() * control.PictureRatio()) << "\" viewBox=\"0 0 "
      << size.width() << ' ' << size.height() << "\">\n";
    s << "<rect class=\"background\" x=\"0\" y=\"0\" width=\"" << size.width() << "\" height=\""
      << size.height() << "\" "
      << Fill(c.BackColor(), back ? &backMaterial : nullptr, "BackMaterial")
      << (c.TransparentMode() != tmNone ? hidden : QString()) << "/>\n";
    for (const auto& face : c.BevelFaces()) {
        const TColor shade =
            face.light ? orvex::LighterColor(c.BevelColor()) : orvex::DarkerColor(c.BevelColor());
        const QImage& variant = face.light ? shades.light : shades.dark;
        s << "<polygon class=\"bevel\" points=\"" << PointList(face.points) << "\" "
          << Fill(shade, back ? &variant : nullptr, face.light ? "BackMaterialL" : "BackMaterialD")
          << "/>\n";
    }
    // A set is one even-odd region: one path with a subpath per polygon, so that where
    // two polygons of the set overlap, the overlap is outside it, as in the picture.
    const auto polygons = [&](const PolygonSet& set, const char* cls, const QString& fill,
                              bool hide) {
        if (set.vertex.isEmpty()) return;
        s << "<path class=\"" << cls << "\" fill-rule=\"evenodd\" d=\"";
        qsizetype at = 0;
        for (const int n : set.vertex) {
            for (int k = 0; k < n; ++k) {
                const QPoint& pt = set.points[at + k];
                s << (k == 0 ? (at == 0 ? "M " : " M ") : " L ") << pt.x() << ',' << pt.y();
            }
            s << " Z";
            at += n;
        }
        s << "\" " << fill << (hide ? hidden : QString()) << "/>\n";
    };
    const bool fore = orvex::MaterialPresent(foreMaterial) && !c.ColorHighlight();
    polygons(c.BlackSet(), "lit",
             Fill(c.ColorHighlight() ? c.NumberForeColor1() : c.NumberForeColor(),
                  fore ? &foreMaterial : nullptr, "ForeMaterial"),
             false);
    polygons(c.GraySet(), "unlit",
             Fill(c.NumberBackColor(), back ? &shades.unlit : nullptr, "BackMaterialLD"),
             c.TransparentMode() == tmAll);
    s << "</svg>\n";
    return text;
}

// Why the control holds no picture: it has no pixel at this scale, or it is beyond the
// largest display (by its size or by its cells; a picture of ordinary size fails too where
// its cells are too many).
UsageError NoPicture(const TOrvexLiquidIndicator& control) {
    const QSize size = TOrvexLiquidIndicatorPrivate::get(&control)->PictureSize();
    if (size.isEmpty() && !Composed(control).TooLarge(control.size(), control.PictureRatio()))
        return UsageError{QStringLiteral("the picture is empty: %1 x %2 pixels at scale %3")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(control.PictureRatio()),
                          false};
    return UsageError{QStringLiteral("the picture is too large: %1 x %2 pixels, %3 cells, beyond "
                                     "the %4 pixels of work a display may take")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(control.SignNumber())
                          .arg(LargestPicture),
                      false};
}

void Write(const TOrvexLiquidIndicator& control, const QString& path) {
    // The control keeps no picture beyond the largest display, nor one without pixels; nor
    // is one written.
    if (Composed(control).CanvasBitmap().isNull()) throw NoPicture(control);
    if (path.endsWith(u".png", Qt::CaseInsensitive)) {
        const QImage shown = ShownPicture(Composed(control));
        if (shown.isNull()) throw NoPicture(control);
        if (!shown.save(path, "PNG"))
            throw UsageError{QStringLiteral("cannot write '%1'").arg(path), false};
        return;
    }
    QFile file(path);
    const QByteArray svg = Svg(control).toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(svg) != svg.size() ||
        !file.flush())
        throw UsageError{QStringLiteral("cannot write '%1'").arg(path), false};
}

int Run(int argc, char** argv) {
    std::optional<Options> options = ParseArguments(argc, argv);
    if (!options) {
        std::fputs(Usage().toUtf8().constData(), stdout);
        return 0;
    }
    QWidget parent;
    auto* control = new TOrvexLiquidIndicator(&parent);
    control->setPictureRatio(options->scale);
    if (options->mainWindowDisplay)
        SetUpMainDisplay(*control);
    else
        control->LoadFinished();
    for (const auto& [property, value] : options->writes)
        property.write(control, value);
    if (options->hover) {
        const QPointF inside(0, 0);
        QEnterEvent enter(inside, inside, inside);
        QCoreApplication::sendEvent(control, &enter);
    }
    QCoreApplication::sendPostedEvents();
    Write(*control, options->out);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Off screen: no display server is needed, unless the caller chose a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        return Run(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "orvex-render: %s\n", e.message.toUtf8().constData());
        if (e.pointToHelp) std::fprintf(stderr, "Try 'orvex-render --help'.\n");
        return kBadInput;
    }
}
