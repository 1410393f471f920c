#pragma once
// Small documents of the shapes the document files work on (a welder
// register, WPS and WPQR documents with their list rows and lists), made
// by the class factory under the real element names, and a data folder in
// a temporary directory.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "data/Hooks.h"
#include "data/io/DocumentKind.h"
#include "data/io/AllData.h"
#include "data/node/BaseItem.h"
#include "data/catalogue/DataFactory.h"
#include "data/io/DataPaths.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/MorvIO.h"
#include "data/node/ItemList.h"
#include "data/io/MainData.h"
#include "data/node/ValueData.h"
#include "framework/FileUtils.h"
#include "support/TestSupport.h"
#include "DataXMLTestSupport.h"

namespace docfiletest {

using namespace morv;

inline TValueData* AttrValue(TBaseData* AParent, const QString& AName) {
  auto* v = new TValueData(AParent, AName);
  AParent->AddToValueList(v);
  v->SetIsAttribute(true);
  return v;
}

// The welder register: a head with the company name and a note.
class TTestRegister : public TMainData {
 public:
  MORV_DATA_ATTRIBUTES(TTestRegister, "V4.0", "")
  TTestRegister() {
    SetNodeName(QStringLiteral("AllQualiData"));
    auto* head = new TBaseData(this, QStringLiteral("Head"));
    company = AttrValue(head, QStringLiteral("Company"));
    note = AttrValue(head, QStringLiteral("Note"));
  }
  TValueData* company;
  TValueData* note;
};

// A row of the WPS list.
class TTestWPSRow : public TBaseItem {
 public:
  TTestWPSRow() {
    SetNodeName(QStringLiteral("WPSFileData"));
    AttrValue(this, QStringLiteral("FileName"));
    AttrValue(this, QStringLiteral("WPS_No"));
  }
  QString S(const char* AName) const { return ValueD(QString::fromLatin1(AName))->GetS(); }
};

// A WPS document: its number and remark.
class TTestWPS : public TAllData {
 public:
  MORV_DATA_ATTRIBUTES(TTestWPS, "V7.0", "")
  TTestWPS() : TAllData(nullptr, QStringLiteral("WPSData")) {
    auto* a = new TBaseData(this, QStringLiteral("DataA"));
    number = AttrValue(a, QStringLiteral("WPS"));
    remark = AttrValue(a, QStringLiteral("Remark"));
  }
  TValueData* number;
  TValueData* remark;
};

// The WPS list with its data version.
class TTestWPSList : public TBaseListB<TTestWPSRow>, public IFileDataVersion {
 public:
  MORV_DATA_ATTRIBUTES(TTestWPSList, "V9.0", "")
  TTestWPSList()
      : TBaseListB<TTestWPSRow>(nullptr, QStringLiteral("WPSFileDataList")),
        FVersion(std::make_shared<TMorvDataVersion>(this)) {}
  const QString& GetDataName() const override { return TBaseData::GetDataName(); }
  IDataVersion* GetDataVersion() const override { return FVersion.get(); }
  TTestWPSRow* Row(const QString& AFileName) const {
    return dynamic_cast<TTestWPSRow*>(ItemDataByValue(QStringLiteral("FileName"), AFileName));
  }

 private:
  std::shared_ptr<TMorvDataVersion> FVersion;
};

// A row of the WPQR list, and a WPQR document with its number.
class TTestWPQRRow : public TBaseItem {
 public:
  TTestWPQRRow() {
    SetNodeName(QStringLiteral("WPQRFile"));
    AttrValue(this, QStringLiteral("FileName"));
    AttrValue(this, QStringLiteral("QNo"));
  }
};

class TTestWPQR : public TAllData {
 public:
  MORV_DATA_ATTRIBUTES(TTestWPQR, "10.0", "")
  TTestWPQR() : TAllData(nullptr, QStringLiteral("WPQRData")) {
    auto* head = new TBaseData(this, QStringLiteral("Head"));
    number = AttrValue(head, QStringLiteral("QNo"));
  }
  TValueData* number;
};

// The class factory knows the test classes under the real names (again
// after a test that cleared it).
inline void RegisterTestClasses() {
  registerDataFactoryClasses();
  TMorvDataFactory& f = DataFactory();
  if (!f.isRegistered(QStringLiteral("AllQualiData")))
    f.Register<TTestRegister>(QStringLiteral("AllQualiData"));
  if (!f.isRegistered(QStringLiteral("WPSFileData"))) f.Register<TTestWPSRow>(QStringLiteral("WPSFileData"));
  if (!f.isRegistered(QStringLiteral("WPSData"))) f.Register<TTestWPS>(QStringLiteral("WPSData"));
  if (!f.isRegistered(QStringLiteral("WPQRFile"))) f.Register<TTestWPQRRow>(QStringLiteral("WPQRFile"));
  if (!f.isRegistered(QStringLiteral("WPQRData"))) f.Register<TTestWPQR>(QStringLiteral("WPQRData"));
}

// Document kinds as the procedures library registers them, counting their
// calls; forgotten again at the end.
struct THooks {
  int loads = 0;
  int wpqrSummaries = 0;
  bool moveLinkOnLoad = false;  // the summary step changes the document

