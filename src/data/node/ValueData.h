#pragma once
// The leaf of every document tree: one field held as text, with its value
// type, default, units, extra XML attributes and an optional link to
// another value. Every typed reading and writing goes through the text;
// every change runs through SetValue.

#include <QAnyStringView>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "data/node/BaseData.h"
#include "data/node/TextBox.h"
#include "data/catalogue/UnitData.h"

namespace morv {

class TValueData;

enum class TValueTypeEnum : std::uint8_t {
  vtNone,
  vtString,
  vtInteger,
  vtFloat,
  vtBool,
  vtRtf,
  vtMemo,
  vtDate,
  vtHour,
};

// The type of a value with its name ("Text", "Int", "Float", "Bool", "Rtf",
// "Memo", "Date", "Hour"; empty for none).
class TValueType {
 public:
  constexpr TValueType(TValueTypeEnum AType = TValueTypeEnum::vtNone) : FType(AType) {}  // NOLINT
  TValueTypeEnum T() const { return FType; }
  QString S() const { return Name(FType); }
  // Compares case-insensitively with the names; any other text gives vtNone.
  void SetS(const QString& AName) { FType = FromName(AName); }
  static QString Name(TValueTypeEnum AType);
  static TValueTypeEnum FromName(const QString& AName);
  bool operator==(const TValueType&) const = default;

 private:
  TValueTypeEnum FType;
};

// The extra XML attributes of a value: name -> text, in the order they
// were first set.
class TValueInfo {
 public:
  bool GetExists(const QString& Key) const { return Find(Key) != nullptr; }
  // Empty when missing.
  QString GetValue(const QString& Key) const;
  // False when missing or not convertible.
  bool GetB(const QString& Key) const;
  // 0 when missing, empty or not a number in the locale's format.
  double GetD(const QString& Key) const;
  // 0 when missing, empty or not an integer.
  int GetI(const QString& Key) const;
  // Adds or replaces.
  void SetValue(const QString& Key, const QString& Value);
  void SetB(const QString& Key, bool Value);
  void SetD(const QString& Key, double Value);
  void SetI(const QString& Key, int Value);
  // Copies every entry of Source in, replacing same keys, keeping others.
  void Assign(const TValueInfo& Source);
  int Count() const { return static_cast<int>(FEntries.size()); }
  bool isEmpty() const { return FEntries.empty(); }
  auto begin() const { return FEntries.begin(); }
  auto end() const { return FEntries.end(); }

 private:
  const QString* Find(const QString& Key) const;
  std::vector<std::pair<QString, QString>> FEntries;
};

using TValueDataGetValue = std::function<QString(TValueData* Value)>;
using TValueDataGetBoolValue = std::function<bool(TValueData* Value)>;

// Boolean reading of a text: a number is true when not 0, the words True
// and False in any case; anything else is false.
bool TextToBool(const QString& AText);

// Display texts of values with units: the hook ValueUnitTexts
// (data/Hooks.h), which the unit conversion answers; without it a value shows
// its stored text and its stored unit, unconverted.
class IValueUnitTexts {
 public:
  virtual ~IValueUnitTexts() = default;
  // AStored, a text in the value's stored unit, for display as the value
  // shows its own: in the unit of its unit system, with the unit unless
  // AValueOnly.
  virtual QString OutText(const TValueData& AValue, const QString& AStored, bool AValueOnly) const = 0;
  // The unit text shown for the value.
  virtual QString UnitText(const TValueData& AValue) const = 0;
};
const IValueUnitTexts& ValueUnitTexts();

class TValueData : public TBaseData {
 public:
  TValueData();
  TValueData(TBaseData* AParentData, const QString& ANodeName);
  TValueData(TBaseData* Owner, const QString& ANodeName, const QString& _AUnit, TValueTypeEnum AType);
  // A value of no unit named by a text of the name table (the catalogue
  // fill's slots have their names there).
  TValueData(TBaseData* AParentData, const QString* AInternedName, TValueTypeEnum AType);
  ~TValueData() override;
  QString ClassName() const override { return QStringLiteral("TValueData"); }

