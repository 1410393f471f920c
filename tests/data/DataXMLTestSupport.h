#pragma once
// A small document of the shape the real ones have, for the XML body and
// file service tests: a head with values of every form and type, an item
// list saved under "Pass;L$Passes", one under "Pass", an empty list and
// two older lists. Items that a load adds are made by a test factory.

#include <QFile>
#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "data/Hooks.h"
#include "data/io/AllData.h"
#include "data/node/BaseItem.h"
#include "data/node/BaseList.h"
#include "data/node/ItemList.h"
#include "data/io/MainData.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/FileUtils.h"
#include "support/TestSupport.h"

namespace xmltest {

using namespace morv;

// A node as the writers put it out, without indentation.
inline std::string RawXml(const pugi::xml_node& ANode) {
  std::ostringstream out;
  ANode.print(out, "", pugi::format_raw);
  return out.str();
}

inline TValueData* Val(TBaseData* AParent, const QString& AName, TValueTypeEnum AType,
                       bool AAttribute = false, const QString& ADefault = QString()) {
  auto* v = new TValueData(AParent, AName);
  AParent->AddToValueList(v);
  v->SetVType(AType);
  v->SetIsAttribute(AAttribute);
  if (!ADefault.isEmpty()) {
    v->SetDefault(ADefault);
    v->SetSilent(ADefault);
  }
  return v;
}

// The field catalogue entries the document uses.
struct TDocMatrix {
  TMatrix matrix{QStringLiteral("XmlTest")};
  TMatrixItem* passes;     // SaveName Pass;L$Passes
  TMatrixItem* passList;   // SaveName Pass
  TMatrixItem* thickness;  // two SI and two US units, saved as "Dicke"
  TDocMatrix() {
    TMatrixItems& top = matrix.Root()->Items();
    passes = top.AddNew();
    passes->SetS(QStringLiteral("DataName"), QStringLiteral("Pass"));
    passes->SetS(QStringLiteral("SaveName"), QStringLiteral("Pass;L$Passes"));
    passList = top.AddNew();
    passList->SetS(QStringLiteral("DataName"), QStringLiteral("Pass"));
    passList->SetS(QStringLiteral("SaveName"), QStringLiteral("Pass"));
    thickness = top.AddNew();
    thickness->SetS(QStringLiteral("DataName"), QStringLiteral("Thickness"));
    thickness->SetS(QStringLiteral("SaveName"), QStringLiteral("Dicke"));
    thickness->SetS(QStringLiteral("EUnit"), QStringLiteral("mm|1f\\cm|2f"));
    thickness->SetS(QStringLiteral("IUnit"), QStringLiteral("in|3f\\ft|2f"));
  }
  static TDocMatrix& Get() {
    static TDocMatrix m;
    return m;
  }
};

// A pass: number as attribute, current as element.
inline TBaseItem* MakeItem(const QString& AName, TMatrixItem* AMa) {
  auto* item = new TBaseItem(nullptr, AName);
  item->SetMaItem(AMa);
  Val(item, QStringLiteral("No"), TValueTypeEnum::vtInteger, true);
  Val(item, QStringLiteral("Current"), TValueTypeEnum::vtFloat);
  return item;
}

// An item of the older cost list.
class TCostItem : public TBaseData {
 public:
  TCostItem(TBaseData* AOwner, const QString& AName) : TBaseData(AOwner, AName) {
    Val(this, QStringLiteral("Amount"), TValueTypeEnum::vtFloat, true);
  }
};

// Makes the items a load adds; names it does not know give none. Installed
// for the lifetime of the object.
class FactoryGuard {
 public:
  FactoryGuard() {
    DataHooks().CreateNode = [this](const QString& AName, TMatrixItem* AMa) -> TBaseData* {
      ++made;
      if (AName == u"Pass") return MakeItem(AName, AMa);
      return nullptr;
    };
  }
  ~FactoryGuard() { DataHooks().CreateNode = nullptr; }
  FactoryGuard(const FactoryGuard&) = delete;
  FactoryGuard& operator=(const FactoryGuard&) = delete;
  int made = 0;
};

// The part of a document below its root.
struct TDocBody {
  TBaseData* head;
  TValueData *number, *remark, *thickness, *testDate, *approved, *position, *shop, *process, *note;
  TItemList* passes;
  TItemList* repairs;
  TItemList* gases;
  TBaseList* costs;
  TBaseList* extras;

