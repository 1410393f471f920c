// The records derived from a WPQR: the weld test record by norm, deriving
// twice, the distinct processes in the record and the list entry, the
// range of approval and the WDR head.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "data/io/IOXML.h"
#include "procedures/WPQRDerived.h"
#include "procedures/WPSUtils.h"
#include "WPQRTestSupport.h"

using namespace morv;
using namespace wpqrtest;

namespace {

// The class adds nothing to its base; it gives these tests a suite name of their own.
class WPQRDerivedTest : public WPQRTest {};

// The result is null for a null parent, for a name that is not found and for a node that is no
// list. The callers use it directly, so a wrong name shows up as a crash and not as a failed
// check.
TItemList* ListOf(const TBaseData* AParent, const char* AName) {
  return dynamic_cast<TItemList*>(AParent ? AParent->DatabyName(QString::fromLatin1(AName)) : nullptr);
}

// A document of the norm with the head, an embedded WPS head, a WDR of
// three processes ("135", "135", "111"), a filler, a gas, a pass and a
// welder.
std::unique_ptr<TWPQRData> Fixture(const QString& ANorm) {
  auto doc = NewWPQR(ANorm);
  CalculationsOff(doc.get());
  Set(doc.get(), "QType", "vaqWPQR");
  Set(doc.get(), "DataA/QNo", "Q-17");
  Set(doc.get(), "DataA/ProofNorm", "ISO 15614-1");
  Set(doc.get(), "DataA/ManufA/Company", "Tarvo Steel");
  // These three come from the head of the embedded WPS, not from the record; the derived record
  // has to collect its head from both and from the document's own head.
  Set(doc.get(), "WPSData/DataA/Ort", "Hall 3");
  Set(doc.get(), "WPSData/DataA/Auftrag", "A-99");
  Set(doc.get(), "WPSData/DataB/Naht2", "one side");
  TBaseData* head = doc->GetWDR()->GetDataA();
  Set(head, "NahtGeo", "BW");
  Set(head, "Position", "PA");
  Set(head, "Remark", "test weld");
  Set(head, "MatThickness", "12");
  Set(head, "TestCenterA/Company", "Test lab");
  Set(head, "GW1/Descr", "S355J2");
  Set(doc.get(), "WDR/Soaking/Temp", "250");
  Set(doc.get(), "WDR/PWHT/HTHoldTemp", "580");
  // Two entries share the code 135, so that a list of distinct processes (two) can be told from
  // the list of entries (three). Only the first entry gets a pass.
  TQProcessData* first = AddProcess(doc.get(), "135");
  AddProcess(doc.get(), "135");
  AddProcess(doc.get(), "111");
  TQPass* pass = AddPass(doc.get(), first);
  Set(pass, "Spannung", "24");
  Set(AddItem(ListOf(doc->GetWDR(), "SZWList"), "SZW"), "Descr", "G3Si1");
  Set(AddItem(ListOf(doc->GetWDR(), "AGasList"), "AGas"), "Marke", "Argon 18");
  Set(AddItem(ListOf(doc->GetWDR(), "QWelderList"), "QWelder"), "Surname", "Meyer");
  return doc;
}

// The node is written below a bare root element in memory, so two records can be compared as bytes
// without a file.
QByteArray Written(TBaseData* ANode) {
  pugi::xml_document doc;
  TMorvIOXML::WriteToXML(ANode, doc.append_child("record"));
  return TMorvIOXML::DocumentToBytes(doc);
}

}  // namespace

