#pragma once
// What a row of the PQR list shows and how rows compare: one row per scope,
// its cells the values the field catalogue names, read through the scope
// (a value the scope lacks is its PQR's). The list, its sort and the list
// printout all use these, so the printout prints what the list shows.
//
// Also the alarm pictures of a scope's validity: on screen the image
// service's icons by logical name, in the printout four 48-pixel pictures
// of their own, both in the order of GetWarningImage (warning, alarm,
// expired, OK). And the help button's picture of the page and the window.

#include <QPixmap>
#include <QString>
#include <QStringList>

class QToolButton;

namespace morv {

class IImages;
class TmyImageList;
class TPQRScope;

// The display text of the scope's value ADataName (its look-up list's
// text; a measure with its unit), empty when the value is missing or its catalogue rules disable it.
QString PQRCellText(const TPQRScope* AScope, const QString& ADataName);
// The order of two scopes by their values of ADataName: dates and numbers
// by value (an empty one first), other texts without regard to case.
int ComparePQRScopes(const TPQRScope* A, const TPQRScope* B, const QString& ADataName);

// The program's help command brings no picture of its own: AButton, bound to
// it, shows the big help picture (taken from AImages when given), also after
// the command changes; a command with a picture of its own keeps that.
void PQRKeepHelpPicture(QToolButton* AButton, IImages* AImages);

// The logical names of the four alarm icons, in image index order.
QStringList PQRAlarmImageNames();
// The icon of image index AIndex (0 to 3) at ASize pixels; a null picture
// for index 4 (no image) or without the image service.
QPixmap PQRAlarmPixmap(IImages* AImages, int AIndex, int ASize = 16);
// The resource names (kind "printicons") of the four print pictures.
QStringList PQRPrintImageNames();
// The print picture of AIndex as PNG bytes (48 x 48); empty for index 4.
QByteArray PQRPrintImagePng(int AIndex);

}  // namespace morv
