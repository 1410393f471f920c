#pragma once
// The text of a full welder register as a coordinator's register looks
// after some years: every welder with four to six qualifications spread
// over the norm worlds (ISO welders and operators, ASME, AWS, other
// certificates), some welders and qualifications inactive, and exam dates
// placed around ATODAY so that every alarm level (none, in time, warning,
// alarm, passed) of the six-month confirmation and of the validity occurs.
// morvane-docfolder writes it as "Welders.xml"; the welder page's
// benchmark reads the same text.

#include <QDate>
#include <QLatin1String>
#include <QString>

namespace docfolder {

inline QString WelderDateValue(const QDate& ADate) {
  return QStringLiteral(" Value=\"%1\" DT=\"%2T00:00:00\" Type=\"Date\"")
      .arg(ADate.toString(QStringLiteral("dd/MM/yyyy")), ADate.toString(Qt::ISODate));
}

// AWelders welders; the dates relative to AToday.
inline QString WelderRegisterXml(int AWelders, const QDate& AToday) {
  static const char* const kFirst[] = {"Anna", "Bernd", "Carla", "Dieter", "Emil", "Frieda", "Gustav", "Hanna",
                                       "Ivo", "Jana", "Karl", "Lena", "Max", "Nora", "Otto", "Paula"};
  static const char* const kLast[] = {"Becker", "Fischer", "Hoffmann", "Keller", "Lorenz", "Meyer", "Neumann",
                                      "Richter", "Schmidt", "Wagner", "Weber", "Zimmermann", "Olsen", "Dubois"};
  static const char* const kProcesses[] = {"111", "135", "136", "141", "121", "138"};
  static const char* const kPositions[] = {"PA", "PB", "PC", "PF", "PE", "H-L045"};
  static const char* const kDepart[] = {"Workshop 1", "Workshop 2", "Site", "Pipe shop"};
  // norm, world, welder type, validity range (ISO only)
  struct TQualiKind {
    const char* Norm;
    const char* EA;
    const char* Type;
    const char* Range;
  };
  static const TQualiKind kKinds[] = {
      {"ISO 9606-1", "E", "W", "vawqsQualiExtension9606-1_3Y"},
      {"ISO 14732", "E", "O", "vawqsQualiExtension14732_6Y"},
      {"ASME Sect. IX", "A", "W", nullptr},
      {"ASME Sect. IX", "A", "O", nullptr},
      {"AWSD1120", "W", "W", nullptr},
      {"Other cert", "X", "X", nullptr},
  };
  // days before today of the exam: six-month confirmation passed, alarm,
  // warning, in time; validity passed, alarm, warning; and no date
  static const int kExamDaysAgo[] = {200, 175, 165, 30, 3 * 365 + 20, 3 * 365 - 7, 3 * 365 - 20, -1};

  QString x;
  x.reserve(AWelders * 1400);
  x += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Version V=\"V4.0\">\n");
  x += QStringLiteral(" <QualiDataShowKind Value=\"dskTest\" Type=\"Text\" />\n <Welders>\n");
  for (int i = 0; i < AWelders; ++i) {
    const bool active = i % 11 != 5;
    x += QStringLiteral("  <Welder>\n   <State Value=\"%1\" Type=\"Bool\" />\n").arg(active ? 1 : 0);
    x += QStringLiteral("   <Name Value=\"%1\" Type=\"Text\" />\n   <SurName Value=\"%2\" Type=\"Text\" />\n")
             .arg(QLatin1String(kLast[(i * 7) % 14]) + QString::number(i / 14 + 1), QLatin1String(kFirst[i % 16]));
    x += QStringLiteral("   <Depart Value=\"%1\" Type=\"Text\" />\n   <WelderNr Value=\"W-%2\" Type=\"Text\" />\n")
             .arg(QLatin1String(kDepart[i % 4]))
             .arg(i + 1, 5, 10, QLatin1Char('0'));
    x += QStringLiteral("   <Qualifications>\n");
    const int qualis = 4 + i % 3;
    for (int q = 0; q < qualis; ++q) {
      const TQualiKind& k = kKinds[(i + q) % 6];
      const int ago = kExamDaysAgo[(i * 3 + q) % 8];
      x += QStringLiteral("    <Qualification>\n     <EA Value=\"%1\" Type=\"Text\" />\n").arg(QLatin1String(k.EA));
      x += QStringLiteral("     <WorldUnit Value=\"SI\" Type=\"Text\" />\n     <ProofNorm Value=\"%1\" Type=\"Text\" />\n")
               .arg(QLatin1String(k.Norm));
      x += QStringLiteral("     <WelderType Value=\"%1\" Type=\"Text\" />\n").arg(QLatin1String(k.Type));
      if (k.Range) x += QStringLiteral("     <ValidRange Value=\"%1\" Type=\"Text\" />\n").arg(QLatin1String(k.Range));
      if (ago >= 0) {
        x += QStringLiteral("     <ExamDate") + WelderDateValue(AToday.addDays(-ago)) + QStringLiteral(" />\n");
        if (k.EA[0] == 'X')
          x += QStringLiteral("     <OtherCertUntil") + WelderDateValue(AToday.addDays(2 * 365 - ago)) +
               QStringLiteral(" />\n");
      }
      x += QStringLiteral("     <State Value=\"%1\" Type=\"Bool\" />\n").arg((i + q) % 13 == 7 ? 0 : 1);
      x += QStringLiteral("     <BelegNumber Value=\"B-%1-%2\" Type=\"Text\" />\n").arg(i + 1).arg(q + 1);
      x += QStringLiteral(
               "     <WQScopes>\n      <Scope>\n       <wqsType Value=\"T\" Type=\"Text\" />\n"
               "       <wqsPlateOrTube Value=\"%1\" Type=\"Text\" />\n"
               "       <wqsJointtype Value=\"%2\" Type=\"Text\" />\n"
               "       <wqsThickness Value=\"%3\" Type=\"Text\" />\n      </Scope>\n"
               "      <Scope>\n       <wqsType Value=\"R\" Type=\"Text\" />\n"
               "       <wqsThickness Value=\"%4\" Type=\"Text\" />\n      </Scope>\n     </WQScopes>\n")
               .arg(QLatin1String((i + q) % 2 ? "P" : "T"), QLatin1String((i + q) % 3 ? "BW" : "FW"))
               .arg(3 + (i + q) % 20)
               .arg(QStringLiteral("3 - %1").arg(2 * (3 + (i + q) % 20)));
      x += QStringLiteral(
               "     <ProcessList>\n      <Process>\n       <WQScopes>\n        <Scope>\n"
               "         <wqsType Value=\"T\" Type=\"Text\" />\n"
               "         <wqsProcess Value=\"%1\" Type=\"Text\" />\n"
               "         <wqsPosition Value=\"%2\" Type=\"Text\" />\n        </Scope>\n"
               "        <Scope>\n         <wqsType Value=\"R\" Type=\"Text\" />\n"
               "         <wqsProcess Value=\"%1\" Type=\"Text\" />\n        </Scope>\n"
               "       </WQScopes>\n      </Process>\n     </ProcessList>\n    </Qualification>\n")
               .arg(QLatin1String(kProcesses[(i + q) % 6]), QLatin1String(kPositions[(i * 5 + q) % 6]));
    }
    x += QStringLiteral("   </Qualifications>\n  </Welder>\n");
  }
  x += QStringLiteral(" </Welders>\n</Version>\n");
  return x;
}

}  // namespace docfolder
