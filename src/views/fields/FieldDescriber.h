#pragma once
// The field describer: a fixed catalogue of the fields a list can show and
// print. Each field has its data name, screen caption and column width, and
// ten independent print configurations (print flag, width in millimetres,
// own column caption), one of which is active for the whole describer.
//
// The PQR register's list and its printout and the pass captions of the WPS
// screens are built on subclasses (they fill the catalogue in Init). The
// user's print choices are kept in the field settings file through
// TDMFieldSettings (views/fields/FieldSettings.h). The tree filter strip
// reads describers, so they live in the view library, below print.

#include <QString>
#include <QHash>
#include <array>
#include <memory>
#include <vector>

namespace morv {

class TMorvField;
class TMorvFieldDescriber;

// The number of print configurations of every field.
inline constexpr int kFieldPrintConfigCount = 10;
// The width a configuration prints with when none (0 or less) is stored.
inline constexpr int kDefaultPrintWidthMM = 10;

// One print configuration of one field.
struct TMorvFieldPrintConfig {
  int FWidth = 0;       // stored width in mm; GetWidth reads 10 for 0 or less
  QString FCaption;     // own column caption; GetCaption falls back to the field's
  TMorvField* Field = nullptr;
  bool Print = false;

  int GetWidth() const { return FWidth <= 0 ? kDefaultPrintWidthMM : FWidth; }
  // The own caption, or the field's caption when it is empty.
  QString GetCaption() const;
  void SetCaption(const QString& AValue) { FCaption = AValue; }
};

class TMorvField {
 public:
  // Caption = data name; every print configuration: width 0 (so 10 mm),
  // empty caption, not printed.
  TMorvField(const QString& ADataName, int AColWidth, const QString& ASuffix, const QString& ALangID);
  TMorvField(const TMorvField&) = delete;
  TMorvField& operator=(const TMorvField&) = delete;

  // A copy of the configuration the describer has active (0 without one).
  TMorvFieldPrintConfig ActPrint() const;
  // The own print caption, or Caption when it is empty.
  QString PrintColCaption() const { return FPrintColCaption.isEmpty() ? Caption : FPrintColCaption; }
  void SetPrintColCaption(const QString& AValue) { FPrintColCaption = AValue; }

  TMorvFieldDescriber* Describer = nullptr;  // set by TMorvFieldDescriber::Add
  QString DataName;
  QString Caption;
  int ColWidth = 0;
  bool ColFixed = false;
  std::array<TMorvFieldPrintConfig, kFieldPrintConfigCount> Print;
  QString LangID;
  QString Suffix;

 private:
  QString FPrintColCaption;
};

// The catalogue: owns its fields in the order added, finds them by key.
class TMorvFieldDescriber {
 public:
  TMorvFieldDescriber() = default;
  virtual ~TMorvFieldDescriber();
  TMorvFieldDescriber(const TMorvFieldDescriber&) = delete;
  TMorvFieldDescriber& operator=(const TMorvFieldDescriber&) = delete;

  // Fills the catalogue (each subclass its own).
  virtual void Init() = 0;
  // Sets every field's caption: its LangID's text of section "New" (the
  // data name when the field has none), then Suffix after a blank.
  virtual void InitLang();

  // Appends AField, files it under AKey and makes this its describer.
  // Throws std::invalid_argument for a key already filed (the field is then
  // not taken).
  TMorvField* Add(const QString& AKey, std::unique_ptr<TMorvField> AField);
  // The field filed under AKey, or none.
  TMorvField* byDataName(const QString& AKey) const { return FByKey.value(AKey); }

  int Count() const { return int(FFields.size()); }
  TMorvField* Items(int AIndex) const { return FFields.at(size_t(AIndex)).get(); }

  // The active print configuration, 0 to 9; other values set 0.
  int ActPrintConfig() const { return FActPrintConfig; }
  void SetActPrintConfig(int AValue);

  // The element of this describer in the field settings file; empty for a
  // describer that never saves its settings.
  QString xmlName;
  // Two field lists for the describer's users; they own nothing.
  std::vector<TMorvField*> UserFilter;
  std::vector<TMorvField*> AllFilter;

 private:
  std::vector<std::unique_ptr<TMorvField>> FFields;
  QHash<QString, TMorvField*> FByKey;
  int FActPrintConfig = 0;
};

}  // namespace morv