  explicit TDocBody(TBaseData* ARoot) {
    TDocMatrix& m = TDocMatrix::Get();
    head = new TBaseData(ARoot, QStringLiteral("Head"));
    number = Val(head, QStringLiteral("Number"), TValueTypeEnum::vtString, true);
    remark = Val(head, QStringLiteral("Remark"), TValueTypeEnum::vtMemo);
    thickness = Val(head, QStringLiteral("Thickness"), TValueTypeEnum::vtFloat);
    thickness->SetMaItem(m.thickness);
    m.thickness->SetUnit(TWorldUnitSystem::wuSI, thickness->AUnit().SI_Unit);
    m.thickness->SetUnit(TWorldUnitSystem::wuUS, thickness->AUnit().US_Unit);
    testDate = Val(head, QStringLiteral("TestDate"), TValueTypeEnum::vtDate);
    approved = Val(head, QStringLiteral("Approved"), TValueTypeEnum::vtBool, true);
    position = Val(head, QStringLiteral("Position"), TValueTypeEnum::vtString);
    shop = Val(head, QStringLiteral("Shop"), TValueTypeEnum::vtString, true, QStringLiteral("Hall 1"));
    process = Val(head, QStringLiteral("Process"), TValueTypeEnum::vtString, false, QStringLiteral("135"));
    note = Val(head, QStringLiteral("Note"), TValueTypeEnum::vtString);

    passes = new TItemList(ARoot, QStringLiteral("Passes"));
    passes->SetMaItem(m.passes);
    repairs = new TItemList(ARoot, QStringLiteral("Repairs"));
    repairs->SetMaItem(m.passList);
    gases = new TItemList(ARoot, QStringLiteral("Gases"));
    costs = new TBaseList(ARoot, QStringLiteral("Costs"), TBaseList::ClassOf<TCostItem>(),
                          QStringLiteral("Cost"));
    extras = new TBaseList(ARoot, QStringLiteral("Extras"), TBaseList::ClassOf<TCostItem>(),
                           QStringLiteral("Extra"));
  }