  // ------------------------------------------------------------ text
  using TBaseData::GetValue;
  // The linked value's GetS when linked, else the stored text.
  QString GetValue() const;
  QString Value() const { return GetValue(); }
  // The one path of every change: asks the observers, stores, sets the
  // modified flag, tells the parent and the ancestors, notifies.
  void SetValue(const QString& Value);
  // The text as read by everybody: the computed text when a getter is
  // bound, else GetValue.
  virtual QString GetS() const;
  QString S() const { return GetS(); }
  void SetS(const QString& Value) { SetValue(Value); }
  // Stores the text directly: no handlers, notices, modified flag or link.
  void SetSilent(const QString& Value) { StoreText(Value); }
  // BeginUpdate, SetValue(AText), EndUpdate: a value the catalogue fill
  // just made takes its field's default.
  void SetFieldDefaultOfNew(const QString& AText);
  // The stored text itself; the reference is valid while the value lives.
  const QString& StoredText() const {
    if (HasFileBytes()) ExpandFileBytes();
    const TTextBox* box = TextBox();
    return box ? box->text : *TNameTable::Empty();
  }
  // Whether the value stores a text, without converting one kept as bytes.
  bool HasStoredText() const {
    const TTextBox* box = TextBox();
    return HasFileBytes() || (box && !box->text.isEmpty());
  }
  // Stores a text read from a file as a change does (modified flag, the
  // parent told), keeping its bytes as they are until somebody reads the
  // text: a register holds a hundred thousand texts that nobody reads
  // before the next save, and as bytes each costs a third of a string.
  // Only plain text, number and flag values of this class without handlers,
  // link, units or observers listening, with no text yet, take ASCII texts
  // this way; false, with nothing changed, for every other case (the caller
  // stores the text with SetValue).
  bool TakeFileBytes(const char* AText, std::size_t ASize);
  // As TakeFileBytes, for a short text read before: the value takes a
  // holder of ABox, the text box that the values of that text share
  // (data/io/FileTexts.h), without looking for it again. The same values
  // take it this way; false, with nothing changed, for every other case.
  bool TakeSharedText(TTextBox* ABox);
  // SetValue(ABox->text) for a value that holds a text already (a default
  // made with its node): the value takes a holder of ABox instead of
  // looking for the box of that text again, when nobody would hear of the
  // change (a plain text, number or flag value of this class, without
  // handlers, link, update or listeners). False, with nothing changed, for
  // every other case.
  bool ReplaceBySharedText(TTextBox* ABox);
  // The text kept as bytes by TakeFileBytes and not read since (ASCII,
  // zero-terminated); none otherwise. A writer copies it as it is.
  const char* FileBytes(std::size_t& ASize) const;
  // A file's text held apart from any value, in one word as a value holds
  // it (a node keeps the texts of values it has not made yet, see
  // TBaseData::KeepPendingTexts): zero for none, a text box (the word holds
  // a reference) or the file's bytes. FileTextWord keeps ASize bytes of an
  // ASCII text (1 to the pool's size); zero for other texts.
  static std::uintptr_t FileTextWord(const char* AText, std::size_t ASize);
  // Two words that hold no text of their own: the file's empty text for a
  // field with a catalogue default (a value that reads it stays empty and
  // writes Value=""), and, handed to the writers only, the default of a
  // value never made. Neither is a box nor bytes; releasing them is nothing.
  static constexpr std::uintptr_t kEmptyTextWord = 2, kDefaultTextWord = 6;
  static std::uintptr_t BoxTextWord(TTextBox* ABox) {
    return ABox && !ABox->text.isEmpty() ? reinterpret_cast<std::uintptr_t>(ABox->Ref()) : 0;
  }
  static void ReleaseTextWord(std::uintptr_t AWord) noexcept;
  // The bytes of a word of bytes, else none; the box's text of a word of
  // a box, else none.
  static const char* TextWordBytes(std::uintptr_t AWord, std::size_t& ASize);
  static const QString* TextWordBox(std::uintptr_t AWord) {
    return AWord && (AWord & kTagMask) == 0 ? &reinterpret_cast<TTextBox*>(AWord)->text : nullptr;
  }
  // The text a value of AType reads from the word (a memo's line breaks
  // are written " #xD " in the file).
  static QString TextOfWord(std::uintptr_t AWord, TValueTypeEnum AType = TValueTypeEnum::vtString);
  // A new value takes AWord (handed over) as its stored text, as a load
  // would have stored it, but unmodified and without telling anybody: the
  // text was the file's all along. A value that holds a text already or
  // has an extra part stores the string silently.
  void AdoptTextWord(std::uintptr_t AWord);
  // Announces the current text as changed without changing it.
  void hasChanged();
  // Sends the value-changed notice with GetS so that views show it again.
  void UpdateGUI();

