#pragma once
// The records of a material catalogue in memory.
//
// Every catalogue of the program (base materials, filler metals, gases, tungsten electrodes;
// built in, from a consumables maker or the user's own) is read into one TPluginDatas: its info
// entries, its filters and its records in file order. A record keeps its values as an ordered
// list of (name, text) pairs exactly as the file names them; look-ups by name ignore letter case
// and append an empty value when the name is missing, so a look-up never fails and "KHE" and
// "KHe" denote the same value. Filler records also carry their suitability rows for base
// materials; every record carries the groups of its document links (data sheets, instructions).

#include <QHash>
#include <QMap>
#include <QString>
#include <memory>
#include <vector>

#include "framework/Object.h"

namespace morv {

// The kind of material of a catalogue.
enum TPluginTypeMat { ptmUnknown = 0, ptmGW = 1, ptmSZW = 2, ptmGas = 3, ptmTungsten = 4 };

// The kind of a record's document link.
enum TSheetType { ltDataSZW, ltDataFlux, ltInstruction };

// One named value of a record: the XML element name as read, and its text.
struct TTreeParam {
  QString Name;
  QString S;
};

// The owning, ordered list of a record's values.
class TTreeParams {
 public:
  // The first value of that name, compared without regard to case; appended empty when missing.
  TTreeParam& byName(const QString& AName);
  // The first value of that name, or none; never appends.
  const TTreeParam* Find(const QString& AName) const;
  // The text of the first value of that name; empty when missing. Never appends.
  QString Text(const QString& AName) const;
  // Appends a value (a second value of a name is kept; look-ups find the first).
  TTreeParam& Add(const QString& AName, const QString& AText);
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  const TTreeParam& operator[](int i) const { return *FItems[static_cast<size_t>(i)]; }
  TTreeParam& operator[](int i) { return *FItems[static_cast<size_t>(i)]; }

 private:
  // values keep their addresses while the list grows
  std::vector<std::unique_ptr<TTreeParam>> FItems;
};

class TTreePlugInItemList;

// One group of document links of a record: one file per language code.
class TTreePlugInItem {
 public:
  TTreePlugInItem(TTreePlugInItemList* AOwner, TSheetType ATyp) : FOwner(AOwner), Typ(ATyp) {}
  void AddFileName(const QString& ALangCode, const QString& AFileName);
  // The file of the first code present among ALangCode, AAltCode, "en", "de"; else empty.
  QString GetFileName(const QString& ALangCode, const QString& AAltCode) const;
  // Offset of the group's icon from the right edge of the link column: the last group sits
  // 20 pixels left of the edge, each earlier one 20 pixels further left.
  int XPos() const;
  const QMap<QString, QString>& FileNames() const { return FLinguaFileNames; }

  TTreePlugInItemList* FOwner;
  TSheetType Typ;

 private:
  QMap<QString, QString> FLinguaFileNames;  // language code -> file name
};

// The owning list of a record's link groups, in the order they were first needed.
class TTreePlugInItemList {
 public:
  // The group of that type; appended empty when missing.
  TTreePlugInItem& bySheetType(TSheetType ATyp);
  int IndexOf(const TTreePlugInItem* AItem) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  const TTreePlugInItem& operator[](int i) const { return *FItems[static_cast<size_t>(i)]; }
  void Clear() { FItems.clear(); }

 private:
  std::vector<std::unique_ptr<TTreePlugInItem>> FItems;
};

// One record of a catalogue.
class TPluginDataBase : public TObject {
 public:
  TPluginDataBase() = default;
  ~TPluginDataBase() override = default;

  // The value of that name (appended empty when missing).
  TTreeParam& PN(const QString& AName) { return FTreeParams.byName(AName); }
  // Gives every value of this record to the value of the same name in ATarget.
  void CopyTo(TPluginDataBase& ATarget) const;
  // Rebuilds the link groups from INSTRUCTION and the DATASHEET values.
  void ReadSheets();
  virtual TPluginTypeMat Kind() const { return ptmUnknown; }

  TTreeParams FTreeParams;
  TTreePlugInItemList FPlugInItemList;
};

class TPluginDataGW : public TPluginDataBase {
 public:
  TPluginTypeMat Kind() const override { return ptmGW; }
};

// One suitability row of a filler for a base material: material number, EN designation and the
// suitability digit ("1" to "5").
struct TSZW_GW {
  QString WNr;
  QString EN_Text;
  QString Value;
  // The forms FindGW compares of WNr and EN_Text, made once on first use (the proposal filters
  // compare every row of every filler on each filtering).
  void Normalize() const;
  mutable QString NWNr;
  mutable QString NEN_Text;
  mutable bool FNormed = false;
};
using TSZW_GWList = std::vector<TSZW_GW>;

class TPluginDataSZW : public TPluginDataBase {
 public:
  TPluginTypeMat Kind() const override { return ptmSZW; }
  TSZW_GWList FGWList;
  // The suitability digit that the proposal filters store for the current base material.
  QString Value;
};

class TPluginDataGas : public TPluginDataBase {
 public:
  TPluginTypeMat Kind() const override { return ptmGas; }
};

class TPluginDataWE : public TPluginDataBase {
 public:
  TPluginTypeMat Kind() const override { return ptmTungsten; }
  // The mark of no colour.
  static constexpr unsigned kNoColor = 0x1FFFFFFF;
  // Colour AIndex of BCOLOR (parts separated by ";", "$" for hexadecimal, 0x00BBGGRR): kNoColor
  // for a missing or empty part, white for a part that is no number.
  unsigned GetBackColor(int AIndex);
};

// The record class a catalogue creates while reading.
using TPluginDataClass = std::unique_ptr<TPluginDataBase> (*)();
TPluginDataClass DataClassFor(TPluginTypeMat AKind);

// The form of a designation that FindGW compares: upper-cased (a to z), a leading "EN " removed,
// blanks and double quotes removed.
QString NormGW(const QString& AText);
// Whether two base-material designations name the same material: upper-cased (a to z), a
// leading "EN " removed, blanks and double quotes removed, then equal and not empty.
bool FindGW(const QString& A, const QString& B);
// FindGW of B against A's part before "(" or its part in parentheses ("1.0038 (S235JR)").
bool FindGWWNR(const QString& A, const QString& B);

// The info entries of a catalogue and its owner key.
struct TPlugInInfo {
  QHash<QString, QString> Values;
  QString Owner;
  void Clear() {
    Values.clear();
    Owner.clear();
  }
};

// One filter offered by a catalogue: its caption (translated) and key.
struct TFilterInfo {
  QString Caption;
  QString Value;
};
using TPluginFilter = std::vector<TFilterInfo>;

// A catalogue in memory.
class TPluginDatas {
 public:
  explicit TPluginDatas(TPluginDataClass ADataClass = DataClassFor(ptmUnknown)) : FDataClass(ADataClass) {}
  TPluginDataBase& Add() { return *FItems.emplace_back(FDataClass()); }
  int Count() const { return static_cast<int>(FItems.size()); }
  TPluginDataBase& operator[](int i) const { return *FItems[static_cast<size_t>(i)]; }
  void Clear() { FItems.clear(); }
  // The records in file order.
  std::vector<TPluginDataBase*> Records() const;

  TPlugInInfo FInfo;
  TPluginFilter FFilter;
  TPluginDataClass FDataClass;

 private:
  std::vector<std::unique_ptr<TPluginDataBase>> FItems;
};

}  // namespace morv
