#pragma once
// The WPS document and its parts (the passes with their gases and fillers
// are in WPSPasses.h), and the WPS list with its rows. Values come from the field catalogues
// ("WPSData", "WPSLage", "WPSFileData"); these classes add the parts'
// accessors, the computed norm and the loading of a WPS file.

#include <QString>
#include <memory>

#include "data/io/AllData.h"
#include "data/node/BaseItem.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/IOFileResult.h"
#include "data/node/ItemList.h"
#include "data/node/TreeNav.h"
#include "data/node/ValueData.h"
#include "procedures/WPSPasses.h"

namespace morv {

class TDataA;
class TDataB;
class TDataC;
class TDataD_Pics;
class TDataE;

// ------------------------------------------------------------ parts

// The head: number, revision, customer, signatures.
class TDataA : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TDataA"); }
  // The values of the catalogue; "WPS_NoRev" reads the number and the
  // revision and is copied as read ("S"), also when made on first use.
  void AfterCreate() override;
  void PendingChildMade(TBaseData* AChild) override;
  // An empty caption kind "WPS_Cap" reads "WPS_L" after reading.
  void ReadFromXMLNode(pugi::xml_node ParentNode, int idx) override;

 private:
  void WireNoRev(TValueData* ANoRev);
};

// A number and its revision: "12 b"; the revision alone when there is no
// number; the number alone without a revision.
QString WPSNoRevText(const QString& ANo, const QString& ARev);

// A base material ("GW1", "GW2").
class TGW : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TGW"); }
  // The read "Descr" when not empty; else the designation chosen by "SHOW":
  // 0 "EN", 1 "DIN", 2 "AM", 3 "AA", anything else empty.
  QString ShortText() const override;
  // Empty below a WPQR list row; else "[" "WNR" "]" (nothing when "WNR" is
  // empty), a blank and the short text; in an ASME WPS followed by the
  // P-number, group number, UNS number and AWS numbers that are set, each
  // as "; " caption ": " value.
  QString LongText() const override;
  QString TreeText(bool UnitIfEmpty, bool ValueOnly) const override { return LongText(); }
  // After reading a described material, its WPS's stored norm letter sets
  // the "Show" attributes that the file lacks: "A" shows the P-number and
  // hides the material number and ISO group, "E" the other way round.
  void ReadFromXMLNode(pugi::xml_node ParentNode, int idx) override;
  // Below the part "DataB", a "DESCRPR" or "SHOW" made on first use is
  // bound as the part binds one made at once.
  void PendingChildMade(TBaseData* AChild) override;

 private:
  friend class TDataB;
  // "SHOW" defaults to "0".
  static void BindShow(TValueData* AShow);
  bool FBoundByPart = false;  // set by the part "DataB" that holds it
};

// Materials and joint.
class TDataB : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TDataB"); }
  // The values of the catalogue; a change of "Heating" raises
  // OnHeatingChange; the base materials' "DESCRPR" is not saved and their
  // "SHOW" defaults to "0".
  void AfterCreate() override;
  // A new joint type "NahtGeo" sets the joint class "NahtGeo2".
  void ValueChanged(TValueData* Value) override;
  TGW* GetGW1() const;
  TGW* GetGW2() const;
  // Raised with this part whenever "Heating" changes; empty unless a view
  // assigns it.
  void SetOnHeatingChange(TNotifyEvent AEvent) { FOnHeatingChange = std::move(AEvent); }
  const TNotifyEvent& OnHeatingChange() const { return FOnHeatingChange; }
  // "Heating" made on first use raises OnHeatingChange as one made at once.
  void PendingChildMade(TBaseData* AChild) override;

 private:
  void BindHeating(TValueData* AHeating);
  TNotifyEvent FOnHeatingChange;
};

// The passes and the lists derived from them.
class TDataC : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TDataC"); }
  // The values of the catalogue, then the derived lists "WPSGasList" and
  // "WPSSZWList" (not saved).
  void AfterCreate() override;
  // The child "LageList"; none when missing.
  TLageList* GetLagen() const;
  TGasList* GetGasList() const;
  TSZWList* GetSZWList() const;
};

// The dimensions of the sketch ("M1" .. "M10").
class TMasse : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TMasse"); }
};

// The sketch: description, dimensions and the pictures "Pic1" and "Pic2".
class TDataD_Pics : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TDataD_Pics"); }
  // The values of the catalogue, then the pictures when they are missing.
  // The description and the dimensions are shown and enabled, also when
  // made on first use.
  void AfterCreate() override;
  void PendingChildMade(TBaseData* AChild) override;
  TPicData* Pic1() const;
  TPicData* Pic2() const;

 private:
  static void ShowAndEnable(TBaseData* ANode);
};

