#pragma once
// Small shared types of the document model: node states, GUI states, the
// errors the model raises and the callback types of the node classes.

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>

#include "framework/Object.h"
#include "framework/WorldNorm.h"

namespace morv {

class TBaseData;
class TValueData;

// ------------------------------------------------------------------ errors

// Base of the errors raised by the document model.
class EDataError : public std::runtime_error {
 public:
  explicit EDataError(const QString& AMessage) : std::runtime_error(AMessage.toStdString()) {}
};

// A node is not of the class an operation needs (an assignment between a
// value and a node that is no value, for instance).
class EInvalidCast : public EDataError {
 public:
  explicit EInvalidCast(const QString& AMessage = QStringLiteral("Invalid class typecast"))
      : EDataError(AMessage) {}
};

// A text that must be a number is none.
class EConvertError : public EDataError {
 public:
  explicit EConvertError(const QString& AMessage) : EDataError(AMessage) {}
};

// A dictionary already holds an entry under the key.
class EDuplicateKey : public EDataError {
 public:
  explicit EDuplicateKey(const QString& AKey)
      : EDataError(QStringLiteral("Duplicates not allowed: ") + AKey) {}
};

// An operation the class does not offer.
class ENotImplemented : public EDataError {
 public:
  ENotImplemented() : EDataError(QStringLiteral("not implemented")) {}
};

// ------------------------------------------------------------------ states

// A set of the members of E, whose values are single bits of a byte.
template <class E>
class TFlagSet {
 public:
  constexpr TFlagSet() = default;
  constexpr TFlagSet(E e) : FBitSet(static_cast<std::uint8_t>(e)) {}  // NOLINT
  constexpr TFlagSet(std::initializer_list<E> l) {
    for (auto e : l) FBitSet |= static_cast<std::uint8_t>(e);
  }
  constexpr bool contains(E e) const { return FBitSet & static_cast<std::uint8_t>(e); }
  constexpr bool isEmpty() const { return FBitSet == 0; }
  constexpr TFlagSet operator+(TFlagSet o) const { return FromBits(FBitSet | o.FBitSet); }
  constexpr TFlagSet operator-(TFlagSet o) const { return FromBits(FBitSet & ~o.FBitSet); }
  constexpr bool operator==(const TFlagSet&) const = default;
  constexpr std::uint8_t bits() const { return FBitSet; }
  static constexpr TFlagSet FromBits(std::uint8_t b) {
    TFlagSet s;
    s.FBitSet = b;
    return s;
  }

 private:
  std::uint8_t FBitSet = 0;
};

enum class TDataState : std::uint8_t { dsReading = 1, dsDestroying = 2 };
using TDataStates = TFlagSet<TDataState>;

enum class TGUIState : std::uint8_t {
  gsVisible = 1,
  gsEnable = 2,
  gsEdit = 4,
  gsButton = 8,
  gsFiltered = 16,
};
using TGUIStates = TFlagSet<TGUIState>;

// The GUI state of a node: which of the states apply and whether they have
// been worked out. Views work the states out; views and print texts read them.
// Kept in one byte: a document holds a state per node.
class TGUIStatus {
 public:
  // No states, not worked out.
  void Clear() { FBitSet = 0; }
  void IncludeState(TGUIState s) { SetStates(States() + s); }
  void ExcludeState(TGUIState s) { SetStates(States() - s); }
  void ChangeState(TGUIState AInclude, TGUIState AExclude) { SetStates(States() + AInclude - AExclude); }
  // Adds AInclude first, then removes AExclude.
  void ChangeState(TGUIStates AInclude, TGUIStates AExclude) { SetStates(States() + AInclude - AExclude); }
  void SetStates(TGUIStates s) { FBitSet = s.bits() | kCalced; }
  TGUIStates States() const { return TGUIStates::FromBits(FBitSet & ~kCalced); }
  bool isCalced() const { return FBitSet & kCalced; }
  void SetCalced(bool v) { FBitSet = v ? (FBitSet | kCalced) : (FBitSet & ~kCalced); }
  bool GetEnable() const { return States().contains(TGUIState::gsEnable); }

 private:
  static constexpr std::uint8_t kCalced = 0x80;
  std::uint8_t FBitSet = 0;
};

// A text of norm letters: "E" ISO/EN, "A" ASME, "W" AWS, "X" other.
using TWorldNorm = QString;

// The program-wide unit system, set by the application options (wuUS when
// imperial units are chosen, wuSI otherwise); nodes fall back to it.
TWorldUnitSystem ProgramUnitSystem();
void SetProgramUnitSystem(TWorldUnitSystem AUnitSystem);

// Whether an assignment notifies.
enum class TDataNoise : std::uint8_t { dnSilent, dnLoud };

// A date-time as a serial number: days since 1899-12-30 plus the time of
// day as a fraction; 0 is "no date".
using TDateTime = double;

// --------------------------------------------------------------- callbacks

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TParamChangedEvent = std::function<void(TValueData* Param)>;
// Renames a child for AssignTo_N: sets AName only for names it renames and
// leaves it empty otherwise.
using TAssignNameMapRef =
    std::function<void(TBaseData* ASource, TBaseData* ADest, QString& AName, const QString& ADataName)>;
using TMorvDataCallbackRef = std::function<void(TBaseData* AData)>;
// Returns true to stop the walk.
using TUloDataCallbackStopRef = std::function<bool(TBaseData* AData)>;

// ----------------------------------------------------------------- notices

// The task notices the document model sends.
namespace obs {
inline const QString ValueChanged = QStringLiteral("&ObsValueChanged");
inline const QString ListItemAdded = QStringLiteral("&ObsListItemAdded");
inline const QString ListItemDeleted = QStringLiteral("&ObsListItemDeleted");
inline const QString ListItemFocused = QStringLiteral("&ObsListItemFocused");
inline const QString ListFocusChanged = QStringLiteral("&ObsListFocusChanged");
inline const QString ListItemMovedUp = QStringLiteral("&ObsListItemMovedUp");
inline const QString ListItemMovedDown = QStringLiteral("&ObsListItemMovedDown");
}  // namespace obs

}  // namespace morv
