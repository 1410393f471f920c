#include "data/node/ValueData.h"

#include "data/Hooks.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <typeinfo>
#include <utility>

#include "data/io/FileTexts.h"
#include "data/node/DataUtils.h"
#include "data/node/NodePool_p.h"
#include "framework/DateUtils.h"
#include "framework/NumberUtils.h"
#include "framework/StringUtils.h"

namespace morv {

// --------------------------------------------------------------- TValueType

QString TValueType::Name(TValueTypeEnum AType) {
  switch (AType) {
    case TValueTypeEnum::vtNone:
      return QString();
    case TValueTypeEnum::vtString:
      return QStringLiteral("Text");
    case TValueTypeEnum::vtInteger:
      return QStringLiteral("Int");
    case TValueTypeEnum::vtFloat:
      return QStringLiteral("Float");
    case TValueTypeEnum::vtBool:
      return QStringLiteral("Bool");
    case TValueTypeEnum::vtRtf:
      return QStringLiteral("Rtf");
    case TValueTypeEnum::vtMemo:
      return QStringLiteral("Memo");
    case TValueTypeEnum::vtDate:
      return QStringLiteral("Date");
    case TValueTypeEnum::vtHour:
      return QStringLiteral("Hour");
  }
  return QString();
}

TValueTypeEnum TValueType::FromName(const QString& AName) {
  static const std::pair<const char16_t*, TValueTypeEnum> names[] = {
      {u"TEXT", TValueTypeEnum::vtString}, {u"INT", TValueTypeEnum::vtInteger},
      {u"FLOAT", TValueTypeEnum::vtFloat}, {u"MEMO", TValueTypeEnum::vtMemo},
      {u"HOUR", TValueTypeEnum::vtHour},   {u"DATE", TValueTypeEnum::vtDate},
      {u"BOOL", TValueTypeEnum::vtBool},   {u"RTF", TValueTypeEnum::vtRtf},
  };
  for (const auto& [name, type] : names)
    if (AName.compare(QStringView(name), Qt::CaseInsensitive) == 0) return type;
  return TValueTypeEnum::vtNone;
}

// ------------------------------------------------------------------ helpers

bool TextToBool(const QString& AText) {
  const QString t = AText.trimmed();
  if (t.compare(u"true", Qt::CaseInsensitive) == 0) return true;
  if (t.compare(u"false", Qt::CaseInsensitive) == 0) return false;
  double x = 0;
  return StrToFloatLocale(t, x) && x != 0;
}

namespace {
int TextToInt(const QString& AText) {
  bool ok = false;
  const int v = AText.trimmed().toInt(&ok);
  return ok ? v : 0;
}

double TextToFloat(const QString& AText) {
  double x = 0;
  return StrToFloatLocale(AText, x) ? x : 0.0;
}

TDateTime TextToDateTime(const QString& AText) {
  if (AText.trimmed().isEmpty()) return 0;
  QDateTime dt;
  if (!TryStrToDateTime(AText, dt)) return 0;
  return DateTimeToSerial(dt);
}

// Reads the text as hexadecimal digits (at most eight, as a 32-bit number).
int HexToInt(const QString& AText) {
  if (AText.isEmpty() || AText.size() > 8) return 0;
  quint32 v = 0;
  for (QChar c : AText) {
    const int d = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
    if (d < 0) return 0;
    v = v * 16 + static_cast<quint32>(d);
  }
  return static_cast<int>(v);
}

// Default service: no conversion, the stored text with the stored unit.
class TUnconvertedUnitTexts : public IValueUnitTexts {
 public:
  QString OutText(const TValueData& AValue, bool AValueOnly) const override {
    const QString text = AValue.GetValue();
    const QString unit = UnitText(AValue);
    return AValueOnly || unit.isEmpty() ? text : text + u' ' + unit;
  }
  QString UnitText(const TValueData& AValue) const override {
    return AValue.hasUnit() ? AValue.AUnit().XUnit : QString();
  }
};


// Link chains that run in a circle would recurse without end; a chain this
// long is broken.
constexpr int kMaxLinkDepth = 32;
int g_linkDepth = 0;
struct LinkDepthGuard {
  LinkDepthGuard() { ++g_linkDepth; }
  ~LinkDepthGuard() { --g_linkDepth; }
  bool tooDeep() const { return g_linkDepth > kMaxLinkDepth; }
};
}  // namespace

const IValueUnitTexts& ValueUnitTexts() {
  static const TUnconvertedUnitTexts unconverted;
  const auto& service = DataHooks().ValueUnitTexts;
  return service ? *service : unconverted;
}

// --------------------------------------------------------------- TValueInfo

const QString* TValueInfo::Find(const QString& Key) const {
  for (const auto& [k, v] : FEntries)
    if (k == Key) return &v;
  return nullptr;
}

QString TValueInfo::GetValue(const QString& Key) const {
  const QString* v = Find(Key);
  return v ? *v : QString();
}

bool TValueInfo::GetB(const QString& Key) const {
  const QString* v = Find(Key);
  return v && TextToBool(*v);
}

double TValueInfo::GetD(const QString& Key) const {
  const QString* v = Find(Key);
  return v ? TextToFloat(*v) : 0.0;
}

int TValueInfo::GetI(const QString& Key) const {
  const QString* v = Find(Key);
  return v ? TextToInt(*v) : 0;
}

void TValueInfo::SetValue(const QString& Key, const QString& Value) {
  for (auto& [k, v] : FEntries)
    if (k == Key) {
      v = Value;
      return;
    }
  FEntries.emplace_back(Key, Value);
}

void TValueInfo::SetB(const QString& Key, bool Value) {
  SetValue(Key, Value ? QStringLiteral("True") : QStringLiteral("False"));
}

void TValueInfo::SetD(const QString& Key, double Value) { SetValue(Key, FloatToStrLocale(Value)); }

void TValueInfo::SetI(const QString& Key, int Value) { SetValue(Key, QString::number(Value)); }

void TValueInfo::Assign(const TValueInfo& Source) {
  if (&Source == this) return;
  for (const auto& [k, v] : Source.FEntries) SetValue(k, v);
}

// --------------------------------------------------------------- TValueData

namespace {

// A file's date shown in the locale's format: the file's text and date,
// and the text they were shown as.
struct TFileDate : TNodePart {
  QString fileText;
  QString shownText;
  TDateTime date = 0;
};

// What few values have: the texts of copies and prints, a file's date.
struct TValueRare : TNodePart {
  QString assignValueType;
  QString saveValue;
  QString printFieldName;
  std::unique_ptr<TFileDate> fileDate;
};

// One handler, in a piece of its own made when it is first set: a value
// mostly has one of the five, and each takes 32 bytes.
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
  THandler<TValueDataGetValueRef> onGetValueRef;
  THandler<TValueDataGetBoolValue> onGetBoolValue;
};

}  // namespace

