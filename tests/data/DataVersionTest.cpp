// Data versions: the major-number check, the class attributes and the
// version as a number.
#include <gtest/gtest.h>

#include "data/io/AllData.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/MainData.h"

using namespace morv;

namespace {

// Checks how the version read from a file is judged against the version a document's class
// declares, and how that declaration and the matrix name are looked up. CheckDataVersion takes the
// file version held by the document, compares it with the class version, stores the result in the
// version object and makes a newer document read-only. The file version must therefore be set
// before the check. FixedVersion feeds the bare comparison with any pair of texts, without a
// document.
class TVersionedDoc : public TAllData {
 public:
  // The declaration belongs to exactly this class. A derived class has to repeat the macro to have
  // a version and matrix name of its own.
  MORV_DATA_ATTRIBUTES(TVersionedDoc, "V7.0", "VersionedDoc")
  using TAllData::TAllData;
};

// Declares nothing of its own: its base's declaration does not count.
class TVersionedDocCopy : public TVersionedDoc {
 public:
  using TVersionedDoc::TVersionedDoc;
};

// Declares no version, so its current version has to read as empty.
class TVersionDoc : public TAllData {};

// A version object with fixed texts.
class FixedVersion : public IDataVersion {
 public:
  FixedVersion(QString AFile, QString ACurrent) : m_file(std::move(AFile)), m_current(std::move(ACurrent)) {}
  QString GetFileVersion() const override { return m_file; }
  void SetFileVersion(const QString& Value) override { m_file = Value; }
  QString GetCurrentVersion() const override { return m_current; }
  TDataVersionCheckResult GetVersionCheckResult() const override { return m_result; }
  void SetVersionCheckResult(TDataVersionCheckResult Value) override { m_result = Value; }

 private:
  QString m_file, m_current;
  // The comparison test looks at the returned result alone, so this start value does not influence
  // what it checks.
  TDataVersionCheckResult m_result = TDataVersionCheckResult::vrFileDataSame;
};

}  // namespace

TEST(DataVersionTest, OnlyTheMajorNumberCounts) {
  using R = TDataVersionCheckResult;
  const struct {
    const char* file;
    const char* current;
    R expected;
  } cases[] = {
      {"V9.0", "V7.0", R::vrFileDataNotCompatible},
      {"V6.2", "V7.0", R::vrFileDataLowerVersion},
      {"V7.3", "V7.0", R::vrFileDataSame},
      {"V7", "V7.0", R::vrFileDataSame},
      // every "V" goes before comparing: 10 is above 9
      {"10.0", "V9.0", R::vrFileDataNotCompatible},
      {"V3.0", "V4.0", R::vrFileDataLowerVersion},
      {"8.0", "10.0", R::vrFileDataLowerVersion},
      // no "V" in the file, a class without a version, majors that are no numbers
      {"", "V7.0", R::vrFileDataSame},
      {"V9.0", "", R::vrFileDataSame},
      {"Vx.1", "V7.0", R::vrFileDataSame},
      {"v9.0", "V7.0", R::vrFileDataSame},
  };
  for (const auto& c : cases) {
    FixedVersion v(c.file, c.current);
    // "V7.3" against "V7.0" compares 7 with 7 and is the same. If either major can't be read the
    // answer is also "same", so "v9.0" is not taken as newer: the small "v" stays and "v9" is no
    // number.
    EXPECT_EQ(TDataVersionUtils::InternalCheckDataVersion(v), c.expected) << c.file << " / " << c.current;
  }
}

TEST(DataVersionTest, CheckStoresTheResultAndMakesANewerDocumentReadOnly) {
  TVersionedDoc doc;
  doc.DataVersion().SetFileVersion("V8.1");
  EXPECT_EQ(TDataVersionUtils::CheckDataVersion(&doc), TDataVersionCheckResult::vrFileDataNotCompatible);
  EXPECT_EQ(doc.DataVersion().VersionCheckResult(), TDataVersionCheckResult::vrFileDataNotCompatible);
  // 8 is above the declared 7, so the check also locks the document; 6 below only reports the
  // lower version and leaves it writable.
  EXPECT_TRUE(doc.GetReadOnly());

  TVersionedDoc older;
  older.DataVersion().SetFileVersion("V6.0");
  EXPECT_EQ(TDataVersionUtils::CheckDataVersion(&older), TDataVersionCheckResult::vrFileDataLowerVersion);
  EXPECT_FALSE(older.GetReadOnly());

  // a node that knows no data version is always of the same version
  TBaseData node;
  EXPECT_EQ(TDataVersionUtils::CheckDataVersion(&node), TDataVersionCheckResult::vrFileDataSame);
  // Null is accepted and counts as the same version, so a caller needs no check of its own.
  EXPECT_EQ(TDataVersionUtils::CheckDataVersion(nullptr), TDataVersionCheckResult::vrFileDataSame);
}