  // The value's own update counter (distinct from the node's): while it is
  // above 0 a change does not climb to the parent as ValueChanged.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
  }
  bool Updating() const { return FUpdateCount > 0; }

  // Why the value can't keep AText as the user sees it through a save and a
  // load; empty when it can. An edit asks this before it stores a typed
  // text and refuses the text with the answer. A number value reads the text
  // by the one rule of typed numbers (data/catalogue/TypedNumber.h): the
  // locale's decimal separator, one number or the field's own range; a memo
  // refuses " #xD ", the file's own mark of a line break; a date value
  // refuses a text that is no date in the locale's order ("tomorrow"). Texts
  // of other values are kept as they are.
  QString TextRefusal(const QString& AText) const;
  // What the value stores of a typed AText it takes: a number value's unit
  // typed after the number taken off ("-20 °C" in a field showing °C gives
  // "-20"); other texts as typed.
  QString TypedText(const QString& AText) const;

  // Date values: no valid date; other values: GetS empty.
  bool isEmpty() const;
  bool hasData() const { return !isEmpty(); }
  bool hasPrintData() const override { return hasData(); }

  // ------------------------------------------------------------ links
  const QString& LinkedValueName() const;
  void SetLinkedValueName(const QString& AName);
  // The same with a text of the name table (none: no link).
  void SetInternedLinkedValueName(const QString* AName);
  // The value this one is linked to ("." separated: "P" steps to the
  // parent, the last part names the value, other parts name children).
  bool GetLinkedValue(TValueData*& ALinkedValue) const;

  // ------------------------------------------------------------ typed access
  int GetAsInteger() const;
  void SetasInteger(int Value) { SetValue(QString::number(Value)); }
  int I() const { return GetAsInteger(); }
  void SetI(int Value) { SetasInteger(Value); }
  int GetIr() const;
  int Ir() const { return GetIr(); }
  bool GetAsBoolean() const;
  void SetAsBoolean(bool Value) { SetValue(Value ? QStringLiteral("1") : QStringLiteral("0")); }
  bool B() const { return GetAsBoolean(); }
  void SetB(bool Value) { SetAsBoolean(Value); }
  double GetasF() const;
  void SetasF(double Value);
  double F() const { return GetasF(); }
  void SetF(double Value) { SetasF(Value); }
  TDateTime GetDT() const;
  // 0 stores the empty text; any other date-time the locale's text (the
  // time only when not midnight), always with a four-digit year.
  void SetDT(TDateTime Value);
  // A file's date: its text AFileText and its date ("DT"). A text other than
  // the date as the current locale writes it is shown in the locale's format;
  // while it stays so, FileDate gives back the file's text and date, so that
  // a save writes the date as it was read, whatever the locale.
  void SetFileDate(const QString& AFileText, TDateTime ADate);
  bool FileDate(QString& AFileText, TDateTime& ADate) const;
  // Whether a file's date text AText (ASize bytes, ASCII) is ADate as the
  // current locale writes it and reads back as ADate: a value would store
  // that text as it stands and write the same "DT" again, so that the text
  // may wait unmade like a plain one (see TBaseData::KeepPendingTexts).
  static bool isShownDate(const char* AText, std::size_t ASize, TDateTime ADate);
  TDateTime DT() const { return GetDT(); }
  TDateTime GetDate() const;
  void SetDate(TDateTime Value);
  TDateTime Date() const { return GetDate(); }
  TDateTime GetasDT() const;
  TDateTime asDT() const { return GetasDT(); }
  QString GetasDateS() const;
  QString asDateS() const { return GetasDateS(); }
  int GetasHex() const;
  void SetAsHex(int Value);
  int H() const { return GetasHex(); }
  void SetH(int Value) { SetAsHex(Value); }
  QChar GetasC() const;
  QChar C() const { return GetasC(); }