// What a value with units, extra attributes, a link, a default or handlers
// has: kept small, many values of a register have units.
struct TValueData::TValueExtra : TValueData::TExtraText, TNodePart {
  // shared with other values until the first change (ShareUnit)
  std::shared_ptr<TUnitData> unit;
  const QString* defaultText = TNameTable::Empty();
  std::unique_ptr<TValueInfo> subInfo;
  // a text of the name table: links are the catalogue's few paths
  const QString* linkedValueName = TNameTable::Empty();
  std::unique_ptr<TValueRare> rare;
  std::unique_ptr<TValueHandlers> handlers;
  THandler<TValueDataGetValue> onGetValue;

  const TValueRare* Rare() const { return rare.get(); }
  TValueRare& RareC() {
    if (!rare) rare = std::make_unique<TValueRare>();
    return *rare;
  }
  const TValueHandlers* Handlers() const { return handlers.get(); }
  TValueHandlers& HandlersC() {
    if (!handlers) handlers = std::make_unique<TValueHandlers>();
    return *handlers;
  }
};

TValueData::TValueData() { MarkAsValue(); }

TValueData::TValueData(TBaseData* AParentData, const QString& ANodeName)
    : TBaseData(AParentData, ANodeName) {
  MarkAsValue();
}

TValueData::TValueData(TBaseData* Owner, const QString& ANodeName, const QString& _AUnit,
                       TValueTypeEnum AType)
    : TValueData(Owner, ANodeName) {
  if (!_AUnit.isEmpty()) AUnit().XUnit = _AUnit;
  FVType = AType;
}

TValueData::TValueData(TBaseData* AParentData, const QString* AInternedName, TValueTypeEnum AType)
    : TBaseData(AParentData, AInternedName) {
  MarkAsValue();
  FVType = AType;
}

TValueData::~TValueData() {
  TValueExtra* x = VX();
  ReleaseText();
  delete x;
}

TValueData::TValueExtra* TValueData::VX() const {
  return HasExtra() ? static_cast<TValueExtra*>(ExtraText()) : nullptr;
}

TValueData::TValueExtra& TValueData::VXc() {
  if (TValueExtra* x = VX()) return *x;
  // a value with an extra part holds its text as a string (the writers
  // copy kept bytes only for plain values)
  if (HasFileBytes()) ExpandFileBytes();
  auto* x = new TValueExtra;
  x->text = TextBox();
  FText = reinterpret_cast<std::uintptr_t>(static_cast<TExtraText*>(x)) | kExtraTag;
  return *x;
}

