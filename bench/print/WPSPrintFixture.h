#pragma once
// The WPS of the print benchmarks: a WPS of the built-in field catalogue with
// 10 passes, 3 fillers and 2 gases, a template shaped like the ISO 15609-1
// form made from the catalogue (a head table of caption and value fields, a
// pass table with a header row and one muster row, a line of print texts),
// and the section printer that merges the head and the passes.

#include <QSet>
#include <QStringList>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "print/document/WPUtils.h"
#include "print/merge/PrintoutBase.h"
#include "procedures/WPSData.h"

namespace morvbench {

using namespace morv;

inline void Set(TBaseData* AData, const char* APath, const QString& AText) {
  if (TValueData* v = AData->ValueD(QString::fromLatin1(APath))) v->SetValue(AText);
}

inline std::unique_ptr<TWPSData> NewWPS() {
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(node.get());
  if (wps) node.release();
  return std::unique_ptr<TWPSData>(wps);
}

inline void AddPass(TWPSData* AWPS, int ANo) {
  static const char* fillers[] = {"G3Si1", "W3Si1", "G4Si1"};
  static const char* gases[] = {"M21", "I1"};
  static const char* processes[] = {"135", "141"};
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
  TBaseData* pass = node.get();
  AWPS->GetDataC()->GetLagen()->Add(node.release());
  Set(pass, "Procedure", QString::fromLatin1(processes[ANo % 2]));
  Set(pass, "Spannung", QString::number(20 + ANo % 8));
  Set(pass, "StromVer/Grund", QString::number(120 + 10 * (ANo % 5)));
  Set(pass, "WeldSpeed", QString::number(25 + ANo % 3));
  Set(pass, "SZW/Descr", QString::fromLatin1(fillers[ANo % 3]));
  Set(pass, "SZW/DMesser", QStringLiteral("1.2"));
  Set(pass, "SGas/Descr", QString::fromLatin1(gases[ANo % 2]));
  Set(pass, "SGas/YN", QStringLiteral("1"));
  Set(pass, "SGas/Menge", QStringLiteral("12"));
}

// The print fields of the document matrices, each once, in catalogue order.
inline void printFields(TMatrixItem* AItem, QStringList& AInto, QSet<QString>& ASeen) {
  for (TMatrixItem* c : AItem->Items()) {
    const QString pf = c->GetPrintField();
    if (!pf.isEmpty() && !ASeen.contains(pf)) {
      ASeen.insert(pf);
      AInto << pf;
    }
    printFields(c, AInto, ASeen);
  }
}

// The print fields that name a value below AData, at most AMax.
inline QStringList fieldsOf(const TBaseData* AData, const QStringList& AFields, int AMax) {
  QStringList found;
  for (const QString& pf : AFields) {
    if (found.size() >= AMax) break;
    const TBaseData* node = TMatrixUtils::GetDataFromPrintField(AData, pf);
    if (node && node->isValue()) found << pf;
  }
  return found;
}

// The template: the print fields of the catalogue that the WPS answers, as
// the ISO 15609-1 form shows them (caption and value side by side, two
// pairs a row), the pass table and a line of print texts.
inline QByteArray MakeTemplate(const TWPSData* AWPS, int& AFields) {
  QStringList all;
  QSet<QString> seen;
  for (int i = 0; i < MatrixList().Count(); ++i) printFields(MatrixList().Items(i)->Root(), all, seen);
  const QStringList head = fieldsOf(AWPS, all, 130);
  const TBaseData* pass = AWPS->GetDataC()->GetLagen()->ItemData(0);
  QStringList passFields = fieldsOf(pass, all, 12);
  QString body = QStringLiteral("<p class=\"caption\">$wpsTitle$ $xlT_WPSNo$</p><table width=\"100%\">");
  AFields = 2;
  for (int i = 0; i < head.size(); i += 2) {
    body += QStringLiteral("<tr>");
    for (int j = i; j < std::min<int>(i + 2, head.size()); ++j) {
      body += QStringLiteral("<td width=\"25%\">$Tx%1#$</td><td width=\"25%\">$Va%1@O$</td>").arg(head[j]);
      AFields += 2;
    }
    body += QStringLiteral("</tr>");
  }
  body += QStringLiteral("</table><p></p><p>%A;</p>");
  body += QStringLiteral("<table width=\"100%\"><tr><td><a name=\"Passes\"></a>$RowHead$</td>");
  for (const QString& f : passFields) body += QStringLiteral("<td>$Tx%1@U#$</td>").arg(f);
  body += QStringLiteral("</tr><tr><td>$RowTemp$</td>");
  for (const QString& f : passFields) body += QStringLiteral("<td>$Va%1@O$</td>").arg(f);
  body += QStringLiteral("</tr></table><p>");
  AFields += 2 + 2 * static_cast<int>(passFields.size());
  for (const char* t : {"wpsTitle", "prPage", "prPageOf", "wpsRemark"}) {
    body += QStringLiteral("$%1$ $%1@ISO$ $%1@ASME@DELE$ ").arg(QLatin1String(t));
    AFields += 3;
  }
  body += QStringLiteral("</p>");
  return ("<html><body>" + body + "</body></html>").toUtf8();
}

class TBenchSection : public TMorvWPRPrintoutBase {
 public:
  TWPSData* WPS = nullptr;
  void Print() override {
    TMorvWPRPrintoutBase::Print();
    RemoveParagraphsNotMatchingTargetWorldNorm(QStringLiteral("E"));
    MergeParSimple(FWPR->Body().child("table"), WPS);
    TTablePars pars;
    if (TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("Passes"), pars,
                                     poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker | poAllText)) {
      MergeTableHeaderSimple2(pars.headerRow, WPS->GetDataC()->GetLagen());
      MergeListTableContentSimple2(pars.musterRow, WPS->GetDataC()->GetLagen(), poUseDisableSign | poNormalizeColWidth);
    }
  }
};

// A WPS with 10 passes, as the benchmarks print it.
inline std::unique_ptr<TWPSData> NewWPS10() {
  std::unique_ptr<TWPSData> wps = NewWPS();
  if (!wps) return wps;
  Set(wps.get(), "DataA/WPS", QStringLiteral("W-00042"));
  Set(wps.get(), "DataB/GW1/Descr", QStringLiteral("S355J2"));
  for (int p = 0; p < 10; ++p) AddPass(wps.get(), p);
  return wps;
}

}  // namespace morvbench
