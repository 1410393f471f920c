#pragma once
// The rules of the field catalogue.
//
// Many catalogue properties are small rules rather than fixed texts: a
// caption, a look-up list, an enabling or visibility flag that depends on
// the norm of the document, its unit system, a text variant or the values
// of neighbouring fields. Two rule languages exist:
//
// - condition rows (TMorvMatrixValue): one row per line, "{" condition "}"
//   value; the condition is a list of terms joined by "-and-" or "+"; the
//   first row that holds and has a value gives the result. Blanks are not
//   significant. Example: "{WN=EA-and-Procedure<135,@MAG}1".
// - the older per-entry form (TMatrixItem::GetWert), used for the
//   per-process enabling of pass fields and the "Enable" rule of PQR scopes.
//
// Rules are evaluated for every field a view shows, so each rule text is
// parsed once and kept by its text (a bounded cache). Evaluation is for the
// GUI thread only.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "data/node/DataTypes.h"

namespace morv {

class TBaseData;
class TValueData;
class TMatrixItem;

// ------------------------------------------------------------ domain hooks

// Which domain class a node is. The rules treat passes, WPS sections,
// qualifications, cost calculations and PQR scopes specially, but the data
// library does not know those classes: each domain library registers a test
// per class name in its register function. Without a registered test a node
// is of a class when its ClassName() is that name.
class TDataClassTests {
 public:
  using TTest = std::function<bool(const TBaseData* AData)>;
  // Files ATest under AClassName, replacing an earlier one.
  static void Register(const QString& AClassName, TTest ATest);
  static void Unregister(const QString& AClassName);
  // False for none.
  static bool Is(const TBaseData* AData, const QString& AClassName);
};

// The catalogue key of a process through the hook WeldProcessMatrixKey of
// data/Hooks.h (or its fallback).
QString RuleWeldProcessKey(const QString& AProcessID);

// ------------------------------------------------------------ condition rows

// What a condition row is evaluated against: the node (may be none), the
// world norm (taken from the node when not given) and the text variant.
class TMorvRuleContext {
 public:
  TMorvRuleContext(const TBaseData* AData, const QString& ATextVariante);
  TMorvRuleContext(const QString& AWorldNorm, const QString& ATextVariante);
  const TBaseData* Data() const { return FData; }
  // The node's world norm is worked out on first use only.
  const QString& WorldNorm() const;
  const QString& TextVariante() const { return FTextVariante; }

 private:
  const TBaseData* FData;
  mutable QString FWorldNorm;
  mutable bool FNormKnown;
  QString FTextVariante;
};

class TMorvMatrixValue {
 public:
  // ACondition evaluated for a node; the world norm is the node's. A text
  // that does not begin with "{" (after its blanks are removed), or any text
  // when there is no node, is the result itself, without blanks.
  static QString GetValue(const TBaseData* AData, const QString& ACondition,
                          const QString& ATextVariante = QString());
  // ACondition evaluated for a world norm without a node: terms that name a
  // value never hold, nor do unit-system terms.
  static QString GetValue(const QString& AWorldNorm, const QString& ACondition,
                          const QString& ATextVariante = QString());
  // The property AProperty of an entry evaluated as above; the parsed rule
  // is kept with the entry. No entry: the empty text.
  static QString GetItemValue(const TBaseData* AData, const TMatrixItem* AItem, const QString& AProperty,
                              const QString& ATextVariante = QString());
  static QString GetItemValue(const QString& AWorldNorm, const TMatrixItem* AItem, const QString& AProperty,
                              const QString& ATextVariante = QString());
  // The property name of a caption variant: "T" + ACondition.
  static QString GetTextField(const QString& ACondition) { return u'T' + ACondition; }

  // The steps of an evaluation, on texts without blanks (unparsed; GetValue
  // uses parsed forms with the same meaning).
  // The rows split at CR LF, CR or LF; the first non-empty row result.
  static QString Parse(const TMorvRuleContext& AContext, const QString& AText);
  // A row of one character is its result; otherwise its value when every
  // term of its condition holds, else empty.
  static QString MatchRow(const TMorvRuleContext& AContext, const QString& ARow);
  // Condition between the first character and the first "}", value after
  // it; without "}" (or with "}" first) no condition and the whole row.
  static void SeperateConditionAndValue(const QString& ARow, QString& ACondition, QString& AValue);
  static bool MatchOne(const TMorvRuleContext& AContext, const QString& ATerm);

  // Pattern match of a text against a list element: "*x*" x occurs, "*x" X
  // ends with x, "x*" X starts with x, else equality; letter case ignored.
  static bool MatchPattern(QStringView X, QStringView E);
  // A text split at ", " and ","; the empty text has no elements.
  static QStringList SplitList(const QString& AList);
};

// ------------------------------------------------------------ node helpers

enum class TDataEditType : std::uint8_t { teEdit = 1, teButton = 2, teCalculated = 4 };

// A set of TDataEditType.
class TDataEditTypes {
 public:
  constexpr TDataEditTypes() = default;
  constexpr TDataEditTypes(std::initializer_list<TDataEditType> l) {
    for (auto t : l) FBitSet |= static_cast<std::uint8_t>(t);
  }
  constexpr bool contains(TDataEditType t) const { return FBitSet & static_cast<std::uint8_t>(t); }
  constexpr bool isEmpty() const { return FBitSet == 0; }
  constexpr void include(TDataEditType t) { FBitSet |= static_cast<std::uint8_t>(t); }
  constexpr bool operator==(const TDataEditTypes&) const = default;

 private:
  std::uint8_t FBitSet = 0;
};

// Questions answered for any node from its governing catalogue entry
// (GetWorkMaItem); without an entry each answers false, the empty set or
// none.
class TBaseDataHelper {
 public:
  // False when the entry's "Depends" names a sibling value that is false;
  // false when the entry has "WorldNorm" and the node's norm is not part of
  // it; otherwise "Enable" as condition rows must begin with 1, E, N, S or T.
  static bool GetEnable(const TBaseData* AData);
  // "EditType" as condition rows: "E" teEdit, "B" teButton, "C" teCalculated.
  static TDataEditTypes GetMxEditTypes(const TBaseData* AData);
  // The value named by "RealData" (condition rows): a child of the node (of
  // a value: of its parent), else of that node's parent; none when it is no
  // value.
  static TValueData* GetMxRealValue(const TBaseData* AData);
  // The entry is built (its "Level" is not "A"), its "PrintParam" is set and
  // not "-", and AParam occurs in "PrintParam".
  static bool Printable(const TBaseData* AData, const QString& AParam);
  // Same class, and: values with equal texts; other nodes where every child
  // of the left has a same child on the right (the n-th child of a name
  // matched with the n-th of that name).
  static bool hasSameValues(const TBaseData* ALeft, const TBaseData* ARight);
};

}  // namespace morv