const QString& TValueData::Default() const { return VX() ? *VX()->defaultText : *TNameTable::Empty(); }

void TValueData::SetDefault(const QString& ADefault) {
  if (!ADefault.isEmpty() || VX()) VXc().defaultText = TNameTable::Intern(ADefault);
}

// ------------------------------------------------------------ file bytes

namespace {

// A file's text kept as bytes: its length, then the bytes and a zero, in
// one piece of the node pool (texts longer than the pool serves stay
// strings).
struct TFileBytes {
  std::uint16_t size;
  char bytes[1];
  static std::size_t Footprint(std::size_t ASize) { return offsetof(TFileBytes, bytes) + ASize + 1; }
};
constexpr std::size_t kMaxFileBytes = nodepool::kMaxPooled - offsetof(TFileBytes, bytes) - 1;

TFileBytes* FileBytesOf(std::uintptr_t ABits) { return reinterpret_cast<TFileBytes*>(ABits & ~std::uintptr_t(1)); }

}  // namespace

bool TValueData::TakesFileText() const {
  if (FText || FUpdateCount > 0) return false;
  if (FVType != TValueTypeEnum::vtString && FVType != TValueTypeEnum::vtInteger && FVType != TValueTypeEnum::vtBool)
    return false;
  // a value of a class of its own may react to its text in its overrides
  if (typeid(*this) != typeid(TValueData)) return false;
  return !NoticeHasListeners(true);
}

bool TValueData::TakeSharedText(TTextBox* ABox) {
  if (!ABox || ABox->text.isEmpty() || !TakesFileText()) return false;
  FText = reinterpret_cast<std::uintptr_t>(ABox->Ref());
  // what SetValue does after storing, as TakeFileBytes
  SetModified(true);
  InternalChange();
  return true;
}

bool TValueData::TakeFileBytes(const char* AText, std::size_t ASize) {
  if (ASize == 0 || ASize > kMaxFileBytes || !TakesFileText()) return false;
  auto* kept = static_cast<TFileBytes*>(nodepool::PartAllocate(TFileBytes::Footprint(ASize)));
  unsigned char high = 0;
  for (std::size_t i = 0; i < ASize; ++i) {
    high |= static_cast<unsigned char>(AText[i]);
    kept->bytes[i] = AText[i];
  }
  if (high & 0x80) {
    // not ASCII: read as the string it is, so that the save writes what that string writes
    nodepool::PartFree(kept, TFileBytes::Footprint(ASize));
    return false;
  }
  kept->bytes[ASize] = 0;
  kept->size = static_cast<std::uint16_t>(ASize);
  FText = reinterpret_cast<std::uintptr_t>(kept) | kBytesTag;
  // what SetValue does after storing, for a value nobody listens to and
  // without handlers
  SetModified(true);
  InternalChange();
  return true;
}

std::uintptr_t TValueData::FileTextWord(const char* AText, std::size_t ASize) {
  if (ASize == 0 || ASize > kMaxFileBytes) return 0;
  // ASCII only: the high bits of the text read a word at a time, never past
  // its end (the last word overlaps the one before; a short text is read as
  // two overlapping halves or byte by byte)
  const auto word = [AText](std::size_t AAt, auto AType) {
    decltype(AType) v;
    std::memcpy(&v, AText + AAt, sizeof v);
    return std::uint64_t{v};
  };
  std::uint64_t high = 0;
  if (ASize >= 8) {
    for (std::size_t i = 0; i + 8 < ASize; i += 8) high |= word(i, std::uint64_t{});
    high |= word(ASize - 8, std::uint64_t{});
  } else if (ASize >= 4) {
    high = word(0, std::uint32_t{}) | word(ASize - 4, std::uint32_t{});
  } else {
    for (std::size_t i = 0; i < ASize; ++i) high |= static_cast<unsigned char>(AText[i]);
  }
  if (high & 0x8080808080808080ULL) return 0;
  auto* kept = static_cast<TFileBytes*>(nodepool::PartAllocate(TFileBytes::Footprint(ASize)));
  std::memcpy(kept->bytes, AText, ASize);
  kept->bytes[ASize] = 0;
  kept->size = static_cast<std::uint16_t>(ASize);
  return reinterpret_cast<std::uintptr_t>(kept) | kBytesTag;
}

std::uintptr_t TValueData::BoxTextWord(TTextBox* ABox) {
  return ABox && !ABox->text.isEmpty() ? reinterpret_cast<std::uintptr_t>(ABox->Ref()) : 0;
}

