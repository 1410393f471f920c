#pragma once
// The numbers inside a text: a text is split into its numbers and the text
// around them, so that every number can be converted and put back while the
// rest of the text stays as it was ("5 x 7", "5-7", "approx. 20").

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace morv {

struct TStringNumbers {
  // The marker that stands for a number in OutText.
  static inline const QString Marker = QStringLiteral("%##%");

  // The text with every number replaced by Marker.
  QString OutText;
  // The numbers in the order they stand in the text.
  std::vector<double> Numbers;

  // Splits Value. A number is a run of the digits 0-9 and the locale's
  // decimal separator, with a "-" directly in front when no number was
  // being read (a "-" right after a number separates: "5-7" holds 5 and 7).
  // A run that does not read as a number (a lone separator, "1.2.3")
  // stays text.
  void SetInText(const QString& Value);
  // Replaces every number of OutText by AFormat. Only the markers set by
  // SetInText are replaced: a Marker that stood in the text itself stays.
  void SetFormat(const QString& AFormat);
  bool hasNumbers() const { return !Numbers.empty(); }

  // The text with each number of Numbers (as the caller may have changed
  // them) written by AWrite in its place; the text around stays as read.
  QString Compose(const std::function<QString(double)>& AWrite) const;

 private:
  // The texts before, between and after the numbers: one more than there
  // are numbers.
  QStringList FParts{QString()};
};

}  // namespace morv