  struct TKind : IDocumentKind {
    THooks* Owner = nullptr;
    bool WPS = true;
    QString Name() const override { return WPS ? QStringLiteral("WPS") : QStringLiteral("WPQR"); }
    QString DocumentClass() const { return WPS ? QStringLiteral("WPSData") : QStringLiteral("WPQRData"); }
    QString RowClass() const { return WPS ? QStringLiteral("WPSFileData") : QStringLiteral("WPQRFile"); }
    std::unique_ptr<TBaseData> NewDocument() const override { return DataFactory().CreateDataB(DocumentClass(), false); }
    bool IsDocument(const TBaseData* ANode) const override { return ANode && ANode->GetXMLName() == DocumentClass(); }
    bool IsRow(const TBaseData* ANode) const override { return ANode && ANode->GetXMLName() == RowClass(); }
    TMorvDataDomain Domain() const override { return WPS ? TMorvDataDomain::ddWPS : TMorvDataDomain::ddWPQR; }
    QString FileName(const TBaseData*) const override { return {}; }
    TIOFileResult Load(TBaseData* ADoc, const QString& AFileName) const override {
      ++Owner->loads;
      TIOFileResult result;
      auto* wps = dynamic_cast<TAllData*>(ADoc);
      try {
        wps->ReadFromXML(AFileName);
      } catch (const std::exception&) {
        // what was read stays, as the program's load keeps it
        wps->SetReadOnly(true);
        result.SetResult(AFileName, TIOFileResultType::iorErrorReadingXml);
      }
      return result;
    }
    void WriteSummary(const TBaseData* ADoc, TBaseData* ARow, bool& ANeedSave) const override {
      if (!WPS) {
        ++Owner->wpqrSummaries;
        ARow->ValueD(QStringLiteral("QNo"))->SetValue(ADoc->ValueD(QStringLiteral("Head/QNo"))->GetS());
        return;
      }
      const QString no = ADoc->ValueD(QStringLiteral("DataA/WPS"))->GetS();
      ARow->ValueD(QStringLiteral("WPS_No"))->SetValue(no);
      if (Owner->moveLinkOnLoad) {
        ADoc->ValueD(QStringLiteral("DataA/Remark"))->SetValue(QStringLiteral("moved"));
        ANeedSave = true;
      }
    }
    bool SaveTo(TBaseData*, const QString&) const override { return false; }
  };

  THooks() {
    auto wps = std::make_shared<TKind>();
    wps->Owner = this;
    auto wpqr = std::make_shared<TKind>();
    wpqr->Owner = this;
    wpqr->WPS = false;
    RegisterDocumentKind(wps);
    RegisterDocumentKind(wpqr);
  }
  ~THooks() { ResetDocumentKinds(); }
  THooks(const THooks&) = delete;
  THooks& operator=(const THooks&) = delete;
};

// A data folder of its own, forgotten again at the end.
struct TDataFolder {
  TDataFolder() { SetMorvDataPath(dir.path() + QStringLiteral("/Data")); }
  ~TDataFolder() { TDataPaths::Clear(); }
  TDataFolder(const TDataFolder&) = delete;
  TDataFolder& operator=(const TDataFolder&) = delete;
  QTemporaryDir dir;
};

// the XML tests' own, so that a file seeing both namespaces finds one ReadAll
using xmltest::ReadAll;

inline void WriteText(const QString& APath, const QByteArray& AText) {
  ASSERT_TRUE(WriteFileAtomic(APath, AText));
}

// A WPS file with a number (and a remark).
inline QByteArray WPSText(const QString& ANumber, const QString& ARemark = QString()) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Version V=\"V7.0\"><DataA WPS=\"%1\" "
             "Remark=\"%2\"/></Version>\n")
      .arg(ANumber, ARemark)
      .toUtf8();
}

inline QByteArray WPQRText(const QString& ANumber) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<morvanex V=\"10.0\"><WPQRData><Head "
             "QNo=\"%1\"/></WPQRData></morvanex>\n")
      .arg(ANumber)
      .toUtf8();
}

// A register file with that company.
inline QByteArray RegisterText(const QString& ACompany, const char* AVersion = "V4.0") {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Version V=\"%1\"><Head "
             "Company=\"%2\"/></Version>\n")
      .arg(QString::fromLatin1(AVersion), ACompany)
      .toUtf8();
}

inline QString FixturePath(const char* AName) {
  return morvtest::TestDataDir() + QStringLiteral("/docfiles/") + QString::fromLatin1(AName);
}

}  // namespace docfiletest
