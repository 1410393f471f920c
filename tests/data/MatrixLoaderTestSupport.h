#pragma once
// Helpers of the catalogue tests: fixture catalogues, loaded directly or as
// enciphered resources of a temporary resource root.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <pugixml.hpp>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "framework/ResourceIndex.h"
#include "framework/XMLContainer.h"
#include "support/TestSupport.h"

namespace cattest {

inline QString FixturePath(const QString& AFileName) {
  return morvtest::TestDataDir() + QStringLiteral("/catalogues/") + AFileName;
}

// Loads the fixture catalogue AFileName into AList as resource AResName.
inline void LoadFixture(morv::TMatrixList& AList, const QString& AResName, const QString& AFileName) {
  pugi::xml_document doc;
  const QString path = FixturePath(AFileName);
  ASSERT_TRUE(doc.load_file(QFile::encodeName(path).constData())) << path.toStdString();
  morv::TMatrixLoader::LoadMatrixDocument(AList, AResName, doc);
}

// A resource root of enciphered "rcdata" resources in a temporary folder,
// in front of the built-in resources while it lives.
class EncipheredResources {
 public:
  EncipheredResources() {
    QDir(m_dir.path()).mkpath(QStringLiteral("rcdata"));
    morv::TResourceIndex::Instance().AddRoot(m_dir.path(), true);
  }
  ~EncipheredResources() { morv::TResourceIndex::Instance().RemoveRoot(m_dir.path()); }
  EncipheredResources(const EncipheredResources&) = delete;
  EncipheredResources& operator=(const EncipheredResources&) = delete;

  // Files AText, enciphered with the built-in pass phrase, as resource AName.
  void AddEnciphered(const QString& AName, const QString& AText) {
    Write(AName, morv::Encrypt(AText, morv::XML_GRANT()).toLatin1());
  }
  // Files ABytes as they are (a damaged container) as resource AName.
  void Write(const QString& AName, const QByteArray& ABytes) {
    QFile f(m_dir.path() + QStringLiteral("/rcdata/") + AName + QStringLiteral(".xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
    f.close();
    morv::TResourceIndex::Instance().Rebuild();
  }
  // The fixture file's text.
  static QString FixtureText(const QString& AFileName) {
    QFile f(FixturePath(AFileName));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << AFileName.toStdString();
    return QString::fromUtf8(f.readAll());
  }

 private:
  QTemporaryDir m_dir;
};

// Empties the matrix lists before and after a test.
class CleanMatrices : public ::testing::Test {
 protected:
  void SetUp() override { morv::TMatrixLoader::ClearAllMatrices(); }
  void TearDown() override { morv::TMatrixLoader::ClearAllMatrices(); }
};

}  // namespace cattest
