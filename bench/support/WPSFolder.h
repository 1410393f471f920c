#pragma once
// WPS documents for the list benchmarks, made as the program makes them
// (class factory, built-in field catalogues) and written by the document
// writer: three passes each, differing in number, customer and processes.
// Call morvbench::StartUpOnce() and set the data folder first.

#include <QString>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/io/DataPaths.h"
#include "data/node/ValueData.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"

namespace morvbench {

inline void SetWPSValue(morv::TBaseData* AData, const char* APath, const QString& AText) {
  if (morv::TValueData* v = AData->ValueD(QString::fromLatin1(APath))) v->SetValue(AText);
}

inline std::unique_ptr<morv::TWPSData> NewBenchWPS() {
  std::unique_ptr<morv::TBaseData> node = morv::DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<morv::TWPSData*>(node.get());
  if (wps) node.release();
  return std::unique_ptr<morv::TWPSData>(wps);
}

inline morv::TLageElement* AddBenchPass(morv::TWPSData* AWPS, const QString& AProcess, int ANo) {
  std::unique_ptr<morv::TBaseData> node = morv::DataFactory().CreateDataB(QStringLiteral("Lage"), false);
  auto* pass = dynamic_cast<morv::TLageElement*>(node.get());
  if (!pass) return nullptr;
  AWPS->GetDataC()->GetLagen()->Add(node.release());
  SetWPSValue(pass, "Procedure", AProcess);
  SetWPSValue(pass, "Pulsing", QStringLiteral("2"));
  SetWPSValue(pass, "Spannung", QString::number(20 + ANo % 8));
  SetWPSValue(pass, "StromVer/Grund", QString::number(120 + 10 * (ANo % 5)));
  SetWPSValue(pass, "WeldSpeed", QString::number(25 + ANo % 3));
  SetWPSValue(pass, "SZW/Descr", ANo % 2 ? QStringLiteral("G3Si1") : QStringLiteral("W3Si1"));
  SetWPSValue(pass, "SZW/DMesser", QStringLiteral("1.2"));
  SetWPSValue(pass, "SGas/Descr", ANo % 3 ? QStringLiteral("M21") : QStringLiteral("I1"));
  SetWPSValue(pass, "SGas/YN", QStringLiteral("1"));
  SetWPSValue(pass, "SGas/Menge", QStringLiteral("12"));
  SetWPSValue(pass, "ERT/Temp", QStringLiteral("300"));
  return pass;
}

// Writes WPS number AIndex as "W-<AIndex>_a.xml" into the plans folder;
// false when no WPS could be made.
inline bool WriteBenchWPS(int AIndex) {
  static const char* processes[] = {"135", "141", "111", "136", "121"};
  auto wps = NewBenchWPS();
  if (!wps) return false;
  const QString no = QStringLiteral("W-%1").arg(AIndex, 5, 10, QLatin1Char('0'));
  SetWPSValue(wps.get(), "DataA/WPS", no);
  SetWPSValue(wps.get(), "DataA/REV", QStringLiteral("a"));
  SetWPSValue(wps.get(), "DataA/Kunde", QStringLiteral("Customer %1").arg(AIndex % 40));
  SetWPSValue(wps.get(), "DataB/GW1/Descr", QStringLiteral("S355J2"));
  SetWPSValue(wps.get(), "DataB/GW1/GroupISO", QStringLiteral("1.2"));
  for (int p = 0; p < 3; ++p) AddBenchPass(wps.get(), QString::fromLatin1(processes[(AIndex + p) % 5]), AIndex + p);
  wps->SaveToXML(morv::SC_PLAN_DIR + no + QStringLiteral("_a.xml"));
  return true;
}

// A WPS list made as the program makes it: the factory's list of
// "WPSFileData" rows with the list catalogue.
inline std::unique_ptr<morv::TBaseData> NewBenchWPSList() {
  const morv::TMatrix* rows = morv::MatrixList().GetMatrix(QStringLiteral("WPSFileData"));
  return morv::DataFactory().CreateDataMI(QStringLiteral("WPSFileData"), rows ? rows->Root() : nullptr, true);
}

}  // namespace morvbench
