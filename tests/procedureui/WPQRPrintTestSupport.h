#pragma once
// Fixture WPQR records for the tests of the WPQR printouts: a record of a
// norm with a filled head, welding processes and passes in its weld data
// record, welders, a test centre and a range of approval, and the whole-WPQR
// or test-results preview prepared from it as the print commands prepare it.

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "../procedures/WPQRTestSupport.h"
#include "framework/Platform.h"
#include "data/catalogue/UnitMan.h"
#include "framework/Settings.h"
#include "lang/Lingua.h"
#include "lang/texts/MatrixTexte.h"
#include "print/RegisterPrint.h"
#include "print/document/PrintDoc.h"
#include "procedures/WPQRDerived.h"
#include "procedureui/wpqrprint/WPQRPrintForms.h"
#include "views/editors/ValueCombo.h"

namespace wpqrprinttest {

struct TRecordShape {
  const char* Norm = "E";
  std::vector<const char*> Processes{"135", "141"};
  int Welders = 1;
  const char* HeadRemark = "";
};

class WPQRPrintFixture : public wpqrtest::WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    morv::InstallMatrixTexts();
    // values print in their unit's format, as in the program
    morv::registerUnitConversion();
    morv::registerPrint();
    settings = std::make_unique<morv::TdmSettingsXML>(dir.filePath(QStringLiteral("morvane.config.xml")));
  }
  void TearDown() override {
    morv::SetAppDirOverride(QString());
    settings.reset();
    morv::Lingua().SetPrintLangID1(QStringLiteral("en"));
    morv::Lingua().SetPrintLangID2(QString());
  }

  static morv::TBaseData* Item(morv::TBaseData* AParent, const char* AList, const char* AItem) {
    auto* list = AParent ? dynamic_cast<morv::TItemList*>(AParent->GetData(QString::fromLatin1(AList))) : nullptr;
    return wpqrtest::AddItem(list, QString::fromLatin1(AItem));
  }
  static void Put(morv::TBaseData* AData, const char* APath, const QString& AText) {
    wpqrtest::Set(AData, QString::fromLatin1(APath), AText);
  }

  // A record of that shape, its derived parts refreshed as printing does.
  std::unique_ptr<morv::TWPQRData> MakeRecord(const TRecordShape& AShape) {
    auto doc = wpqrtest::NewWPQR(QString::fromLatin1(AShape.Norm));
    EXPECT_NE(doc, nullptr);
    if (!doc) return doc;
    const bool iso = QLatin1String(AShape.Norm) == QLatin1String("E");
    morv::TBaseData* head = doc->GetData(QStringLiteral("DataA"));
    Put(head, "QNo", QStringLiteral("Q-4711"));
    Put(head, "ProofNorm", iso ? QStringLiteral("ISO 15614-1") : QStringLiteral("ASME IX"));
    Put(head, "WPSNoRev", QStringLiteral("pWPS-12 A"));
    Put(head, "ManufA/Company", QStringLiteral("Acme Welding Ltd"));
    Put(head, "ManufA/Street", QStringLiteral("Harbour Road 5"));
    Put(head, "ManufA/ZIP", QStringLiteral("20457"));
    Put(head, "ManufA/City", QStringLiteral("Hamburg"));
    Put(head, "ExamBody", QStringLiteral("Northern Test House"));
    Put(head, "ExamBodyRef", QStringLiteral("NTH-2231"));
    Put(head, "Examiner", QStringLiteral("Dr. Rhodes"));
    Put(head, "Place", QStringLiteral("Kiel"));
    Put(head, "Approved", QStringLiteral("J. Miller"));
    Put(head, "Remark", QString::fromUtf8(AShape.HeadRemark));
    morv::TWDRData* wdr = doc->GetWDR();
    Put(wdr->GetDataA(), "GW1/Descr", QStringLiteral("P265GH"));
    Put(wdr->GetDataA(), "GW2/Descr", QStringLiteral("P355NH"));
    Put(wdr->GetDataA(), "MatThickness", QStringLiteral("12"));
    int i = 0;
    for (const char* code : AShape.Processes) {
      morv::TQProcessData* p = wpqrtest::AddProcess(doc.get(), QString::fromLatin1(code));
      EXPECT_NE(p, nullptr);
      if (!p) continue;
      ++i;
      Put(p, "Spannung", QString::number(20 + i));
      Put(p, "SZW/Descr", QStringLiteral("G3Si1-%1").arg(i));
      Put(p, "SGas/Descr", QStringLiteral("M21-%1").arg(i));
      // the record's editor marks the gas a process uses
      if (morv::TBaseData* gas = p->GetData(QStringLiteral("SGas"))) gas->GUIStates().IncludeState(morv::TGUIState::gsEnable);
      morv::TQPass* pass = wpqrtest::AddPass(doc.get(), p);
      if (pass) Put(pass, "Grund", QString::number(110 + i));
    }
    for (int w = 0; w < AShape.Welders; ++w) {
      morv::TBaseData* welder = Item(wdr, "QWelderList", "QWelder");
      EXPECT_NE(welder, nullptr);
      Put(welder, "Firstname", QStringLiteral("Anna"));
      Put(welder, "Surname", QStringLiteral("Welder%1").arg(w + 1));
      Put(welder, "WelderNo", QStringLiteral("W-%1").arg(w + 1));
    }
    morv::TBaseData* centre = Item(doc->GetTestData(), "WPQRTestCenterList", "WPQRTestCenter");
    if (centre) {
      Put(centre, "Company", QStringLiteral("Baltic Lab"));
      Put(centre, "ReportNo", QStringLiteral("BL-77"));
      Put(centre, "Tests", QStringLiteral("Tensile, bend"));
    }
    morv::TWPQR2MDR::TransferData(doc.get());
    morv::TWPQR2Scope::TransferData(doc.get());
    return doc;
  }

  // The first item of the range of approval.
  static morv::TBaseData* ScopeItem(morv::TWPQRData* ADoc) {
    morv::TItemList* list = ADoc->GetScopeArea()->GetScopeList();
    return list && list->Count() > 0 ? list->ItemData(0) : nullptr;
  }

  // The whole-WPQR preview of the record, prepared as the WPQR window does;
  // with print languages given, in those ("none" for no second language).
  std::unique_ptr<morv::TffPrintWPQRAll> PrepareAll(morv::TWPQRData* ADoc, const QString& ALang1 = QString(),
                                                    const QString& ALang2 = QString()) {
    auto form = std::make_unique<morv::TffPrintWPQRAll>();
    form->SetData(ADoc);
    form->AfterSetData();
    morv::SetWPQRPrintNames(*form, ADoc, morv::wpqrprint::kReportKey);
    if (!ALang1.isEmpty()) form->cbLanguage1->SetValue(ALang1);
    if (!ALang2.isEmpty()) form->cbLanguage2->SetValue(ALang2);
    form->Prepare();
    return form;
  }

  // The trimmed texts below a node joined by blanks.
  static QString Words(const morv::TParagraph& ANode) {
    QStringList words;
    std::function<void(const morv::TParagraph&)> walk = [&](const morv::TParagraph& n) {
      for (morv::TParagraph c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata) {
          const QString t = QString::fromUtf8(c.value()).simplified();
          if (!t.isEmpty()) words << t;
        } else if (c.type() == pugi::node_element) {
          walk(c);
        }
      }
    };
    walk(ANode);
    return words.join(QLatin1Char(' '));
  }
  // The top-level tables of a part whose text contains AText.
  static std::vector<morv::TParagraph> TablesWith(const morv::TParagraph& APart, const QString& AText) {
    std::vector<morv::TParagraph> tables;
    for (morv::TParagraph c = APart.first_child(); c; c = c.next_sibling())
      if (morv::mwpIsTable(c) && Words(c).contains(AText)) tables.push_back(c);
    return tables;
  }
  // The cell texts of a table, row by row.
  static std::vector<QStringList> Cells(const morv::TParagraph& ATable) {
    std::vector<QStringList> rows;
    for (const morv::TParagraph& r : morv::TableRows(ATable)) {
      QStringList cells;
      for (const morv::TParagraph& c : morv::RowCells(r)) cells << Words(c);
      rows.push_back(cells);
    }
    return rows;
  }
  // The row of a table whose first cell reads ACaption.
  static QStringList RowOf(const morv::TParagraph& ATable, const QString& ACaption) {
    for (const QStringList& row : Cells(ATable))
      if (!row.isEmpty() && row.first() == ACaption) return row;
    return {};
  }

  QTemporaryDir dir;
  std::unique_ptr<morv::TdmSettingsXML> settings;
};

}  // namespace wpqrprinttest
