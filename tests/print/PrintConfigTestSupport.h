#pragma once
// Helpers of the print configuration tests: the user's files of a list
// kind, written and removed, and a small environment with a welder view.
#include <QFile>

#include "framework/Environment.h"
#include "framework/FileUtils.h"
#include "framework/MorvFileUtils.h"
#include "print/config/PrintConfigs.h"
#include "print/config/PrintSettingsIO.h"
#include "views/ViewStates.h"

namespace printtest {

inline void WriteText(const QString& AFile, const QByteArray& AText) { morv::WriteFileAtomic(AFile, AText); }

inline QByteArray ReadText(const QString& AFile) {
  QByteArray data;
  morv::ReadFileBytes(AFile, data);
  return data;
}

// Removes the user's files of every list kind (the tests share one folder).
inline void RemoveUserFiles() {
  using morv::TMorvTablePrintSettingsIO;
  for (auto kind : {morv::dkWelder, morv::dkOperator, morv::dkWPS, morv::dkWPQR})
    QFile::remove(TMorvTablePrintSettingsIO::FileNameOf({kind}));
  for (const char* path : {"weldquali-printlist-iso-welder", "weldquali-printlist-iso-operator",
                           "weldquali-printlist-asme-welder", "weldquali-printlist-asme-operator",
                           "weldquali-printlist-aws", "weldquali-printlist-x"})
    QFile::remove(morv::TMorvFileUtis::AppDataFilePath(QLatin1String(path) + QStringLiteral(".xml")));
}

// The names of a configuration's fields in list order.
inline QStringList FieldNames(const morv::TMorvPrintConfig& AConfig) {
  QStringList names;
  for (int i = 0; i < AConfig.PrintFields().Count(); ++i) names << AConfig.PrintFields().Items(i)->Name();
  return names;
}

class TTestPrintEnvironment : public morv::TqorEnvironment, public morv::IMorvPrintEnvironment {
 public:
  TTestPrintEnvironment() : morv::TqorEnvironment(morv::EnvObjects()) {}
  morv::TGUIViewStates& GUIViewStates() override { return FStates; }
  morv::TMorvPrintDest PrintDest() const override { return Dest; }
  void SetPrintDest(morv::TMorvPrintDest ADest) override { Dest = ADest; }
  morv::TMorvPrintDest Dest;

 private:
  morv::TGUIViewStates FStates;
};

}  // namespace printtest
