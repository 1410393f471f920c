#pragma once
// Helpers shared by the RTF reader and writer; not for other callers.

#include <QByteArray>
#include <QChar>
#include <QImage>
#include <QStringList>

namespace morv::rtfinternal {

// Lengths: RTF counts in twips, the document in pixels at 96 dpi (15 twips each).
inline double TwipsToPx(double Twips) { return Twips / 15.0; }
inline int PxToTwips(double Px) { return qRound(Px * 15.0); }

// The character of a byte of Windows code page 1252.
QChar Cp1252ToUnicode(uchar B);
// The byte of a character in code page 1252, 0 when it has none.
uchar UnicodeToCp1252(QChar C);

// The character a control word stands for ("tab", "emdash", ...), a null character for others.
QChar SpecialChar(const QByteArray& Word);

// The words of a field instruction; quoted parts are one word without their quotes.
QStringList ParseFieldInstruction(const QString& Inst);
// A field made of one such name is a text object.
bool IsTextObjectName(const QString& Name);

// What is shown in place of a metafile that can't be drawn here.
QImage MetafilePlaceholder(QSize Size);

}  // namespace morv::rtfinternal
