#pragma once
// The norm flags of the WPS screens: 32 by 16 pictures for EN/ISO, ASME and
// AWS, drawn from our own SVG sources at the screen's density. The list
// tree shows them in its first column, the list page and the new-WPS
// dialog beside their norm boxes.

#include <QChar>
#include <QPixmap>

namespace morv {

// The flag of a norm letter ("E", "A", "W"; the first letter counts); a
// null picture for any other letter. ADpr is the device pixel ratio.
QPixmap NormFlag(QChar ANorm, qreal ADpr = 1.0);
// The SVG source of a norm flag; empty for any other letter.
QByteArray NormFlagSvg(QChar ANorm);

}  // namespace morv
