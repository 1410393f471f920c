#pragma once
// Norm letters and unit systems.
//
// A norm is written as one letter: "E" ISO/EN, "A" ASME, "W" AWS, "X" other
// certificates; a set of norms is a text of letters ("EA", "AW", "EAW").

#include <QChar>
#include <QString>
#include <QStringList>

namespace morv {

// Operations on a norm-letter text.
struct TWorldNormHelper {
  // The first character, the null character for an empty text.
  static QChar C(const QString& ANorm);
  // ANorm equals one of ANorms, without regard to letter case.
  static bool isIn(const QString& ANorm, const QStringList& ANorms);
  // True for an empty AValue; otherwise ANorm is a non-empty part of AValue.
  static bool isIn(const QString& ANorm, const QString& AValue);
  // "E" (any case).
  static bool isISO(const QString& ANorm);
  // "A" or "W" (any case).
  static bool isUSS(const QString& ANorm);
  static bool isEmpty(const QString& ANorm) { return ANorm.isEmpty(); }
  // The name of the norm's standard family: "ASME" for "A...", "ISO" for
  // "E...", "AWS" for "W..."; empty otherwise (also for "X").
  static QString Caption(const QString& ANorm);
  // The language of texts of a norm: the GUI language ("xx") for every norm.
  static QString LangID(const QString& ANorm);
};

enum TWorldUnitSystem { wuNoSet = 0, wuSI = 1, wuUS = 2 };

struct TWorldUnitHelper {
  // "SI", "US", or empty for wuNoSet.
  static QString GetS(TWorldUnitSystem AUnitSystem);
};

}  // namespace morv