// Heat treatment.
class TDataE : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TDataE"); }
};

// ------------------------------------------------------------ document

// A WPS document. Its norm letter is the value "EA", which the document
// makes itself: it reads "A" or "W" as stored and anything else as "E".
class TWPSData : public TAllData, public INavWPSDocument {
 public:
  MORV_DATA_ATTRIBUTES(TWPSData, "V7.0", "WPSData")
  TWPSData();
  TWPSData(TBaseData* AParentData, const QString& ANodeName);
  QString ClassName() const override { return QStringLiteral("TWPSData"); }

  // The values of the catalogue; then "HH_WorldNormStr" reads "ISO",
  // "ASME" or "AWS" by the norm.
  void AfterCreate() override;
  // After passing the change on: a new joint class "NahtGeo2" makes the
  // views of the passes filter again ("&ObsRefilter" from the pass list);
  // a new norm "EA" tells the observers of "HH_WorldNormStr".
  void ValueChanged(TValueData* Value) override;
  // The read "EA".
  TWorldNorm GetWorldNorm() const override;

  // The document writer of the document root.
  using TAllData::SaveToXML;
  void SaveToXML(const QString& AFileName) override { TAllData::SaveToXML(AFileName); }

  // Loads a WPS file whose name ends with ".xml" in any letter case. With
  // loAll the whole document is read, then UpdateWeldData and AfterLoad
  // run; with any other option only the head is read. Whatever did not
  // load leaves the document read-only, so that it can't be saved over its
  // file, and is told in the result: a missing file, a file that is no
  // ".xml" (nothing read), a newer data version (nothing read), or a file
  // that can't be read or parsed. A file cut short keeps the part read
  // before the fault; the document is then marked as not loaded
  // (FailedLoadFile). Every failed load keeps the WPS number it read, else
  // takes the file's name without ".xml"; the WPS list's row shows the same.
  TIOFileResult Load(const QString& FileName, TLoadFileOption Option);
  // Migrations of older files, pass by pass: a plasma injection value moves
  // into the nozzle; before version 6.1 the wire speed of TIG passes was
  // stored a hundred times too large; a filler's "FNoANo" is split into
  // "FNo" and "ANo" while both are empty; a tungsten electrode's type moves
  // from "Descr" into "Typ".
  void UpdateWeldData();
  // Works out the joint class from the joint type.
  void AfterLoad();

  TValueData* EA() const { return FEA.get(); }
  TDataA* GetDataA() const;
  TDataB* GetDataB() const;
  TDataC* GetDataC() const;
  TDataD_Pics* GetDataD_Pics() const;
  TDataE* GetDataE() const;
  // The additional rich-text page ("Text", "PrintPage", "NewPage").
  TBaseData* GetAdditionalPage() const;

  TBaseData* NavWPSPart(const QString& AName) const override;

  // The text a failed load of older versions left as the WPS number; still
  // read as the mark of a WPS that was not loaded.
  static QString LoadErrorText() { return QStringLiteral("!!! Fehler beim Laden der Datei"); }

 private:
  void MakeEA();
  TWeak<TValueData> FEA;
};

// ------------------------------------------------------------ WPS list

// One row of the WPS list; the open document hangs below it as "WPSData".
class TWPSFile : public TBaseData {
 public:
  TWPSFile() = default;
  TWPSFile(TBaseData* AParentData, const QString& ANodeName) : TBaseData(AParentData, ANodeName) {}
  QString ClassName() const override { return QStringLiteral("TWPSFile"); }
  // The values of the catalogue; "WPS_NoRev" reads "WPS_No" and "WPS_Rev".
  void AfterCreate() override;
  // The child "WPSData"; none while the WPS is not open.
  TWPSData* GetWPS() const;
};

// The WPS list with its data version.
class TWPSFiles : public TBaseListB<TWPSFile>, public IFileDataVersion {
 public:
  MORV_DATA_ATTRIBUTES(TWPSFiles, "V9.0", "WPSFileData")
  TWPSFiles();
  TWPSFiles(TBaseData* AParentData, const QString& ANodeName);
  QString ClassName() const override { return QStringLiteral("TWPSFiles"); }

  const QString& GetDataName() const override { return TBaseData::GetDataName(); }
  IDataVersion* GetDataVersion() const override { return FDataVersion.get(); }

 private:
  std::shared_ptr<TMorvDataVersion> FDataVersion;
};

// Main ISO material groups (ISO/TR 15608) of aluminium: 20 to 29.
bool _isAlu(int AGroup);
// Every other group.
bool _isMetall(int AGroup);

}  // namespace morv