void TValueData::ReleaseTextWord(std::uintptr_t AWord) noexcept {
  if (!AWord || AWord == kEmptyTextWord || AWord == kDefaultTextWord) return;
  if ((AWord & kTagMask) == kBytesTag) {
    TFileBytes* kept = FileBytesOf(AWord);
    nodepool::PartFree(kept, TFileBytes::Footprint(kept->size));
  } else {
    TTextBox::Release(reinterpret_cast<TTextBox*>(AWord));
  }
}

const char* TValueData::TextWordBytes(std::uintptr_t AWord, std::size_t& ASize) {
  if ((AWord & kTagMask) != kBytesTag) return nullptr;
  const TFileBytes* kept = FileBytesOf(AWord);
  ASize = kept->size;
  return kept->bytes;
}

const QString* TValueData::TextWordBox(std::uintptr_t AWord) {
  return AWord && (AWord & kTagMask) == 0 ? &reinterpret_cast<TTextBox*>(AWord)->text : nullptr;
}

QString TValueData::TextOfWord(std::uintptr_t AWord, TValueTypeEnum AType) {
  QString text;
  if (const QString* box = TextWordBox(AWord)) {
    text = *box;
  } else {
    std::size_t size = 0;
    const char* bytes = TextWordBytes(AWord, size);
    if (bytes) text = QString::fromLatin1(bytes, static_cast<qsizetype>(size));
  }
  // as the value's read turns the file's text into a memo's
  if (AType == TValueTypeEnum::vtMemo) text.replace(QStringLiteral(" #xD "), QStringLiteral("\r\n"));
  return text;
}

void TValueData::AdoptTextWord(std::uintptr_t AWord) {
  if (!AWord || AWord == kDefaultTextWord) return;
  if (AWord == kEmptyTextWord) {
    StoreText(QString());
    return;
  }
  // the word as it is where a value keeps its file text so
  if (TakesFileText()) {
    FText = AWord;
    return;
  }
  const QString text = TextOfWord(AWord, FVType);
  ReleaseTextWord(AWord);
  StoreText(text);
}

const char* TValueData::FileBytes(std::size_t& ASize) const {
  if (!HasFileBytes()) return nullptr;
  const TFileBytes* kept = FileBytesOf(FText);
  ASize = kept->size;
  return kept->bytes;
}

void TValueData::ExpandFileBytes() const {
  const TFileBytes* kept = FileBytesOf(FText);
  // a short text comes back as the box the other values of that text share
  TTextBox* shared = dataxml::FileTextBox(kept->bytes, kept->size);
  TTextBox* box = shared ? shared->Ref() : new TTextBox(QString::fromLatin1(kept->bytes, kept->size));
  const_cast<TValueData*>(this)->DropFileBytes();
  const_cast<TValueData*>(this)->SetTextBox(box);
}

void TValueData::DropFileBytes() {
  if (!HasFileBytes()) return;
  TFileBytes* kept = FileBytesOf(FText);
  nodepool::PartFree(kept, TFileBytes::Footprint(kept->size));
  FText = 0;
}

void TValueData::StoreText(const QString& AText) {
  DropFileBytes();
  TTextBox* box = TextBox();
  if (box && box->HeldAlone()) {
    box->text = AText;
    return;
  }
  // the new box first: AText may be the text of the box let go
  TTextBox* next = nullptr;
  if (!AText.isEmpty()) {
    TTextBox* shared = dataxml::SharedTextBox(AText);
    next = shared ? shared->Ref() : new TTextBox(AText);
  }
  // a shared box has other holders: letting go of it frees nothing
  TTextBox::Release(box);
  SetTextBox(next);
}

void TValueData::ReleaseText() noexcept {
  if (HasFileBytes()) DropFileBytes();
  else TTextBox::Release(TextBox());
  FText = 0;  // the extra part, if any, is the caller's to delete
}

// ------------------------------------------------------------ text

QString TValueData::GetValue() const {
  TValueData* linked = nullptr;
  if (GetLinkedValue(linked)) return linked->GetS();
  return StoredText();
}

QString TValueData::GetS() const {
  if (const TValueExtra* x = VX(); x && x->onGetValue) return x->onGetValue(const_cast<TValueData*>(this));
  if (const TValueHandlers* r = VX() ? VX()->Handlers() : nullptr) {
    if (r->onGetValueRef) return r->onGetValueRef(const_cast<TValueData*>(this));
  }
  return GetValue();
}

