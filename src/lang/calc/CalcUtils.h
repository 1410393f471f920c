#pragma once
// Arithmetic on the number texts of document values.
//
// Values are texts, and many of them hold one number or a range such as
// "10-12" (voltage, current, travel speed, thicknesses). The WPS passes, the
// WPQR records and the welder's material ranges compute on such texts with
// these helpers. Every number is read and written in the program's current
// number format (the default QLocale's decimal separator); an empty result
// text means "no result", nothing is raised for bad input. Rounding is the
// shared RoundFloat (halves away from zero).

#include <QAnyStringView>
#include <QString>
#include <cmath>
#include <limits>

namespace morv {

// A range of numbers that writes itself as text and collects the range of
// many values. A new record is empty: minimum +infinity, maximum -infinity,
// output format "%.3f".
class TMorvMinMax {
 public:
  TMorvMinMax() = default;
  // Sets the output format only; the range stays empty. Formats of one
  // floating-point argument: "%f", "%g", "%e" with an optional precision
  // (such as "%.3f", "%.1g"); any other text writes as "%.3f".
  explicit TMorvMinMax(const QString& AOutputFormat) : FOutputFormat(AOutputFormat) {}

  // Empty range, format "%.3f".
  void Clear();
  // Empty range; the format stays.
  void ClearMinMax() {
    Min = std::numeric_limits<double>::infinity();
    Max = -std::numeric_limits<double>::infinity();
  }
  // Widens the range to hold AMinMax.
  void AddMinMax(const TMorvMinMax& AMinMax);
  // Empty when the minimum is infinite; else the minimum in the output
  // format, followed by " - " and the maximum when the two differ.
  QString toString() const;
  // toString() as Latin-1 into ABuffer, as FormatFloatLatin1 writes (false
  // where toString() takes another way or the text does not fit).
  bool WriteLatin1(QChar ADecSep, char* ABuffer, qsizetype ACapacity, qsizetype& ASize) const;
  // One end in "%.3f", empty when that end is infinite.
  QString toStringMin() const;
  QString toStringMax() const;
  // False only when both ends are infinite.
  bool Valid() const { return !(std::isinf(Min) && std::isinf(Max)); }

  double Min = std::numeric_limits<double>::infinity();
  double Max = -std::numeric_limits<double>::infinity();
  QString FOutputFormat = QStringLiteral("%.3f");
};

class TMorvCalcUtils {
 public:
  // S1 x S2 rounded to ADigits decimals; empty unless both are numbers.
  static QString Multi(const QString& S1, const QString& S2, int ADigits);
  // S1 / S2 x AFaktor rounded to ADigits decimals; empty unless both are
  // numbers and S2 is not zero.
  static QString Divi(const QString& S1, const QString& S2, int ADigits, double AFaktor = 1.0);
  // S2 when S1 is empty, S1 when S2 is empty, else the smaller number as
  // written (not rounded); empty when either is not a number.
  static QString Min(const QString& S1, const QString& S2);
  // pi (d/2)^2 rounded; empty unless d is a number greater than 0.
  static QString CircleAreaByDiameter(const QString& ADiameter, int ADigits);
  // pi ((D/2)^2 - ((D - 2t)/2)^2) rounded; empty unless D and t are numbers
  // greater than 0 and D is greater than 2t.
  static QString RingAreaByDiameterAndThickness(const QString& AOuterDiameter, const QString& AWallThickness,
                                                int ADigits);
  // Reads a range text: runs of digits and the decimal separator are the
  // numbers, every other character separates them (a sign is not read).
  // The first number is the minimum, the second the maximum, further ones
  // are ignored; one number gives both ends; the ends are put in order.
  // Without any number both ends are 0 and the result is false.
  static bool GetMinMaxValues(const QString& AText, double& AMin, double& AMax);
  // The same with the decimal separator given: a caller reading many texts
  // asks the locale once.
  static bool GetMinMaxValues(const QString& AText, QChar ADecSep, double& AMin, double& AMax);
  // The same on a text in any form, read where it lies: a caller that
  // holds a value's stored text as Latin-1 bytes needs no QString of it.
  static bool GetMinMaxValues(QAnyStringView AText, QChar ADecSep, double& AMin, double& AMax);
  // The same into a record: a text without numbers leaves 0 and 0 in it.
  static bool GetMinMaxValues(const QString& AText, TMorvMinMax& AMinMax);

  // X in a C format of one floating-point argument (see TMorvMinMax), with
  // the current decimal separator.
  static QString FormatFloat(const QString& AFormat, double X);
  // The same text written as Latin-1 into ABuffer (ASize characters, no
  // terminator) with ADecSep as the separator, for a caller that compares
  // it with a stored text before it makes a QString. False where
  // FormatFloat takes the C formatter's way (a format other than the
  // program's lower-case plain ones, a number that is not finite), where
  // ADecSep is no Latin-1 character or the text does not fit.
  static bool FormatFloatLatin1(const QString& AFormat, double X, QChar ADecSep, char* ABuffer,
                                qsizetype ACapacity, qsizetype& ASize);
  // X rounded to ADigits decimals, in the shortest general form.
  static QString RoundedText(double X, int ADigits);
};

}  // namespace morv
