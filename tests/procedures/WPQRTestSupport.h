#pragma once
// WPQR documents for tests, made through the class factory on the built-in
// field catalogues as the program makes them: a document of a norm, process
// entries and passes of its weld data record, and reading and writing
// values by path.

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPQRData.h"

namespace wpqrtest {

// Loads the language data and every field catalogue once per suite.
class WPQRTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    morv::registerDataFactoryClasses();
    morv::registerItemListClasses();
    morv::registerProcedures();
    morv::LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    morv::TMatrixLoader::ClearAllMatrices();
    morv::LoadAllMatrices();
  }
  static void TearDownTestSuite() { morv::TMatrixLoader::ClearAllMatrices(); }
  // The test main resets the hooks before each test.
  void SetUp() override {
    morv::registerDataFactoryClasses();
    morv::registerItemListClasses();
    morv::registerProcedures();
  }
};

inline morv::TValueData* Val(const morv::TBaseData* AData, const QString& APath) {
  return AData ? AData->ValueD(APath) : nullptr;
}

inline void Set(const morv::TBaseData* AData, const QString& APath, const QString& AText) {
  morv::TValueData* v = Val(AData, APath);
  ASSERT_NE(v, nullptr) << APath.toStdString();
  v->SetValue(AText);
}

inline QString Get(const morv::TBaseData* AData, const QString& APath) {
  const morv::TValueData* v = Val(AData, APath);
  return v ? v->GetS() : QStringLiteral("<none>");
}

// A new document of the norm ANorm ("E", "A", "W"); none without classes.
inline std::unique_ptr<morv::TWPQRData> NewWPQR(const QString& ANorm = QStringLiteral("E")) {
  std::unique_ptr<morv::TBaseData> node = morv::DataFactory().CreateDataB(QStringLiteral("WPQRData"), false);
  auto* doc = dynamic_cast<morv::TWPQRData*>(node.get());
  if (!doc) return nullptr;
  node.release();
  if (morv::TValueData* ea = doc->ValueD(QStringLiteral("EA"))) ea->SetValue(ANorm);
  return std::unique_ptr<morv::TWPQRData>(doc);
}

// A new item of AList, made as the list makes its items.
inline morv::TBaseData* AddItem(morv::TItemList* AList, const QString& AName) {
  if (!AList) return nullptr;
  morv::TBaseData* item = morv::TListServices::CreateNode(AName, AList->MaItem());
  if (item) AList->Add(item);
  return item;
}

// A process entry of the process code ACode.
inline morv::TQProcessData* AddProcess(morv::TWPQRData* ADoc, const QString& ACode) {
  auto* entry = dynamic_cast<morv::TQProcessData*>(AddItem(ADoc->GetWDR()->GetDataListP(), QStringLiteral("QProcessData")));
  if (entry) entry->ValueD(QStringLiteral("WeldProcess"))->SetValue(ACode);
  return entry;
}

// A pass of the process entry AProcess.
inline morv::TQPass* AddPass(morv::TWPQRData* ADoc, const morv::TQProcessData* AProcess) {
  auto* pass = dynamic_cast<morv::TQPass*>(AddItem(ADoc->GetWDR()->GetPassList(), QStringLiteral("QPass")));
  if (pass && AProcess) pass->ValueD(QStringLiteral("WeldProcess"))->SetValue(AProcess->ValueD(QStringLiteral("GID"))->GetValue());
  return pass;
}

// Switches the calculations of the record off (they are on in a new one).
inline void CalculationsOff(morv::TWPQRData* ADoc) {
  morv::TWDRSettings* settings = ADoc->GetWDR()->GetSettings();
  for (const char* name : {"wdrSetAutoCountPasses", "wdrSetAutoCalcWeldSpeed", "wdrSetAutoCalcEnergy"})
    settings->ValueD(QString::fromLatin1(name))->SetValue(QStringLiteral("0"));
}

}  // namespace wpqrtest