void TValueData::SetValue(const QString& Value) {
  TValueData* linked = nullptr;
  if (GetLinkedValue(linked)) {
    LinkDepthGuard guard;
    if (!guard.tooDeep()) linked->SetValue(Value);
    return;
  }
  if (Value == StoredText()) return;
  DoBeforeChange();
  QString newText = Value;
  bool canChange = true;
  NotifyValueObserversChanging(this, newText, canChange, true);
  if (!canChange) return;
  StoreText(newText);
  SetModified(true);
  InternalChange();
  NotifyValueObserversChanged(GetValue(), this, true);
  NotifyTaskObservers(obs::ValueChanged, this, true);
  DoChange();
}

void TValueData::SetFieldDefaultOfNew(const QString& AText) {
  BeginUpdate();
  // an extra part may hold handlers or a link
  if (VX() || NoticeHasListeners(true)) {
    SetValue(AText);
  } else if (AText != StoredText()) {
    StoreText(AText);
    SetModified(true);
    InternalChange();
    // a handler above (DoParamChanged2) may have begun to listen
    if (NoticeHasListeners(true)) {
      NotifyValueObserversChanged(GetValue(), this, true);
      NotifyTaskObservers(obs::ValueChanged, this, true);
    }
    // and may have given the value a handler of its own
    DoChange();
  }
  EndUpdate();
}

void TValueData::hasChanged() {
  InternalChange();
  NotifyValueObserversChanged(GetValue(), this, true);
  NotifyTaskObservers(obs::ValueChanged, this, true);
  DoChange();
}

void TValueData::UpdateGUI() { NotifyValueObserversChanged(GetS(), this, true); }

void TValueData::InternalChange() {
  TBaseData* parent = ParentData();
  if (FUpdateCount == 0 && parent && !parent->DataReading() && !parent->TBaseData::Updating())
    parent->ValueChanged(this);
  for (TBaseData* p = ParentData(); p; p = p->ParentData()) p->DoParamChanged2(this);
}

namespace {

// A refusal in the interface language (section "New" of the language table),
// English where the table has no row; "%s" filled in one pass.
QString RefusalText(const char* AIdent, const char* AEnglish, const QStringList& AArgs) {
  const auto& translate = DataHooks().MatrixTranslator;
  QString text = translate ? translate(QStringLiteral("New"), QLatin1String(AIdent)) : QString();
  if (text.isEmpty()) text = QString::fromUtf8(AEnglish);
  return ReplacePlaceholders(text, AArgs);
}

}  // namespace

QString TValueData::TextRefusal(const QString& AText) const {
  if (FVType == TValueTypeEnum::vtMemo && AText.contains(QLatin1String(" #xD ")))
    return RefusalText("xlT_msg_ValueLineBreakCode",
                       "\" #xD \" is how the file writes a line break: write a line break instead", {});
  if (FVType == TValueTypeEnum::vtDate) {
    QDate date;
    if (AText.trimmed().isEmpty() || TryStrToDate(AText, date)) return QString();
    return RefusalText("xlT_msg_ValueNoDate", "\"%s\" is no date: write a date such as %s",
                       {AText, DateToStr(Today())});
  }
  if (FVType != TValueTypeEnum::vtFloat) return QString();
  const QChar separator = LocaleDecimalSeparator();
  if (separator == u'.') return QString();
  for (qsizetype i = 1; i < AText.size(); ++i)
    if (AText.at(i) == u'.' && AText.at(i - 1) >= u'0' && AText.at(i - 1) <= u'9')
      return RefusalText("xlT_msg_ValueNoNumber",
                         "\"%s\" is no number here: write decimals with \"%s\" and no thousands separator",
                         {AText, QString(separator)});
  return QString();
}

bool TValueData::isEmpty() const {
  if (FVType == TValueTypeEnum::vtDate) return GetasDateS().isEmpty();
  return GetS().isEmpty();
}

// ------------------------------------------------------------ links

const QString& TValueData::LinkedValueName() const {
  static const QString empty;
  const TValueExtra* x = VX();
  return x ? *x->linkedValueName : empty;
}

void TValueData::SetLinkedValueName(const QString& AName) {
  if (!AName.isEmpty() || VX()) VXc().linkedValueName = TNameTable::Intern(AName);
}

void TValueData::SetInternedLinkedValueName(const QString* AName) {
  if (!AName) AName = TNameTable::Empty();
  if (!AName->isEmpty() || VX()) VXc().linkedValueName = AName;
}

bool TValueData::GetLinkedValue(TValueData*& ALinkedValue) const {
  ALinkedValue = nullptr;
  const QString& link = LinkedValueName();
  if (link.isEmpty()) return false;
  LinkDepthGuard guard;
  if (guard.tooDeep()) return false;
  const QStringList parts = link.split(u'.');
  const QString& last = parts.last();
  const TBaseData* node = ParentData();
  for (const QString& part : parts) {
    if (!node) return false;
    if (part == u"P") {
      node = node->ParentData();
    } else if (part == last) {
      ALinkedValue = node->ValueD(part);
      // A value linked to itself holds its own text.
      if (ALinkedValue == this) ALinkedValue = nullptr;
      return ALinkedValue != nullptr;
    } else {
      node = node->DataD(part);
    }
  }
  return false;
}

