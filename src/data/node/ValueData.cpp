#include "data/node/ValueData.h"

#include "data/Hooks.h"

#include <QLocale>
#include <utility>

#include "data/catalogue/TypedNumber.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData_p.h"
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

namespace valuedata {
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
}  // namespace valuedata

namespace {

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
  QString OutText(const TValueData& AValue, const QString& AStored, bool AValueOnly) const override {
    const QString& text = AStored;
    const QString unit = UnitText(AValue);
    // a text that names its unit already shows it once
    return AValueOnly || unit.isEmpty() || text.trimmed().endsWith(unit) ? text : text + u' ' + unit;
  }
  QString UnitText(const TValueData& AValue) const override {
    return AValue.hasUnit() ? AValue.AUnit().XUnit : QString();
  }
};


// A text value kept in a unit (a thickness range typed as text, a specimen's
// dimensions or a heat input computed as text) shows its numbers in the unit
// of its document's unit system, as a number value does, the text around
// them as it is, and without its unit (the caption, the screen or the
// printout names it once). Where that unit is the stored one, the text
// shows as stored.
QString TextInShownUnit(const TValueData& AValue, const QString& AStored) {
  if (AStored.trimmed().isEmpty() || !AValue.hasUnit()) return AStored;
  const IValueUnitTexts& texts = ValueUnitTexts();
  if (texts.UnitText(AValue) == AValue.AUnit().XUnit) return AStored;
  return texts.OutText(AValue, AStored, true);
}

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
  return v ? valuedata::TextToFloat(*v) : 0.0;
}

int TValueInfo::GetI(const QString& Key) const {
  const QString* v = Find(Key);
  return v ? valuedata::TextToInt(*v) : 0;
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

void TValueData::SetInternedDefault(const QString* ADefault) {
  if (!ADefault) ADefault = TNameTable::Empty();
  if (!ADefault->isEmpty() || VX()) VXc().defaultText = ADefault;
}

// ------------------------------------------------------------ text

QString TValueData::GetValue() const {
  TValueData* linked = nullptr;
  if (GetLinkedValue(linked)) return linked->GetS();
  return StoredText();
}

QString TValueData::GetS() const {
  if (const TValueExtra* x = VX(); x && x->onGetValue) return x->onGetValue(const_cast<TValueData*>(this));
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
  SetValue(AText);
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

QString valuedata::RefusalText(const char* AIdent, const char* AEnglish, const QStringList& AArgs) {
  const auto& translate = DataHooks().MatrixTranslator;
  QString text = translate ? translate(QStringLiteral("New"), QLatin1String(AIdent)) : QString();
  if (text.isEmpty()) text = QString::fromUtf8(AEnglish);
  return ReplacePlaceholders(text, AArgs);
}

QString TValueData::TextRefusal(const QString& AText) const {
  using valuedata::RefusalText;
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
  return ReadTypedNumber(*this, AText).Refusal;
}

QString TValueData::TypedText(const QString& AText) const {
  if (FVType != TValueTypeEnum::vtFloat) return AText;
  return ReadTypedNumber(*this, AText).Text;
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
  // asked on every read and change: most values have no extra part
  const TValueExtra* x = VX();
  if (!x || x->linkedValueName->isEmpty()) return false;
  const QString& link = *x->linkedValueName;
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

// ------------------------------------------------------------ typed access

int TValueData::GetAsInteger() const { return valuedata::TextToInt(GetS()); }

int TValueData::GetIr() const { return valuedata::TextToInt(GetValue()); }

bool TValueData::GetAsBoolean() const {
  if (const valuedata::TValueHandlers* r = VX() ? VX()->Handlers() : nullptr; r && r->onGetBoolValue)
    return r->onGetBoolValue(const_cast<TValueData*>(this));
  return TextToBool(GetValue());
}

double TValueData::GetasF() const { return valuedata::TextToFloat(GetValue()); }

void TValueData::SetasF(double Value) { SetValue(FloatToStrLocale(Value)); }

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
      return ValueUnitTexts().OutText(*this, GetValue(), ValueOnly);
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
    case TValueTypeEnum::vtString:
      return TextInShownUnit(*this, GetS());
    default:
      return GetS();
  }
}

QString TValueData::TextOf(const QString& AStored, bool ValueOnly) const {
  if (FVType == TValueTypeEnum::vtString) return TextInShownUnit(*this, AStored);
  if (FVType != TValueTypeEnum::vtFloat || AStored.trimmed().isEmpty()) return AStored;
  return ValueUnitTexts().OutText(*this, AStored, ValueOnly);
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
    const valuedata::TValueRare* r = VX() ? VX()->Rare() : nullptr;                \
    return r ? r->field : empty;                                        \
  }                                                                     \
  void TValueData::Setter(const QString& AText) {                       \
    if (!AText.isEmpty() || (VX() && VX()->Rare())) VXc().RareC().field = AText; \
  }
MORV_VALUE_TEXT_FIELD(AssignValueType, SetAssignValueType, assignValueType)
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
    const valuedata::TValueHandlers* r = VX() ? VX()->Handlers() : nullptr;                        \
    return r ? r->field.Get() : none;                                                   \
  }
MORV_VALUE_HANDLER(OnChange, SetOnChange, TNotifyEvent, onChange)
MORV_VALUE_HANDLER(OnBeforeChange, SetOnBeforeChange, TNotifyEvent, onBeforeChange)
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
  if (const valuedata::TValueHandlers* r = VX() ? VX()->Handlers() : nullptr; r && r->onChange) r->onChange(this);
}

void TValueData::DoBeforeChange() {
  if (const valuedata::TValueHandlers* r = VX() ? VX()->Handlers() : nullptr; r && r->onBeforeChange) r->onBeforeChange(this);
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

}  // namespace morv