TEST_F(WPQRDerivedTest, WeldTestRecordByNorm) {
  struct Case {
    const char* norm;
    int lists;  // fillers, gases and passes each
  };
  for (const Case& c : {Case{"E", 1}, Case{"A", 0}, Case{"W", 0}}) {
    SCOPED_TRACE(c.norm);
    auto doc = Fixture(QString::fromLatin1(c.norm));
    // The address is kept only to show that the transfer puts a new record in place of the old
    // one; it is not dereferenced afterwards.
    const TBaseData* before = doc->GetMDRData();
    TWPQR2MDR::TransferData(doc.get());
    TMDRData* mdr = doc->GetMDRData();
    ASSERT_NE(mdr, nullptr);
    EXPECT_NE(mdr, before);
    EXPECT_EQ(Get(mdr, "MDRDataA/QNo"), "Q-17");
    EXPECT_EQ(Get(mdr, "MDRDataA/QType"), "vaqWPQR");
    EXPECT_EQ(Get(mdr, "MDRDataA/Ort"), "Hall 3");
    EXPECT_EQ(Get(mdr, "MDRDataA/Auftrag"), "A-99");
    EXPECT_EQ(Get(mdr, "MDRDataA/Naht2"), "one side");
    EXPECT_EQ(Get(mdr, "MDRDataA/NahtGeo"), "BW");
    EXPECT_EQ(Get(mdr, "MDRDataA/Remark"), "test weld");
    EXPECT_EQ(Get(mdr, "MDRDataA/MatThickness"), "12");
    // The head names each code once, in the order of first appearance, while the list of entries
    // checked below keeps all three.
    EXPECT_EQ(Get(mdr, "MDRDataA/WeldProcesses"), "135, 111");
    EXPECT_EQ(Get(mdr, "MDRDataA/ManufA/Company"), "Tarvo Steel");
    EXPECT_EQ(Get(mdr, "MDRDataA/TestCenterA/Company"), "Test lab");
    EXPECT_EQ(Get(mdr, "MDRDataA/GW1/Descr"), "S355J2");
    EXPECT_EQ(Get(mdr, "Soaking/Temp"), "250");
    EXPECT_EQ(Get(mdr, "PWHT/HTHoldTemp"), "580");
    EXPECT_TRUE(Val(mdr, "MDRDataA/ManufA/Company")->GUIStates().GetEnable());
    EXPECT_TRUE(Val(mdr, "MDRDataA/QNo")->GUIStates().GetEnable());
    EXPECT_TRUE(Val(mdr, "PWHT/HTHoldTemp")->GUIStates().GetEnable());

    const TItemList* processes = ListOf(mdr, "QProcessDataList");
    ASSERT_EQ(processes->Count(), 3);
    EXPECT_EQ(Get(processes->ItemData(2), "WeldProcess"), "111");
    // The identity is copied and not made new, so a copied pass still refers to its entry in the
    // derived record.
    EXPECT_EQ(Get(processes->ItemData(0), "GID"), Get(doc->GetWDR()->GetDataListP()->ItemData(0), "GID"));
    // Fillers, gases and passes are taken over for "E" only; the process entries and the welder
    // are there under all three norms.
    EXPECT_EQ(ListOf(mdr, "SZWList")->Count(), c.lists);
    EXPECT_EQ(ListOf(mdr, "AGasList")->Count(), c.lists);
    EXPECT_EQ(ListOf(mdr, "QPassList")->Count(), c.lists);
    if (c.lists) {
      EXPECT_EQ(Get(ListOf(mdr, "SZWList")->ItemData(0), "Descr"), "G3Si1");
      EXPECT_EQ(Get(ListOf(mdr, "QPassList")->ItemData(0), "Spannung"), "24");
    }
    ASSERT_EQ(ListOf(mdr, "QWelderList")->Count(), 1);
    EXPECT_EQ(Get(ListOf(mdr, "QWelderList")->ItemData(0), "Surname"), "Meyer");
    // Filling the record sets many values, yet it must not count as edited afterwards.
    EXPECT_FALSE(mdr->GetModified());

    // the record is built from scratch: a second run gives the same record
    const QByteArray once = Written(mdr);
    TWPQR2MDR::TransferData(doc.get());
    // Lists that were appended to, six process entries instead of three for example, or identities
    // made anew would change the bytes.
    EXPECT_EQ(Written(doc->GetMDRData()), once);
    EXPECT_FALSE(doc->GetMDRData()->GetModified());
  }
}

TEST_F(WPQRDerivedTest, DistinctProcessesInTheListEntry) {
  auto doc = Fixture("A");
  // This object owns the list and with it the entry used below, so it has to live until the end of
  // the test.
  std::unique_ptr<TBaseData> made = DataFactory().CreateDataMI(QStringLiteral("WPQR"), QStringLiteral("WPQR2"), false);
  TBaseData* entry = AddItem(dynamic_cast<TWPQR*>(made.get())->GerWPQRFiles(), "WPQRFile");
  Set(doc.get(), "WDR/WDRDataA/GW1/GroupISO", "1.2");
  TWPQR2File::WPQRDataToWPQRFile(doc.get(), entry);
  EXPECT_EQ(Get(entry, "WeldProcesses"), "135, 111");
  EXPECT_EQ(Get(entry, "QNo"), "Q-17");
  EXPECT_EQ(Get(entry, "EA"), "A");
  EXPECT_EQ(Get(entry, "GW1/Descr"), "S355J2");
  EXPECT_EQ(Get(entry, "GW1/GroupISO"), "1.2");
  EXPECT_EQ(Get(entry, "MatThickness"), "12");
  EXPECT_EQ(Get(entry, "NahtGeo"), "BW");
  // A missing record gives an empty text.
  EXPECT_EQ(TWPQRTransferUtils::GetProcessesParamsFromWDR(nullptr, "WeldProcess"), QString());
}

TEST_F(WPQRDerivedTest, RangeOfApprovalAndWDRHead) {
  auto doc = Fixture("E");
  Set(doc.get(), "DataA/WPSNoRev", "WPS 12 b");
  TItemList* scopes = doc->GetScopeArea()->GetScopeList();
  ASSERT_EQ(scopes->Count(), 1);
  // With a second item in the list, the checks below show that the transfer fills only the first
  // and leaves the others alone.
  AddItem(scopes, "WPQRScopeItem");
  TWPQR2Scope::TransferData(doc.get());
  EXPECT_EQ(Get(scopes->ItemData(0), "DataA/ProofNorm"), "ISO 15614-1");
  EXPECT_EQ(Get(scopes->ItemData(1), "DataA/ProofNorm"), QString());

  // without an item nothing changes
  scopes->Clear();
  // The flag is reset after the list is cleared, so that a change reported below can come only
  // from the transfer.
  doc->SetModified(false);
  TWPQR2Scope::TransferData(doc.get());
  EXPECT_EQ(scopes->Count(), 0);
  EXPECT_FALSE(doc->GetModified());

  // Here the data goes the other way round from the weld test record: from the document's head
  // into the head of its WDR.
  TWPQR_to_WDR::TransferData(doc.get());
  EXPECT_EQ(Get(doc->GetWDR(), "WDRDataA/WPSNoRev"), "WPS 12 b");
  EXPECT_EQ(Get(doc->GetWDR(), "WDRDataA/ProofNorm"), "ISO 15614-1");
  // A null document has to be accepted by both transfers; the test passes if the calls simply
  // return.
  TWPQR2MDR::TransferData(nullptr);
  TWPQR_to_WDR::TransferData(nullptr);
}