TValueData* TValueData::GetSiblingValue(const QString& AName) const {
  return ParentData() ? ParentData()->ValueD(AName) : nullptr;
}

// ------------------------------------------------------------ typed access

int TValueData::GetAsInteger() const { return TextToInt(GetS()); }

int TValueData::GetIr() const { return TextToInt(GetValue()); }

bool TValueData::GetAsBoolean() const {
  if (const TValueHandlers* r = VX() ? VX()->Handlers() : nullptr; r && r->onGetBoolValue)
    return r->onGetBoolValue(const_cast<TValueData*>(this));
  return TextToBool(GetValue());
}

double TValueData::GetasF() const { return TextToFloat(GetValue()); }

void TValueData::SetasF(double Value) { SetValue(FloatToStrLocale(Value)); }

TDateTime TValueData::GetDT() const { return TextToDateTime(GetValue()); }

void TValueData::SetDT(TDateTime Value) {
  SetValue(Value == 0 ? QString() : DateTimeToStr(SerialToDateTime(Value)));
}

namespace {

// The text the default locale writes for a date, and whether that text reads
// back as the same date: a register reads thousands of dates, most of them
// the same few, and writing a date in the locale's format and reading it
// again cost more than the rest of the value's read. Kept per thread until
// the default locale changes (the formats follow the locale alone).
struct TShownDate {
  TDateTime date = -1;
  QString text;
  bool readsBack = false;
};

const TShownDate& ShownDate(TDateTime ADate) {
  constexpr std::size_t kSlots = 256;
  thread_local QLocale known = QLocale::c();
  thread_local std::array<TShownDate, kSlots> table;
  if (const QLocale now; now != known) {
    table.fill(TShownDate());
    known = now;
  }
  // by the day: the dates of a file lie close together, and days in a row
  // take slots in a row
  TShownDate& slot = table[static_cast<std::size_t>(static_cast<std::int64_t>(ADate)) % kSlots];
  if (slot.date != ADate) {
    slot.date = ADate;
    slot.text = DateTimeToStr(SerialToDateTime(ADate));
    slot.readsBack = TextToDateTime(slot.text) == ADate;
  }
  return slot;
}

}  // namespace

void TValueData::SetFileDate(const QString& AFileText, TDateTime ADate) {
  if (ADate < 1) {
    // a "DT" that is no date leaves no date
    if (TValueRare* rare = VX() ? VX()->rare.get() : nullptr) rare->fileDate.reset();
    SetDT(0);
    return;
  }
  SetValue(AFileText);
  TValueData* linked = nullptr;
  // the common case: the file's text is the date as this locale writes it
  const TShownDate& shown = ShownDate(ADate);
  const bool asShown = StoredText() == shown.text;
  const bool readsBack = asShown && shown.readsBack;
  if (GetLinkedValue(linked) || asShown) {
    if (linked || !readsBack) {
      if (TextToDateTime(GetValue()) != ADate) SetDT(ADate);
    }
    if (TValueRare* rare = VX() ? VX()->rare.get() : nullptr) rare->fileDate.reset();
    return;
  }
  // otherwise the date is shown as this locale writes it, and saved as it was read
  SetDT(ADate);
  auto kept = std::make_unique<TFileDate>();
  kept->fileText = AFileText;
  kept->shownText = StoredText();
  kept->date = ADate;
  VXc().RareC().fileDate = std::move(kept);
}

bool TValueData::isShownDate(const char* AText, std::size_t ASize, TDateTime ADate) {
  if (ADate < 1 || ASize == 0) return false;
  const TShownDate& shown = ShownDate(ADate);
  if (!shown.readsBack || shown.text.size() != static_cast<qsizetype>(ASize)) return false;
  for (std::size_t i = 0; i < ASize; ++i)
    if (static_cast<unsigned char>(AText[i]) >= 0x80 || shown.text.at(static_cast<qsizetype>(i)) != QLatin1Char(AText[i]))
      return false;
  return true;
}

bool TValueData::FileDate(QString& AFileText, TDateTime& ADate) const {
  const TValueRare* rare = VX() ? VX()->Rare() : nullptr;
  const TFileDate* kept = rare ? rare->fileDate.get() : nullptr;
  if (!kept || kept->shownText != StoredText()) return false;
  AFileText = kept->fileText;
  ADate = kept->date;
  return true;
}

TDateTime TValueData::GetDate() const { return std::trunc(GetDT()); }

