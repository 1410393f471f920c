// The parts of a WPQR derived from others are right in the record, not
// only in a printout: the range of approval and the weld data record take
// a new test standard of the head at once; the saved file holds the weld
// test record of the head as it stands; printing leaves the record as
// modified as it was.
#include <QTemporaryDir>

#include "../procedures/WPQRTestSupport.h"
#include "data/io/DocumentKind.h"
#include "data/io/IOFileResult.h"
#include "lang/DataPool.h"
#include "procedures/WPQRData.h"
#include "views/documents/DocumentService.h"

using namespace morv;
using wpqrtest::Get;
using wpqrtest::Set;

namespace {

class WPQRDerivedPartsTest : public wpqrtest::WPQRTest {};

TEST_F(WPQRDerivedPartsTest, TheRecordAndItsFileHoldWhatTheirSourcesSay) {
  for (const char* norm : {"E", "A"}) {
    SCOPED_TRACE(norm);
    // a record under its row of the WPQR list, as the program keeps it
    TMorvDataPool pool;
    TItemList* files = dynamic_cast<TWPQR*>(pool.AllWPQR())->GerWPQRFiles();
    TBaseData* row = TListServices::CreateNode(QStringLiteral("WPQRFile"), files->MaItem());
    files->Add(row);
    auto made = wpqrtest::NewWPQR(QString::fromLatin1(norm));
    ASSERT_NE(made, nullptr);
    TWPQRData* raw = made.release();
    row->AddToChildDatas(raw);
    struct TView {
      TWPQRData* p;
      TWPQRData* get() const { return p; }
      TWPQRData* operator->() const { return p; }
    } doc{raw};
    TItemList* scopes = doc->GetScopeArea()->GetScopeList();
    ASSERT_TRUE(scopes && scopes->GetCount() > 0);
    // the head's test standard and WPS, typed in: the range of approval and
    // the weld data record show them without a printout
    Set(doc.get(), QStringLiteral("DataA/ProofNorm"), QStringLiteral("EN ISO 15614-1:2017"));
    Set(doc.get(), QStringLiteral("DataA/WPSNoRev"), QStringLiteral("pWPS-7 B"));
    EXPECT_EQ(Get(scopes->ItemData(0), QStringLiteral("DataA/ProofNorm")), QStringLiteral("EN ISO 15614-1:2017"));
    EXPECT_EQ(Get(doc.get(), QStringLiteral("WDR/WDRDataA/ProofNorm")), QStringLiteral("EN ISO 15614-1:2017"));
    EXPECT_EQ(Get(doc.get(), QStringLiteral("WDR/WDRDataA/WPSNoRev")), QStringLiteral("pWPS-7 B"));

    // saved: the file's weld test record is the head's of now
    Set(doc.get(), QStringLiteral("DataA/QNo"), QStringLiteral("Q-2026-7"));
    const IDocumentKind* kind = DocumentKind(QStringLiteral("WPQR"));
    ASSERT_NE(kind, nullptr);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Q.wpqr"));
    ASSERT_TRUE(kind->SaveTo(doc.get(), file));
    std::unique_ptr<TBaseData> read = kind->NewDocument();
    ASSERT_TRUE(kind->Load(read.get(), file).IsSchonOK());
    EXPECT_EQ(Get(read.get(), QStringLiteral("MDR/MDRDataA/QNo")), QStringLiteral("Q-2026-7"));

    // printing works on a copy: the record stays unmodified
    doc->SetModified(false);
    bool printed = false;
    EXPECT_TRUE(Documents().Print(
        doc.get(), [&](TBaseData* ACopy) { return printed = ACopy != nullptr && ACopy != doc.get(); }, nullptr));
    EXPECT_TRUE(printed);
    EXPECT_FALSE(doc->GetModified());
  }
}

}  // namespace
