#pragma once
// The parts a value makes on first use (units, a default, a link, handlers,
// a file's date) and the text conversions of its typed access, shared by
// the files that implement TValueData: the class itself, its file texts and
// its dates. Not for use outside the value's own files.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

#include "data/node/ValueData.h"
#include "framework/DateUtils.h"

namespace morv {
namespace valuedata {

// 0 for a text that is no integer.
int TextToInt(const QString& AText);
// 0 for a text that is no number in the locale's format.
double TextToFloat(const QString& AText);
// 0 for an empty text or one that is no date.
TDateTime TextToDateTime(const QString& AText);
// Why a typed text is refused, in the interface language (section "New" of
// the language table), English where the table has no row; "%s" filled in
// one pass with AArgs.
QString RefusalText(const char* AIdent, const char* AEnglish, const QStringList& AArgs);

// A file's date shown in the locale's format: the file's text and date,
// and the text they were shown as.
struct TFileDate : TNodePart {
  QString fileText;
  QString shownText;
  TDateTime date = 0;
};

// What few values have: how a copy takes them, a file's date.
struct TValueRare : TNodePart {
  QString assignValueType;
  std::unique_ptr<TFileDate> fileDate;
};

// One handler, in a piece of its own made when it is first set: a value
// mostly has one of the four, and each takes 32 bytes.
template <class F>
class THandler {
 public:
  explicit operator bool() const { return FBox && static_cast<bool>(FBox->fn); }
  const F& Get() const {
    static const F none;
    return FBox ? FBox->fn : none;
  }
  // the piece stays once made: a reference Get gave stays valid
  void Set(F AHandler) {
    if (FBox) FBox->fn = std::move(AHandler);
    else if (AHandler) FBox.reset(new TBox{{}, std::move(AHandler)});
  }
  template <class... A>
  decltype(auto) operator()(A&&... AArgs) const {
    return FBox->fn(std::forward<A>(AArgs)...);
  }

 private:
  struct TBox : TNodePart {
    F fn;
  };
  std::unique_ptr<TBox> FBox;
};

// The handlers but the computed text, which the extra part holds itself: a
// register binds a computed text to thousands of values, which need none of
// the others.
struct TValueHandlers : TNodePart {
  THandler<TNotifyEvent> onChange;
  THandler<TNotifyEvent> onBeforeChange;
  THandler<TValueDataGetBoolValue> onGetBoolValue;
};

}  // namespace valuedata

// What a value with units, extra attributes, a link, a default or handlers
// has: kept small, many values of a register have units.
struct TValueData::TValueExtra : TValueData::TExtraText, TNodePart {
  // shared with other values until the first change (ShareUnit)
  std::shared_ptr<TUnitData> unit;
  const QString* defaultText = TNameTable::Empty();
  std::unique_ptr<TValueInfo> subInfo;
  // a text of the name table: links are the catalogue's few paths
  const QString* linkedValueName = TNameTable::Empty();
  std::unique_ptr<valuedata::TValueRare> rare;
  std::unique_ptr<valuedata::TValueHandlers> handlers;
  valuedata::THandler<TValueDataGetValue> onGetValue;

  const valuedata::TValueRare* Rare() const { return rare.get(); }
  valuedata::TValueRare& RareC() {
    if (!rare) rare = std::make_unique<valuedata::TValueRare>();
    return *rare;
  }
  const valuedata::TValueHandlers* Handlers() const { return handlers.get(); }
  valuedata::TValueHandlers& HandlersC() {
    if (!handlers) handlers = std::make_unique<valuedata::TValueHandlers>();
    return *handlers;
  }
};

inline TValueData::TValueExtra* TValueData::VX() const {
  return HasExtra() ? static_cast<TValueExtra*>(ExtraText()) : nullptr;
}

}  // namespace morv