void TValueData::SetDate(TDateTime Value) { SetDT(std::trunc(Value)); }

TDateTime TValueData::GetasDT() const { return TextToDateTime(GetS()); }

TDateTime TValueData::GeastDate() const { return std::trunc(GetasDT()); }

QString TValueData::GetasDateS() const {
  const TDateTime dt = GetasDT();
  return dt >= 1 ? DateToStr(SerialToDateTime(dt).date()) : QString();
}

int TValueData::GetasHex() const { return HexToInt(GetValue()); }

void TValueData::SetAsHex(int Value) {
  SetValue(QString::number(static_cast<quint32>(Value), 16).toUpper().rightJustified(6, u'0'));
}

QChar TValueData::GetasC() const {
  const QString v = GetValue();
  return v.isEmpty() ? QChar(0) : v[0];
}

// ------------------------------------------------------------ display

QString TValueData::Text(bool UnitIfEmpty, bool ValueOnly) const {
  switch (FVType) {
    case TValueTypeEnum::vtFloat: {
      if (GetS().isEmpty()) return UnitIfEmpty ? ValUnit() : QString();
      return ValueUnitTexts().OutText(*this, ValueOnly);
    }
    case TValueTypeEnum::vtMemo:
      return GetS();
    case TValueTypeEnum::vtDate: {
      // a text that is no date ("open", "see order") shows as it is
      const QString date = GetasDateS();
      return date.isEmpty() ? GetS() : date;
    }
    case TValueTypeEnum::vtHour:
      return HourToStr(GetasF());
    default:
      return GetS();
  }
}

QString TValueData::ShortText() const { throw ENotImplemented(); }

QString TValueData::ValUnit() const {
  return FVType == TValueTypeEnum::vtFloat ? ValueUnitTexts().UnitText(*this) : QString();
}

// ------------------------------------------------------------ fields

TValueInfo& TValueData::SubInfo() {
  TValueExtra& x = VXc();
  if (!x.subInfo) x.subInfo = std::make_unique<TValueInfo>();
  return *x.subInfo;
}

const TValueInfo* TValueData::FindSubInfo() const {
  const TValueExtra* x = VX();
  return x ? x->subInfo.get() : nullptr;
}

#define MORV_VALUE_TEXT_FIELD(Getter, Setter, field)                    \
  const QString& TValueData::Getter() const {                           \
    static const QString empty;                                         \
    const TValueRare* r = VX() ? VX()->Rare() : nullptr;                \
    return r ? r->field : empty;                                        \
  }                                                                     \
  void TValueData::Setter(const QString& AText) {                       \
    if (!AText.isEmpty() || (VX() && VX()->Rare())) VXc().RareC().field = AText; \
  }
MORV_VALUE_TEXT_FIELD(AssignValueType, SetAssignValueType, assignValueType)
MORV_VALUE_TEXT_FIELD(SaveValue, SetSaveValue, saveValue)
MORV_VALUE_TEXT_FIELD(PrintFieldName, SetPrintFieldName, printFieldName)
#undef MORV_VALUE_TEXT_FIELD

TUnitData& TValueData::AUnit() {
  TValueExtra& x = VXc();
  if (!x.unit)
    x.unit = std::make_shared<TUnitData>();
  else if (x.unit.use_count() > 1)
    x.unit = std::make_shared<TUnitData>(*x.unit);  // shared: the value's own copy first
  return *x.unit;
}

bool TValueData::ShareUnit(std::shared_ptr<TUnitData> AUnit) {
  if (const TValueExtra* x = VX(); x && x->unit) return false;
  VXc().unit = std::move(AUnit);
  return true;
}

const TUnitData& TValueData::AUnit() const {
  static const TUnitData none;
  const TValueExtra* x = VX();
  return x && x->unit ? *x->unit : none;
}

bool TValueData::hasUnit() const {
  const TValueExtra* x = VX();
  return x && x->unit && !x->unit->XUnit.isEmpty();
}

// ------------------------------------------------------------ handlers

#define MORV_VALUE_HANDLER(Getter, Setter, Type, field)                                 \
  void TValueData::Setter(Type AHandler) {                                              \
    if (AHandler || (VX() && VX()->Handlers())) VXc().HandlersC().field.Set(std::move(AHandler)); \
  }                                                                                     \
  const Type& TValueData::Getter() const {                                              \
    static const Type none;                                                             \
    const TValueHandlers* r = VX() ? VX()->Handlers() : nullptr;                        \
    return r ? r->field.Get() : none;                                                   \
  }
