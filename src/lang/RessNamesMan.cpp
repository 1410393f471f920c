#include "lang/RessNamesMan.h"

#include "data/node/BaseData.h"
#include "framework/WorldNorm.h"

namespace morv {

namespace {

enum class TSuffix { None, Separate, Shared };

struct TSectionNames {
  const char* section;
  const char* document;
  TSuffix documentSuffix;
  const char* auxiliary;  // null: none
  TSuffix auxiliarySuffix;
};

const TSectionNames kSections[] = {
    {"res_wpqr_Report_WPQR", "00_printwpqr_Report_WPQR", TSuffix::Shared, nullptr, TSuffix::None},
    {"res_wpqr_Report_Tests", "00_printwpqr_Report_Tests", TSuffix::None, nullptr, TSuffix::None},
    {"resOverview", "01_printwpqrOverview", TSuffix::Separate, nullptr, TSuffix::None},
    {"resMDR", "02_print_wpqr_MDR", TSuffix::Shared, "02_print_wpqr_MDR_template", TSuffix::Shared},
    {"resHeader", "printwpqr_Header", TSuffix::Shared, nullptr, TSuffix::None},
    {"resFooter", "printwpqr_Footer", TSuffix::Shared, nullptr, TSuffix::None},
    {"resScope", "printwpqrScope", TSuffix::None, nullptr, TSuffix::None},
    {"resWDR", "00_printwpqr_Report_WDR", TSuffix::None, nullptr, TSuffix::None},
    {"resWDRHeader", "printwpqrWDRHeader", TSuffix::None, nullptr, TSuffix::None},
    {"resTestResults", "printwpqr_Test_Results", TSuffix::Shared, nullptr, TSuffix::None},
    {"resTestResultsHeader", "printWPQR_Test_Results_Header", TSuffix::None, nullptr, TSuffix::None},
    {"resTestResultsFooter", "printWPQR_Test_Results_Footer", TSuffix::Shared, nullptr, TSuffix::None},
};

QString normSuffix(const QString& ANorm, TSuffix Kind) {
  if (Kind == TSuffix::None) return QString();
  const QChar c = TWorldNormHelper::C(ANorm);
  if (c == QLatin1Char('E')) return QStringLiteral("_iso");
  if (c == QLatin1Char('A') || c == QLatin1Char('W')) {
    // ASME and AWS share one template where the section says so.
    if (Kind == TSuffix::Shared) return QStringLiteral("_asw");
    return c == QLatin1Char('A') ? QStringLiteral("_asme") : QStringLiteral("_aws");
  }
  return QString();
}

void fill(TRessNames& Names, const char* Base, TSuffix Kind, const QString& ANorm) {
  Names.RessName = QString::fromLatin1(Base) + normSuffix(ANorm, Kind);
  Names.FileName = Names.RessName + QStringLiteral(".html");
}

}  // namespace

bool TRessNamesMan::Get(const TBaseData* AData, const QString& AFor, TPrintNames& LPrintNames) {
  LPrintNames.Clear();
  if (!AData) return false;
  const QString norm = AData->GetWorldNorm();
  const QString& name = AData->GetDataName();
  const bool served = name.compare(QLatin1String("WPQRData"), Qt::CaseInsensitive) == 0 ||
                      name.compare(QLatin1String("WPQRTestData"), Qt::CaseInsensitive) == 0 ||
                      name.compare(QLatin1String("WDR"), Qt::CaseInsensitive) == 0;
  if (served) {
    for (const TSectionNames& s : kSections) {
      if (AFor != QLatin1String(s.section)) continue;
      fill(LPrintNames.Document, s.document, s.documentSuffix, norm);
      if (s.auxiliary) fill(LPrintNames.Template, s.auxiliary, s.auxiliarySuffix, norm);
      break;
    }
  }
  return !LPrintNames.Document.RessName.isEmpty() &&
         TResUtils::ResourceExists(LPrintNames.Document.RessName, QLatin1String(TResKind::RCDATA));
}

}  // namespace morv
