#pragma once
// List print configurations: which columns a list printout (WPS, WPQR,
// welder and operator lists) prints, in which order, how wide and under
// which caption. A configuration is named; each kind of list keeps several,
// one of them active. They are read and written by TMorvTablePrintSettingsIO
// (print/config/PrintSettingsIO.h) and edited in the list configuration
// dialog (print/config/PrintListConfigDlg.h).
//
// Fields are ordered by ascending Index. Sorting is stable: fields of equal
// Index keep the order they were read or added in.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace morv {

class TMorvPrintFields;

// The title of a built-in list configuration ("PED/ISO Welder List", "ASME IX - Welder", ...) in
// the user's language, as the configuration dialog shows it and the list prints it; a title
// the user typed is returned as typed. Stored files keep the built-in title as it is written.
QString BuiltInConfigTitle(const QString& ATitle);

// One printed column.
class TMorvPrintField {
 public:
  // A field of AOwner with empty texts, width 0, invisible, index 0; the
  // caller appends it.
  explicit TMorvPrintField(TMorvPrintFields* AOwner) : FOwner(AOwner) {}

  TMorvPrintFields* Owner() const { return FOwner; }
  // The data name (XML attribute "DataName").
  const QString& Name() const { return FName; }
  void SetName(const QString& AValue) { FName = AValue; }
  // The display caption, given by whoever builds the list from a field
  // catalogue; never stored in the file.
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& AValue) { FCaption = AValue; }

  // No field of the owner list has a smaller (isFirst) or greater (isLast)
  // Index: two fields of the same smallest index both count as first.
  bool isFirst() const;
  bool isLast() const;

  QString OwnCaption;  // the user's column caption; empty: the display caption
  int mmWidth = 0;
  bool Visible = false;
  int Index = 0;

 private:
  TMorvPrintFields* FOwner;
  QString FName;
  QString FCaption;
};

// The owned columns of one configuration, in list order.
class TMorvPrintFields {
 public:
  TMorvPrintFields() = default;
  TMorvPrintFields(const TMorvPrintFields&) = delete;
  TMorvPrintFields& operator=(const TMorvPrintFields&) = delete;

  int Count() const { return int(FItems.size()); }
  TMorvPrintField* Items(int AIndex) const { return FItems.at(size_t(AIndex)).get(); }
  // Appends a new field of this list.
  TMorvPrintField* Add();
  void Clear() { FItems.clear(); }

  // The first field whose data name is not empty and equals AName
  // (case-sensitive), or none.
  TMorvPrintField* byName(const QString& AName) const;
  // byName, or else a new field of that name appended.
  TMorvPrintField* byNameCreate(const QString& AName);
  // Copies width, Index, Visible and OwnCaption of ASource's fields by name:
  // with AReCreate this list is emptied first and every source field made
  // again; without it only fields found by name change. The display caption
  // is not copied.
  void AssignPrintFields(const TMorvPrintFields& ASource, bool AReCreate);
  // Orders the fields by ascending Index, equal indexes in their order.
  void Sort();

 private:
  std::vector<std::unique_ptr<TMorvPrintField>> FItems;
};

// One named configuration.
class TMorvPrintConfig {
 public:
  TMorvPrintConfig() = default;
  TMorvPrintConfig(const TMorvPrintConfig&) = delete;
  TMorvPrintConfig& operator=(const TMorvPrintConfig&) = delete;

  TMorvPrintFields& PrintFields() { return FPrintFields; }
  const TMorvPrintFields& PrintFields() const { return FPrintFields; }
  // Nothing without ASource; else AssignPrintFields from its fields, then
  // the fields sorted by Index.
  void AssignConfig(const TMorvPrintConfig* ASource, bool AReCreate);

  QString Name;
  QString Title;  // an additional title printed with the list

 private:
  TMorvPrintFields FPrintFields;
};

// The configurations of one kind of list, one of them active.
class TMorvPrintConfigs {
 public:
  using TNotify = std::function<void(TMorvPrintConfigs* Sender)>;

  TMorvPrintConfigs() = default;
  TMorvPrintConfigs(const TMorvPrintConfigs&) = delete;
  TMorvPrintConfigs& operator=(const TMorvPrintConfigs&) = delete;

  int Count() const { return int(FItems.size()); }
  TMorvPrintConfig* Items(int AIndex) const { return FItems.at(size_t(AIndex)).get(); }
  int IndexOf(const TMorvPrintConfig* AConfig) const;
  // Appends AConfig (a new one without it) and tells OnListChanged.
  TMorvPrintConfig* Add(std::unique_ptr<TMorvPrintConfig> AConfig = nullptr);
  // Removes and frees AConfig; the active configuration removed leaves none
  // active (without notices). Tells OnListChanged.
  void Remove(TMorvPrintConfig* AConfig);
  // Empties the list (none active, without notices).
  void Clear();
  // The first configuration of that name (case-sensitive), or none.
  TMorvPrintConfig* byName(const QString& AName) const;

  TMorvPrintConfig* ActConfig() const { return FActConfig; }
  // Tells OnActConfigChanging (the old one still active), sets AConfig (none
  // allowed), tells OnActConfigChanged; also when nothing changes.
  void SetFActConfig(TMorvPrintConfig* AConfig);
  void SetActConfig(TMorvPrintConfig* AConfig) { SetFActConfig(AConfig); }

  TNotify OnActConfigChanging;
  TNotify OnActConfigChanged;
  // Called after every addition and removal.
  TNotify OnListChanged;

 private:
  std::vector<std::unique_ptr<TMorvPrintConfig>> FItems;
  TMorvPrintConfig* FActConfig = nullptr;
};

}  // namespace morv