TEST(DataVersionTest, AttributesCountForTheDeclaringClassOnly) {
  TVersionedDoc doc;
  TVersionedDocCopy copy;
  TVersionDoc plain;
  EXPECT_EQ(TDataVersionAttribute::CurrentVersion(&doc), "V7.0");
  EXPECT_EQ(doc.DataVersion().CurrentVersion(), "V7.0");
  EXPECT_EQ(TMatrixAttribute::MatrixName(&doc), "VersionedDoc");
  // The template form asks by type and needs no object; it has to agree with the lookup through a
  // pointer.
  EXPECT_EQ(TDataVersionAttribute::CurrentVersion<TVersionedDoc>(), "V7.0");
  EXPECT_EQ(TMatrixAttribute::MatrixName<TVersionedDoc>(), "VersionedDoc");

  // The copy inherits whatever the macro put into its base, so the lookup must tell the declaring
  // class from the class asked about. Plain inheritance would answer "V7.0" here.
  EXPECT_EQ(TDataVersionAttribute::CurrentVersion(&copy), "");
  EXPECT_EQ(TMatrixAttribute::MatrixName(&copy), "");
  EXPECT_EQ(TDataVersionAttribute::CurrentVersion<TVersionedDocCopy>(), "");
  EXPECT_EQ(TMatrixAttribute::MatrixName<TVersionedDocCopy>(), "");
  EXPECT_EQ(TDataVersionAttribute::CurrentVersion(&plain), "");
  EXPECT_EQ(TDataVersionAttribute::CurrentVersion<TVersionDoc>(), "");

  // without its own version every file version counts as the same
  copy.DataVersion().SetFileVersion("V99.0");
  EXPECT_EQ(TDataVersionUtils::CheckDataVersion(&copy), TDataVersionCheckResult::vrFileDataSame);
  EXPECT_FALSE(copy.GetReadOnly());
}

TEST(DataVersionTest, MatrixNameOfANode) {
  TVersionedDoc doc;
  EXPECT_EQ(MatrixNameFromData(&doc), "VersionedDoc");
  // Plain nodes declare no matrix, so their XML name decides: "WPQRData" leads to "WPQR2Data", and
  // a name without a matrix gives an empty text.
  const struct {
    const char* xmlName;
    const char* matrix;
  } cases[] = {{"WPSFileData", "WPSFileData"}, {"WPQRData", "WPQR2Data"}, {"WPSData", ""}, {"", ""}};
  for (const auto& c : cases) {
    TBaseData node(nullptr, c.xmlName);
    EXPECT_EQ(MatrixNameFromData(&node), c.matrix) << c.xmlName;
  }
  EXPECT_EQ(MatrixNameFromData(nullptr), "");
}

TEST(DataVersionTest, VersionAsANumber) {
  const struct {
    const char* file;
    double expected;
  } cases[] = {{"V7.0", 7.01}, {"V6.5", 6.51}, {"V10.0", 10.01}, {"V10", 0},
               {"V9", 0},      {"", 0},        {"Vab.c", 0.01}};
  // With a point in the text the result is the number plus 0.01: 6.5 gives 6.51, and the
  // unreadable "ab.c" counts as 0 and gives 0.01. Without a point the result is 0, as for "V10".
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(TDataVersionUtils::VersionD(c.file), c.expected) << c.file;
    TVersionedDoc doc;
    doc.DataVersion().SetFileVersion(c.file);
    EXPECT_DOUBLE_EQ(doc.VersionD(), c.expected) << c.file;
  }
}

TEST(DataVersionTest, VersionObjectOutlivesItsRootSafely) {
  std::shared_ptr<TMorvDataVersion> version;
  {
    auto doc = std::make_unique<TVersionedDoc>();
    // The version object gets a raw pointer and does not keep the document alive, which ends with
    // this block. It has to notice that end, or the last call would read freed memory.
    version = std::make_shared<TMorvDataVersion>(doc.get());
    EXPECT_EQ(version->GetCurrentVersion(), "V7.0");
  }
  // the owner is gone: no version, no dangling pointer
  EXPECT_EQ(version->GetCurrentVersion(), "");
}