  // ------------------------------------------------------------ display
  // The text shown for the value. A text value kept in a unit (a range
  // typed as text, a dimension computed as text) shows its numbers in the
  // unit of its unit system, without the unit (as stored where that unit is
  // the stored one).
  virtual QString Text(bool UnitIfEmpty, bool ValueOnly) const;
  // AStored, a text in this value's stored unit that the value does not
  // hold (a total worked out elsewhere), as Text would show it: converted
  // into the unit of the value's unit system for a number value, with the
  // unit unless ValueOnly, and for a text value kept in a unit as Text
  // shows one; other values show it as it is.
  QString TextOf(const QString& AStored, bool ValueOnly) const;
  QString TreeText(bool UnitIfEmpty, bool ValueOnly) const override { return Text(UnitIfEmpty, ValueOnly); }
  QString PrintText(bool AValueOnly) const override { return Text(false, AValueOnly); }
  // Raises ENotImplemented.
  QString ShortText() const override;
  // The unit text of a float value, empty for other types.
  QString ValUnit() const;

  // ------------------------------------------------------------ fields
  const QString& Default() const;
  void SetDefault(const QString& ADefault);
  // The same with a text of the name table (none: no default), which a
  // class that gives many values one default finds there once.
  void SetInternedDefault(const QString* ADefault);
  // The value's field has a default in its catalogue (which the value got
  // when it was made): an emptied value is saved empty, so that it does not
  // come back as that default. A flag, so that such values need no extra part.
  bool HasFieldDefault() const { return FValueFlags & kFieldDefault; }
  void SetHasFieldDefault(bool v) {
    FValueFlags = v ? (FValueFlags | kFieldDefault) : (FValueFlags & ~kFieldDefault);
  }
  bool isAttribute() const { return FValueFlags & kIsAttribute; }
  void SetIsAttribute(bool v) { FValueFlags = v ? (FValueFlags | kIsAttribute) : (FValueFlags & ~kIsAttribute); }
  // True from construction; views read it.
  bool Enable_() const { return FValueFlags & kEnable; }
  TValueType VType() const { return TValueType(FVType); }
  void SetVType(TValueType AType) { FVType = AType.T(); }
  // The extra XML attributes (created on first use).
  TValueInfo& SubInfo();
  const TValueInfo* FindSubInfo() const;
  // "S": an assignment from this value copies its computed text.
  const QString& AssignValueType() const;
  void SetAssignValueType(const QString& AType);
  // The unit records (created on first use). The records may be shared
  // with other values (ShareUnit): the non-const AUnit makes them the
  // value's own first, so a change never reaches another value.
  TUnitData& AUnit();
  const TUnitData& AUnit() const;
  // Takes unit records that other values share (the catalogue's, for a new
  // value: a register holds a hundred thousand values with units); false,
  // with nothing changed, when the value has records of its own already.
  bool ShareUnit(std::shared_ptr<TUnitData> AUnit);
  bool hasUnit() const;

  // ------------------------------------------------------------ handlers
  void SetOnChange(TNotifyEvent AEvent);
  void SetOnBeforeChange(TNotifyEvent AEvent);
  void SetOnGetValue(TValueDataGetValue AGetter);
  void SetOnGetBoolValue(TValueDataGetBoolValue AGetter);
  const TNotifyEvent& OnChange() const;
  const TNotifyEvent& OnBeforeChange() const;
  const TValueDataGetValue& OnGetValue() const;
  const TValueDataGetBoolValue& OnGetBoolValue() const;
  virtual void DoChange();
  virtual void DoBeforeChange();

  // ------------------------------------------------------------ assignment
  // Copies units, extra attributes, default, attribute flag and text into
  // Dest, which must be a value (else EInvalidCast).
  void AssignTo(TBaseData* Dest, TDataNoise ANoise) override;
  // As AssignTo; the name map does not apply to values.
  void AssignTo_N(TBaseData* Dest, TDataNoise ANoise, const TAssignNameMapRef& ANameMap) override;

