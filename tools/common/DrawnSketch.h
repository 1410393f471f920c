#pragma once
// A drawn single-V butt joint for the printout tools, benchmarks and tests
// that need a sketch picture without the sketch library (which reads its
// files and needs the sketch dialog): the joint with its opening angle, gap
// and thickness, or the same joint with four passes signed by ASigns.

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include "data/node/DataUtils.h"

namespace morv::shots {

// The joint (AFill false) or its pass sequence (true) as picture text (PNG);
// the passes are signed by the first four of ASigns.
inline QString DrawnJointSketch(bool AFill, const QStringList& ASigns = {"1", "2", "3", "4"}) {
  QImage image(480, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 3));
  QPainterPath left, right;
  left.moveTo(20, 80);
  left.lineTo(200, 80);
  left.lineTo(232, 220);
  left.lineTo(232, 250);
  left.lineTo(20, 250);
  left.closeSubpath();
  right.moveTo(460, 80);
  right.lineTo(280, 80);
  right.lineTo(248, 220);
  right.lineTo(248, 250);
  right.lineTo(460, 250);
  right.closeSubpath();
  p.fillPath(left, QColor(225, 225, 225));
  p.fillPath(right, QColor(225, 225, 225));
  p.drawPath(left);
  p.drawPath(right);
  p.setFont(QFont(QStringLiteral("Liberation Sans"), 16));
  if (AFill) {
    p.setPen(QPen(Qt::black, 2));
    for (int i = 0; i < 4; ++i) {
      const int y = 230 - i * 40;
      p.drawEllipse(QPointF(240, y), 18 + i * 10, 16);
      p.drawText(QRectF(220, y - 14, 40, 28), Qt::AlignCenter, ASigns.value(i));
    }
  } else {
    p.setPen(QPen(Qt::black, 1.5));
    p.drawText(QRectF(210, 30, 60, 30), Qt::AlignCenter, QStringLiteral("60°"));
    p.drawText(QRectF(236, 252, 80, 30), Qt::AlignLeft, QStringLiteral("b = 2"));
    p.drawText(QRectF(360, 150, 80, 30), Qt::AlignLeft, QStringLiteral("t = 12"));
  }
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return BytesToPicText(bytes);
}

}  // namespace morv::shots