MORV_VALUE_HANDLER(OnChange, SetOnChange, TNotifyEvent, onChange)
MORV_VALUE_HANDLER(OnBeforeChange, SetOnBeforeChange, TNotifyEvent, onBeforeChange)
MORV_VALUE_HANDLER(OnGetValueRef, SetOnGetValueRef, TValueDataGetValueRef, onGetValueRef)
MORV_VALUE_HANDLER(OnGetBoolValue, SetOnGetBoolValue, TValueDataGetBoolValue, onGetBoolValue)
#undef MORV_VALUE_HANDLER

void TValueData::SetOnGetValue(TValueDataGetValue AHandler) {
  if (AHandler || VX()) VXc().onGetValue.Set(std::move(AHandler));
}

const TValueDataGetValue& TValueData::OnGetValue() const {
  static const TValueDataGetValue none;
  const TValueExtra* x = VX();
  return x ? x->onGetValue.Get() : none;
}

void TValueData::DoChange() {
  if (const TValueHandlers* r = VX() ? VX()->Handlers() : nullptr; r && r->onChange) r->onChange(this);
}

void TValueData::DoBeforeChange() {
  if (const TValueHandlers* r = VX() ? VX()->Handlers() : nullptr; r && r->onBeforeChange) r->onBeforeChange(this);
}

// ------------------------------------------------------------ assignment

void TValueData::AssignTo(TBaseData* Dest, TDataNoise ANoise) {
  if (!Dest) return;
  TValueData* dest = Dest->AsValue();
  if (!dest) throw EInvalidCast();
  if (dest == this) return;
  if (hasUnit() || (dest->VX() && dest->VX()->unit)) dest->AUnit().Assign(std::as_const(*this).AUnit());
  if (const TValueInfo* info = FindSubInfo(); info && !info->isEmpty()) dest->SubInfo().Assign(*info);
  if (VX() || dest->VX()) dest->VXc().defaultText = &Default();
  dest->SetIsAttribute(isAttribute());
  if (HasFieldDefault()) dest->SetHasFieldDefault(true);
  const QString text = AssignValueType() == u"S" ? GetS() : StoredText();
  if (text == dest->StoredText()) return;
  const bool loud = ANoise == TDataNoise::dnLoud;
  if (loud) dest->DoBeforeChange();
  dest->StoreText(text);
  dest->SetModified(true);
  if (loud) {
    dest->InternalChange();
    dest->NotifyValueObserversChanged(GetValue(), dest, true);
    dest->NotifyTaskObservers(obs::ValueChanged, dest, true);
  }
}

void TValueData::AssignTo_N(TBaseData* Dest, TDataNoise ANoise, const TAssignNameMapRef& ANameMap) {
  AssignTo(Dest, ANoise);
}

// ----------------------------------------------------------------- TPicData

namespace {
// the picture's four names, found in the name table once
struct TPicNames {
  const QString* data = TNameTable::Intern(QStringLiteral("Data"));
  const QString* kind = TNameTable::Intern(QStringLiteral("Kind"));
  const QString* center = TNameTable::Intern(QStringLiteral("Center"));
  const QString* strech = TNameTable::Intern(QStringLiteral("Strech"));
};
const TPicNames& PicNames() {
  static const TPicNames names;
  return names;
}
}  // namespace

// The values are found among the children by name when asked: a register
// makes a picture for every welder, and a kept pointer to each value would
// cost a life record apiece.
TPicData::TPicData(TBaseData* Owner, const QString& ANodeName) : TPicData(Owner, TNameTable::Intern(ANodeName)) {}

TPicData::TPicData(TBaseData* Owner, const QString* AInternedName) : TBaseData(Owner, AInternedName) {
  const TPicNames& names = PicNames();
  ReserveChildren(4, 1);
  auto* data = new TValueData(this, names.data, TValueTypeEnum::vtString);
  AddToValueList(data);
  new TValueData(this, names.kind, TValueTypeEnum::vtString);
  for (const QString* name : {names.center, names.strech}) {
    auto* v = new TValueData(this, name, TValueTypeEnum::vtString);
    v->SetDefault(QStringLiteral("1"));
    v->SetOnChange([this](TObject* Sender) { DoChange(Sender); });
  }
}

TValueData* TPicData::Named(const QString* AName) const {
  TBaseData* child = ChildByName(AName);
  return child ? child->AsValue() : nullptr;
}

TValueData* TPicData::Data() const { return Named(PicNames().data); }
TValueData* TPicData::Kind() const { return Named(PicNames().kind); }
TValueData* TPicData::Center() const { return Named(PicNames().center); }
TValueData* TPicData::Strech() const { return Named(PicNames().strech); }

void TPicData::DoChange(TObject* Sender) {
  if (FOnChange) FOnChange(Sender);
}

}  // namespace morv