  // ------------------------------------------------------------ XML body
  // (data/DataXML.cpp) Writes the value as an attribute of Node or as a
  // child element of it with "Value", "DT", "Unit", "IUnit", "Type" and the
  // extra attributes; reads it back the same way (idx is not used).
  void SaveToXMLNode(pugi::xml_node Node) override;
  void ReadFromXMLNode(pugi::xml_node ParentNode, int idx) override;

  // Tells the parent (ValueChanged, climbing) unless the value's own
  // counter is raised or the parent reads or updates, then every ancestor's
  // DoParamChanged2.
  void InternalChange();

 private:
  // What few values have (units, extra attributes, a link, a default,
  // handlers), made on first use; a value never needs the node's extra
  // part for them.
  struct TValueExtra;
  // The part of the extra part that holds the text (its first base).
  struct TExtraText {
    TTextBox* text = nullptr;
  };
  // FText is one word for the text and the extra part: none (an empty
  // text, no extra part), a text box (data/node/TextBox.h), the bytes of a
  // file's text (kBytesTag; a value without extra part), or the extra part
  // (kExtraTag), which holds the text box then. Nine values in ten have
  // no extra part.
  static constexpr std::uintptr_t kBytesTag = 1, kExtraTag = 2, kTagMask = 3;
  bool HasFileBytes() const { return (FText & kTagMask) == kBytesTag; }
  bool HasExtra() const { return (FText & kTagMask) == kExtraTag; }
  TExtraText* ExtraText() const { return reinterpret_cast<TExtraText*>(FText & ~kTagMask); }
  // The text box; none for an empty text or bytes.
  TTextBox* TextBox() const {
    switch (FText & kTagMask) {
      case 0:
        return reinterpret_cast<TTextBox*>(FText);
      case kExtraTag:
        return ExtraText()->text;
      default:
        return nullptr;
    }
  }
  // Makes ABox the text box (the caller handed over its reference).
  void SetTextBox(TTextBox* ABox) {
    if (HasExtra()) ExtraText()->text = ABox;
    else FText = reinterpret_cast<std::uintptr_t>(ABox);
  }
  // (data/node/ValueData_p.h, inline: asked on every read and change)
  inline TValueExtra* VX() const;
  TValueExtra& VXc();
  // Whether a file's text may be stored without SetValue: a plain value of
  // this class with no text, extra part, update or listener (see
  // TakeFileBytes).
  bool TakesFileText() const;
  // What both ways of storing a file's text without SetValue ask: a plain
  // text, number or flag value of this class, outside an update, that no
  // listener hears.
  bool TakesTextUnheard() const;
  // Turns the kept bytes into the stored text.
  void ExpandFileBytes() const;
  // Forgets the kept bytes (the text is being replaced).
  void DropFileBytes();
  // Makes AText the stored text: in the value's own box when it holds one
  // alone, else in the shared box of that text or a new box.
  void StoreText(const QString& AText);
  // Lets go of the text (the value dies).
  void ReleaseText() noexcept;

  enum : std::uint8_t { kIsAttribute = 1, kEnable = 2, kFieldDefault = 4 };
  mutable std::uintptr_t FText = 0;
  std::int32_t FUpdateCount = 0;
  TValueTypeEnum FVType = TValueTypeEnum::vtString;
  std::uint8_t FValueFlags = kEnable;
};

// A picture held as text (value "Data") with its kind and two display
// switches ("Center", "Strech", both defaulting to "1").
class TPicData : public TBaseData {
 public:
  // The four values are children of the picture and go with it.
  TPicData(TBaseData* Owner, const QString& ANodeName);
  // named by a text of the name table
  TPicData(TBaseData* Owner, const QString* AInternedName);
  QString ClassName() const override { return QStringLiteral("TPicData"); }

  TValueData* Data() const;
  TValueData* Kind() const;
  TValueData* Center() const;
  TValueData* Strech() const;
  void SetOnChange(TNotifyEvent AEvent) { FOnChange = std::move(AEvent); }
  // Calls OnChange(Sender) when set; Sender is the value that changed.
  void DoChange(TObject* Sender);

 private:
  // the child value of that name of the name table, if there is one
  TValueData* Named(const QString* AName) const;

  TNotifyEvent FOnChange;
};

}  // namespace morv
