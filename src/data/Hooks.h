#pragma once
// Every hook the data library offers, in one place.
//
// The data library sits below the language and domain libraries, yet some of
// its work needs their answers: the group of a weld process, the exam of a
// welder. It asks for them through the hooks listed here (the documents of
// the domain libraries come in as document kinds, data/io/DocumentKind.h).
// The library that answers a hook sets it in its register function
// (registerLang, registerWelders; the data library's own answers in
// registerData); nothing else sets them, except tests, and the
// test main puts every hook back after each test. An empty hook means the
// fallback its comment names. docs/ARCHITECTURE.md keeps the table of hooks,
// who offers them and who answers them.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace morv {

class TBaseData;
class TMatrixItem;
class IValueUnitTexts;
class IMatrixTexts;
enum class TSafeSaveStep : std::uint8_t;
enum class TFileChangedAnswer : std::uint8_t;
struct TFileLockHolder;

struct TDataHooks {
  using TTranslator = std::function<QString(const QString& ASection, const QString& AIdent)>;

  // ------------------------------------------------ answered by the data library (registerData)
  // A new node of the class registered for AName with the matrix entry
  // AMaItem, not yet added anywhere; none when no class is registered. Empty:
  // lists copy no items.
  std::function<TBaseData*(const QString& AName, TMatrixItem* AMaItem)> CreateNode;
  // Creates the values of a node from its matrix entry. Empty: items get no
  // values from their matrix entry.
  std::function<void(TBaseData* AData)> CreateValues;
  // Display texts of values with units (the unit conversion). Empty: a value
  // shows its stored text and its stored unit, unconverted.
  std::shared_ptr<const IValueUnitTexts> ValueUnitTexts;

  // ------------------------------------------------ answered by the language library (registerLang)
  // Texts of the field catalogues (TMatrixItem::InitLang) and of the material
  // helpers. Empty: no text.
  TTranslator MatrixTranslator;
  // The print captions of catalogue entries and the print texts of nodes
  // (TMatrixUtils::GetCaptionFromPrintField, GetValueTextFromPrintField).
  // Empty: a caption is the entry's data name, a value text the node's
  // stored text.
  std::shared_ptr<const IMatrixTexts> MatrixTexts;
  // The IO texts (TIOMessages::InitLang). Empty: MatrixTranslator, then the
  // built-in English texts.
  TTranslator IOTranslator;
  // The process's key in the field catalogues for a process number from a
  // pass ("V135" for "135", "GTAW" for "GTAW"). Empty: "V" in front of a
  // number that begins with a digit 1 to 9, other texts as they are.
  std::function<QString(const QString& AProcessID)> WeldProcessMatrixKey;
  // The process exists and its group is AGroup exactly. Empty: no process
  // belongs to any group.
  std::function<bool(const QString& AProcessID, const QString& AGroup)> WeldProcessHasGroup;

  // ------------------------------------------------ answered by the welder library (registerWelders)
  // The exam of a welder's exam list whose type text equals AType, none when
  // there is none (TDataCorrector). Empty: exam lists are left as they are.
  std::function<TBaseData*(TBaseData* AExamList, const QString& AType)> ExamByType;

  // ------------------------------------------------ answered by the language library (registerIO)
  // The user's answer when a document's file changed on the disk since it
  // was loaded or saved here (data/io/FileStamp.h). Empty: fcCancel, the
  // save is refused.
  std::function<TFileChangedAnswer(const QString& AFileName)> AskFileChanged;
  // Whether to wait again for another program's save of a document file
  // (data/io/DocumentSave.h), told who holds its lock and since when as far
  // as the lock file says. Empty: no, the save is refused.
  std::function<bool(const TFileLockHolder& AHolder)> AskFileLocked;

  // ------------------------------------------------ answered by tests only
  // Asked before each step of a safe save with the file the step works on;
  // true makes the step fail as a broken disk would (see data/io/SafeSave.h).
  // Empty: every step runs.
  std::function<bool(TSafeSaveStep AStep, const QString& AFileName)> SafeSaveStep;
};

// The hooks of the data library.
TDataHooks& DataHooks();
// Puts every hook back to its default: the data library's own answers to
// CreateNode and CreateValues (the class factory and the value loader, as
// registerDataFactoryClasses sets them), every other hook empty (falling
// back as its comment says).
void ResetDataHooks();

}  // namespace morv
