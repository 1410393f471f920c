#pragma once
// The welder register file on the program's own path, for the tests that
// load and save it: the register made by the IO centre as start-up makes it
// (class factory, built-in field catalogue) in a data folder of the test's
// own, loaded by the centre through TMorvIO::LoadFromFile and saved by
// TMorvIO::SaveWelderData.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "RegisterFixture.h"
#include "data/io/DataPaths.h"
#include "data/io/MorvIO.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/FileUtils.h"
#include "lang/DataPool.h"
#include "lang/io/IOCenter.h"
#include "lang/io/RegisterIO.h"
#include "support/TestSupport.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"

namespace morvtest {

inline QByteArray ReadAll(const QString& APath) {
  QFile f(APath);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two welders with two qualifications each; with MORVANE_WRITE_GOLDEN=1
// the register file test writes it anew.
inline QString GoldenRegister() { return TestDataDir() + QStringLiteral("/golden/register.xml"); }

// The rows of an item list as a user sees them: each row's values (XML
// name and stored text) and whether the row counts as changed, in list
// order. Asking makes the rows a load kept as records.
inline QStringList ItemRows(morv::TItemList* AList) {
  QStringList rows;
  for (int i = 0; i < AList->Count(); ++i) {
    morv::TBaseData* row = AList->ItemData(i);
    QString line;
    for (morv::TBaseData* child : row->ChildDatas())
      if (const morv::TValueData* v = child->AsValue()) line += v->GetXMLName() + u'=' + v->StoredText() + u';';
    rows.append(line + (row->GetModified() ? QStringLiteral(" changed") : QString()));
  }
  return rows;
}

class RegisterFileFixture : public WelderCataloguesFixture {
 protected:
  void SetUp() override {
    WelderCataloguesFixture::SetUp();
    morv::SetMorvDataPath(m_dir.filePath(QStringLiteral("Data")));
    QDir().mkpath(QFileInfo(morv::SC_WELDER_FILE).absolutePath());
    // the IO centre loads into the environment's data pool
    m_pool = std::make_unique<morv::TMorvDataPool>();
    m_env.Services.SetInterface(morv::ServiceID<morv::TMorvDataPool>(), m_pool.get());
    morv::registerIO(m_objects);
    m_env.CreateRegisteredObjects();
    m_env.AfterEnvToObjects();
  }
  void TearDown() override { morv::TDataPaths::Clear(); }

  // The register as the IO centre makes it, loaded from AText when given
  // (else from the register file as it is).
  morv::TAllQualiData* Load(const QByteArray& AText) {
    if (!AText.isNull()) EXPECT_TRUE(morv::WriteFileAtomic(morv::SC_WELDER_FILE, AText));
    m_env.ExecuteTask(QStringLiteral("IOCenter"), QStringLiteral("TASK_LOAD_DATA"), {QStringLiteral("WelderQuali")});
    return dynamic_cast<morv::TAllQualiData*>(m_env.GetObj<morv::TMorvIOCenter>("IOCenter")->WelderRegister());
  }
  // The same into a new data pool: a register of its own each time.
  morv::TAllQualiData* LoadIntoNewPool(const QByteArray& AText) {
    auto pool = std::make_unique<morv::TMorvDataPool>();
    m_env.Services.SetInterface(morv::ServiceID<morv::TMorvDataPool>(), pool.get());
    m_pool = std::move(pool);
    return Load(AText);
  }
  QByteArray Save(morv::TBaseData* AReg) {
    morv::TIOFileResult result;
    EXPECT_TRUE(morv::TMorvIO::SaveWelderData(AReg, result));
    EXPECT_EQ(result.FResultType, morv::TIOFileResultType::iorOK) << result.FMsgException.toStdString();
    return ReadAll(morv::SC_WELDER_FILE);
  }

  QTemporaryDir m_dir;
  std::unique_ptr<morv::TMorvDataPool> m_pool;
  morv::TqorEnvObjects m_objects;
  morv::TqorEnvironment m_env{m_objects};
};

}  // namespace morvtest