  // The content every golden body holds (under the current locale).
  void Fill() {
    number->SetValue(QStringLiteral("Q-17 <Stumpfnaht> & \"Kehlnaht\""));
    remark->SetValue(QStringLiteral("Line 1\r\nLine 2 – Wurzel"));
    thickness->SetasF(1.5);
    TDocMatrix::Get().thickness->SetFromLookUpUnits(TWorldUnitSystem::wuSI, QStringLiteral("cm"),
                                                    thickness->AUnit());
    testDate->SetDT(DateTimeToSerial(MakeDateTime(2026, 12, 13)));
    approved->SetB(true);
    position->SetValue(QStringLiteral("PA"));
    position->SubInfo().SetValue(QStringLiteral("Norm"), QStringLiteral("ISO 9606-1"));
    position->SubInfo().SetValue(QStringLiteral("Checked"), QString());
    shop->SetValue(QString());     // emptied by the user: its default must not come back
    process->SetValue(QString());  // the same in element form
    for (int i = 1; i <= 2; ++i) {
      TBaseItem* pass = MakeItem(QStringLiteral("Pass"), TDocMatrix::Get().passes);
      pass->ValueD(QStringLiteral("No"))->SetI(i);
      pass->ValueD(QStringLiteral("Current"))->SetasF(100 + i * 10.25);
      passes->Add(pass);
    }
    TBaseItem* repair = MakeItem(QStringLiteral("Pass"), TDocMatrix::Get().passList);
    repair->ValueD(QStringLiteral("No"))->SetI(7);
    repairs->Add(repair);
    costs->Add()->ValueD(QStringLiteral("Amount"))->SetasF(12.75);
  }
};

// A root of each kind the file services save, by its data name.
class TRootWPSFiles : public TAllData {
 public:
  MORV_DATA_ATTRIBUTES(TRootWPSFiles, "V9.0", "")
  TRootWPSFiles() : TAllData(nullptr, QStringLiteral("WPSFileDataList")), body(this) {}
  TDocBody body;
};
class TRootWPQRFiles : public TAllData {
 public:
  MORV_DATA_ATTRIBUTES(TRootWPQRFiles, "V9.0", "")  // the file says "8.0"
  TRootWPQRFiles() : TAllData(nullptr, QStringLiteral("WPQRFileList")), body(this) {}
  TDocBody body;
};
class TRootWPQRFile : public TAllData {
 public:
  MORV_DATA_ATTRIBUTES(TRootWPQRFile, "V9.0", "")
  TRootWPQRFile() : TAllData(nullptr, QStringLiteral("WPQRFile")), body(this) {}
  TDocBody body;
};
class TRootWPQRData : public TAllData {
 public:
  MORV_DATA_ATTRIBUTES(TRootWPQRData, "10.0", "")
  TRootWPQRData() : TAllData(nullptr, QStringLiteral("WPQRData")), body(this) {}
  TDocBody body;
};
class TRootWelders : public TMainData {
 public:
  MORV_DATA_ATTRIBUTES(TRootWelders, "V4.0", "")
  TRootWelders() : body(this) { SetNodeName(QStringLiteral("AllQualiData")); }
  TDocBody body;
};
// Roots that write their own files.
class TRootWPS : public TAllData {
 public:
  MORV_DATA_ATTRIBUTES(TRootWPS, "V7.0", "")
  TRootWPS() : TAllData(nullptr, QStringLiteral("WPSData")), body(this) {}
  TDocBody body;
};
class TRootPQR : public TAllData {
 public:
  MORV_DATA_ATTRIBUTES(TRootPQR, "V3.0", "")
  TRootPQR() : TAllData(nullptr, QStringLiteral("AllPQRData")), body(this) {}
  TDocBody body;
};
class TRootCost : public TAllData {
 public:
  MORV_DATA_ATTRIBUTES(TRootCost, "V6.0", "")
  TRootCost() : TAllData(nullptr, QStringLiteral("AllCostData")), body(this) {}
  TDocBody body;
};
// A node without a data version (the WPQR list is one).
class TPlainDoc : public TBaseData {
 public:
  TPlainDoc() : TBaseData(nullptr, QStringLiteral("Doc")), body(this) {}
  TDocBody body;
};

inline QByteArray ReadAll(const QString& APath) {
  QByteArray data;
  ReadFileBytes(APath, data);
  return data;
}

inline QString GoldenPath(const QString& AName) {
  return morvtest::TestDataDir() + QStringLiteral("/golden/") + AName;
}

// Compares a written file with its golden file. With MORVANE_UPDATE_GOLDEN
// set, the golden file is written instead.
inline ::testing::AssertionResult MatchesGolden(const QString& AWritten, const QString& AGoldenName) {
  const QByteArray written = ReadAll(AWritten);
  if (qEnvironmentVariableIsSet("MORVANE_UPDATE_GOLDEN")) {
    WriteFileAtomic(GoldenPath(AGoldenName), written);
    return ::testing::AssertionSuccess();
  }
  const QByteArray golden = ReadAll(GoldenPath(AGoldenName));
  if (golden.isEmpty())
    return ::testing::AssertionFailure() << "no golden file " << AGoldenName.toStdString();
  if (written == golden) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << AGoldenName.toStdString() << " differs; written:\n"
                                       << written.toStdString();
}

}  // namespace xmltest
