// The root gap of an ASME record, a number kept as text in millimetres,
// typed and shown in the record's unit system: in US units the user types
// inches and sees inches, the record keeps millimetres, and SI shows them
// again (it showed "3 in" for a gap of 3 mm).
#include "WDRCardSupport.h"
#include "WPSPagesSupport.h"
#include "data/catalogue/UnitMan.h"
#include "data/node/DataTypes.h"
#include "support/TypedCell.h"
#include "views/matrix/MatrixTreeBase.h"

using namespace morv;
using namespace wdrcard;

namespace {

// The program's unit system, put back afterwards.
struct TGapUnitsScope {
  TWorldUnitSystem Before = ProgramUnitSystem();
  explicit TGapUnitsScope(TWorldUnitSystem ASystem) { SetProgramUnitSystem(ASystem); }
  ~TGapUnitsScope() { SetProgramUnitSystem(Before); }
  TGapUnitsScope(const TGapUnitsScope&) = delete;
  TGapUnitsScope& operator=(const TGapUnitsScope&) = delete;
};

class WDRGapUnitsTest : public WDRCardTest {
 protected:
  // values show in their system's units, as at start-up
  void SetUp() override {
    WDRCardTest::SetUp();
    registerUnitConversion();
  }
};

}  // namespace

TEST_F(WDRGapUnitsTest, TheGapIsTypedAndShownInInchesAndKeptInMillimetres) {
  TGapUnitsScope us(wuUS);
  TffWDRMain* card = MakeCard("A");
  ASSERT_NE(card, nullptr);
  auto* overview = qobject_cast<TffColDataTree*>(card->TabForm(card->SheetOverview));
  ASSERT_NE(overview, nullptr);
  PVirtualNode gap = wpspages::Row(*overview, QStringLiteral("Width"));
  ASSERT_NE(gap, nullptr);
  const struct {
    const char* Typed;
    const char* Shown;
    double Stored;
  } cases[] = {{"0.118", "0.118 in", 2.997}, {"0.125 in", "0.125 in", 3.175}, {"0.059 - 0.125", "0.059 - 0.125 in", 1.499}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    const qsizetype boxes = Dialogs->Boxes.size();
    morvtest::TypeIntoCell(*overview->Tree, gap, 1, QString::fromLatin1(c.Typed));
    morvtest::ExpectTypedAnswer(*overview->Tree, *Dialogs, boxes, QString::fromLatin1(c.Typed), QString());
    EXPECT_EQ(overview->GetCellText(gap, 1, false, false), QString::fromLatin1(c.Shown));
    EXPECT_NEAR(wpqrtest::Get(WDR(), QStringLiteral("WDRDataA/Width")).section(u' ', 0, 0).toDouble(), c.Stored, 0.001);
  }
  // the record keeps millimetres: SI shows them
  SetProgramUnitSystem(wuSI);
  EXPECT_EQ(overview->GetCellText(gap, 1, false, false), QStringLiteral("1.5 - 3.2 mm"));
}
