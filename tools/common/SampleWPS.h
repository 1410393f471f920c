#pragma once
// WPS documents as a user would have filled them in, made as the program
// makes them (class factory, built-in field catalogues) and written by the
// document writer into the plans folder: the folders of the page shots and
// of the start-up timing hold the same kind of file. Call after the
// libraries are registered, the catalogues loaded and the data folder set.

#include <QLatin1Char>
#include <QString>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/io/DataPaths.h"
#include "data/node/ValueData.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "ShotArgs.h"

namespace morv::shots {

// Every value below ANode that is saved and still empty gets a text of its
// type: a head filled in to the last field.
inline void FillEmptyValues(TBaseData* ANode, int AIndex) {
  for (TBaseData* child : ANode->ChildDatas()) {
    TValueData* v = child->AsValue();
    if (!v) {
      if (child->XMLSave()) FillEmptyValues(child, AIndex);
      continue;
    }
    if (!v->XMLSave() || !v->GetValue().isEmpty()) continue;
    switch (v->VType().T()) {
      case TValueTypeEnum::vtDate:
        v->SetValue(QStringLiteral("%1/03/2026").arg(1 + AIndex % 28, 2, 10, QLatin1Char('0')));
        break;
      case TValueTypeEnum::vtBool:
        v->SetValue(QStringLiteral("1"));
        break;
      case TValueTypeEnum::vtHour:
        v->SetValue(QStringLiteral("08:00"));
        break;
      case TValueTypeEnum::vtInteger:
      case TValueTypeEnum::vtFloat:
        v->SetValue(QString::number(1 + AIndex % 40));
        break;
      default:
        v->SetValue(v->GetDataName() + QStringLiteral(" %1").arg(AIndex));
    }
  }
}

// WPS number AIndex as a user would have filled it in: the norms in turn,
// one in seven inactive, two or three passes (APasses when given); with
// AEveryHeadField every field of the head holds a text.
bool WriteSampleWPS(int AIndex, int APasses = 0, bool AEveryHeadField = false) {
  static const char* customers[] = {"Nordwerft GmbH", "Kessel- und Apparatebau Elbe", "Harbour Steel Ltd.",
                                    "Stahlbau Rhein AG", "Vessel Works Inc."};
  static const char* products[] = {"Druckbehälter DN 400", "Pipe rack 12 m", "Kranbahnträger HEB 500",
                                   "Heat exchanger shell", "Tank roof 8 mm"};
  static const char* isoProcesses[] = {"135", "141", "111", "136", "121"};
  static const char* usProcesses[] = {"GMAW", "GTAW", "SMAW", "FCAW", "SAW"};
  static const char* isoMaterials[][2] = {{"S355J2+N", "1.2"}, {"P265GH", "1.1"}, {"X5CrNi18-10", "8.1"},
                                          {"16Mo3", "1.2"}, {"S690QL", "3.1"}};
  static const char* usMaterials[] = {"SA-516 Gr. 70", "SA-106 Gr. B", "SA-240 Type 304", "A36", "SA-387 Gr. 11"};
  static const char* isoFillers[] = {"G3Si1", "W3Si1", "E 42 4 B 42 H5", "T 46 4 P M 1 H5", "S2Si"};
  static const char* usFillers[] = {"ER70S-6", "ER70S-2", "E7018", "E71T-1C", "EM12K"};
  static const char* gases[] = {"M21", "I1", "", "C1", ""};

  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(node.get());
  if (!wps) return false;
  const int n = AIndex % 5;
  const char norm = "EEAEW"[AIndex % 5];
  const bool iso = norm == 'E';
  wps->EA()->SetValue(QString(QLatin1Char(norm)));
  const QString no = QStringLiteral("%1-%2").arg(iso ? QStringLiteral("WPS") : QStringLiteral("PQ"))
                         .arg(AIndex, 4, 10, QLatin1Char('0'));
  const QString rev = QString(QLatin1Char('a' + AIndex % 3));
  Set(wps, "DataA/WPS", no);
  Set(wps, "DataA/REV", rev);
  Set(wps, "DataA/WPS_Active", AIndex % 7 == 3 ? QStringLiteral("0") : QStringLiteral("1"));
  Set(wps, "DataA/Kunde", QString::fromUtf8(customers[AIndex % 5]));
  Set(wps, "DataA/Produkt", QString::fromUtf8(products[(AIndex / 5) % 5]));
  Set(wps, "DataA/Auftrag", QStringLiteral("A-2026-%1").arg(AIndex % 900 + 100));
  Set(wps, "DataA/Zeichnung", QStringLiteral("Z-%1-%2").arg(4711 + AIndex % 50).arg(AIndex % 9));
  Set(wps, "DataA/PQR", QStringLiteral("%1-%2").arg(iso ? QStringLiteral("WPQR") : QStringLiteral("PQR"))
                             .arg(100 + AIndex % 60));
  if (AIndex % 4 == 0) Set(wps, "DataA/PDFLink", QStringLiteral("https://example.com/drawings/%1.pdf").arg(no));
  if (iso) {
    Set(wps, "DataB/GW1/Descr", QString::fromLatin1(isoMaterials[n][0]));
    Set(wps, "DataB/GW1/GroupISO", QString::fromLatin1(isoMaterials[n][1]));
    Set(wps, "DataB/GW2/Descr", QString::fromLatin1(isoMaterials[(n + AIndex / 5) % 5][0]));
    Set(wps, "DataB/GW2/GroupISO", QString::fromLatin1(isoMaterials[(n + AIndex / 5) % 5][1]));
  } else {
    Set(wps, "DataB/GW1/Descr", QString::fromLatin1(usMaterials[n]));
    Set(wps, "DataB/GW1/ASMEPNo", QStringLiteral("1"));
    Set(wps, "DataB/GW2/Descr", QString::fromLatin1(usMaterials[(n + 1) % 5]));
    Set(wps, "DataB/GW2/ASMEPNo", QStringLiteral("1"));
  }
  TLageList* passes = wps->GetDataC() ? wps->GetDataC()->GetLagen() : nullptr;
  for (int p = 0; passes && p < (APasses > 0 ? APasses : 2 + AIndex % 2); ++p) {
    std::unique_ptr<TBaseData> passNode = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
    if (!passNode) break;
    TBaseData* pass = passNode.get();
    passes->Add(passNode.release());
    const int k = (AIndex + p * (AIndex % 3)) % 5;
    Set(pass, "Procedure", QString::fromLatin1(iso ? isoProcesses[k] : usProcesses[k]));
    Set(pass, "SZW/Descr", QString::fromLatin1(iso ? isoFillers[k] : usFillers[k]));
    Set(pass, "SZW/DMesser", QStringLiteral("1.2"));
    if (*gases[k]) {
      Set(pass, "SGas/Descr", QString::fromLatin1(gases[k]));
      Set(pass, "SGas/YN", QStringLiteral("1"));
    }
    Set(pass, "Spannung", QString::number(20 + (AIndex + p) % 8));
    Set(pass, "StromVer/Grund", QString::number(110 + 10 * ((AIndex + p) % 6)));
  }
  if (AEveryHeadField) {
    if (TBaseData* head = wps->GetDataA()) FillEmptyValues(head, AIndex);
    if (TBaseData* head = wps->GetDataB()) FillEmptyValues(head, AIndex);
  }
  wps->SaveToXML(SC_PLAN_DIR + no + QLatin1Char('_') + rev + QStringLiteral(".xml"));
  return true;
}

}  // namespace morv::shots
