#include "procedureui/NormFlags.h"

#include <QHash>
#include <QPainter>
#include <cmath>
#include <QSvgRenderer>

namespace morv {

QByteArray NormFlagSvg(QChar ANorm) {
  switch (ANorm.toUpper().unicode()) {
    case u'E':  // blue field, ring of twelve yellow stars (dots at this size)
    {
      QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="16" viewBox="0 0 32 16">)"
                       R"(<rect width="32" height="16" fill="#003399"/>)";
      for (int i = 0; i < 12; ++i) {
        const double a = i * 3.14159265358979 / 6.0;
        svg += QStringLiteral(R"(<circle cx="%1" cy="%2" r="0.9" fill="#FFCC00"/>)")
                   .arg(16 + 5.2 * std::sin(a), 0, 'f', 2)
                   .arg(8 - 5.2 * std::cos(a), 0, 'f', 2)
                   .toLatin1();
      }
      return svg + "</svg>";
    }
    case u'A': {  // red and white stripes, blue canton
      QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="16" viewBox="0 0 32 16">)"
                       R"(<rect width="32" height="16" fill="#FFFFFF"/>)";
      for (int i = 0; i < 7; ++i)
        svg += QStringLiteral(R"(<rect y="%1" width="32" height="1.23" fill="#B22234"/>)")
                   .arg(i * 2.46, 0, 'f', 2)
                   .toLatin1();
      return svg + R"(<rect width="13" height="8.6" fill="#3C3B6E"/></svg>)";
    }
    case u'W':  // a blue field with the letters of the society
      return R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="16" viewBox="0 0 32 16">)"
             R"(<rect width="32" height="16" fill="#1F3A93"/><rect y="12" width="32" height="4" fill="#B22234"/>)"
             R"(<text x="16" y="10.5" font-family="sans-serif" font-size="9" font-weight="bold" fill="#FFFFFF" )"
             R"(text-anchor="middle">AWS</text></svg>)";
    default: return {};
  }
}

QPixmap NormFlag(QChar ANorm, qreal ADpr) {
  static QHash<QString, QPixmap> cache;
  const QChar norm = ANorm.toUpper();
  const QString key = QString(norm) + QString::number(ADpr);
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  const QByteArray svg = NormFlagSvg(norm);
  QPixmap pix;
  if (!svg.isEmpty()) {
    QImage img(QSize(32, 16) * ADpr, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter p(&img);
    renderer.render(&p);
    p.end();
    pix = QPixmap::fromImage(img);
    pix.setDevicePixelRatio(ADpr);
  }
  cache.insert(key, pix);
  return pix;
}

}  // namespace morv
