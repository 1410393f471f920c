// Checks of the built-in look-up lists, process and test type tables against the language table.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "LangTestSupport.h"
#include "lang/ExamA.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/WeldMethods.h"

using namespace morv;

namespace {

const QStringList kResourceLists = {"xl_ConsumablesInsert_LUV",
                                    "xl_WeldPos_Plate_Groove_LUV",
                                    "xl_wqs_R_ArcControlLUV",
                                    "xl_TransferMode_LUV",
                                    "xlExamPassedLUV",
                                    "xl_WPQR_FWT_TypeLUV",
                                    "xlT_WPQR_BT_FigRef_LUV",
                                    "xl_SignatureType_LUV",
                                    "xl_WeldPos_LUV",
                                    "xl_Backing_FW_LUV",
                                    "xl_Backing_BW_LUV",
                                    "xl_WeldingDrive_LUV",
                                    "xlExamDemandedLUV",
                                    "xl_LaserType_LUV",
                                    "xl_WeldTyp_ISO_LUV",
                                    "xl_GasKind_LUV",
                                    "xl_Jointtype_CR_LUV",
                                    "xlT_WPQR_BT_AccCriteria_LUV",
                                    "xl_WeldPos_Plate_Fillet_LUV",
                                    "xl_WeldTyp_A_W_LUV",
                                    "xl_With3LUV",
                                    "xl_Progression2_LUV",
                                    "xl_With1LUV",
                                    "xlWPQR_TestGLResultsLUV",
                                    "xl_Jointtype_A_LUV",
                                    "xl_TestPieceType_LUV",
                                    "xlT_WPQR_TT_AccCriteria_LUV",
                                    "xlYesWithoutLUV",
                                    "xlT_WPQR_NT_FigRef_LUV",
                                    "xl_WPQR_CT_LocationLUV",
                                    "xl_Jointlayers_LUV",
                                    "xl_OtherQuali_LUV",
                                    "xlState2LUV",
                                    "xl_FillerProductForm_R_LUV",
                                    "xl_wq_QualiNormLUV",
                                    "xlExamTypeCaptionLUV",
                                    "xl_Backing_Range_EN_LUV",
                                    "xl_wq_QualiNormAWS_LUV",
                                    "xlT_WPQR_IT_AccCriteria_LUV",
                                    "xlT_WPQR_IT_FigRef_LUV",
                                    "xlT_WPQR_FWT_FigRef_LUV",
                                    "xlT_WPQR_FWT_AccCriteria_LUV",
                                    "xl_WeldTyp_WPS_LUV",
                                    "xl_WeldPos_Pipe_Fillet_LUV",
                                    "xl_Qtype_LUV",
                                    "xl_Qtype_W_LUV",
                                    "xlT_WPQR_TT_FigRef_LUV",
                                    "xl_BackingGas_LUV",
                                    "xlT_WPQR_TT_TSS_LUV",
                                    "xl_FillerProductForm_LUV",
                                    "xl_Progression_LUV",
                                    "xl_Jointtype_B_LUV",
                                    "xl_JointDesign_AW_LUV",
                                    "xlT_WPQR_TT_Type_LUV",
                                    "xl_Currenttype_LUV",
                                    "xl_WPQR_IT_TypeLUV",
                                    "xl_With2LUV",
                                    "xlStateLUV",
                                    "xlExamPassedRTUTLUV",
                                    "xl_WPQR_BT_Type_LUV",
                                    "xl_PnoRange_LUV",
                                    "xlT_WPQR_NT_AccCriteria_LUV",
                                    "xl_WeldQuali_TC_LUV",
                                    "xl_VakuumYN_LUV",
                                    "xl_VisualCheckLUV",
                                    "xl_wqs_R_SeamTrackingLUV",
                                    "xlYesNoLUV",
                                    "xl_Shape_LUV",
                                    "xl_WPQR_TestsLUV",
                                    "xl_WeldTyp_A_O_LUV",
                                    "xlExamPassedMTPTLUV",
                                    "xl_wq_QualiNormASME_LUV",
                                    "xlWPQR_TestNormLUV",
                                    "xl_Backing_Range_LUV",
                                    "xl_WPQR_TT_FractureLocationLUV",
                                    "xl_WeldPos_Pipe_Groove_LUV",
                                    "xl_BeadWidth_LUV",
                                    "xl_Jointtype_C_LUV"};

// The identifiers a text identifier stands for: itself, or the values of its condition rows.
QStringList TextIds(QString textId) {
  textId.remove(' ');
  if (!textId.startsWith('{')) return {textId};
  QStringList ids;
  for (const QString& row : textId.split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts)) {
    const qsizetype close = row.indexOf('}');
    ids << (row.startsWith('{') && close >= 0 ? row.mid(close + 1) : row);
  }
  return ids;
}

// Missing English or German texts of an identifier of section "New" (no fallback counts).
QString MissingTexts(const QString& id) {
  const TLinguaItem* item = Lingua().GetLangItem("New", id);
  if (!item) return id + " (no item)";
  QString missing;
  if (item->GetText("en").isEmpty()) missing += id + " (en) ";
  if (item->GetText("de").isEmpty()) missing += id + " (de) ";
  return missing;
}

class ResourceLintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { langtest::LoadBuiltInData(); }
};

}  // namespace

TEST_F(ResourceLintTest, LookupListsHaveTheirCounts) {
  ASSERT_GE(LookupMan().Names().size(), 78);
  EXPECT_EQ(LookupMan().Names().mid(0, 78), kResourceLists);
  int entries = 0, norms = 0, options = 0, filters = 0, flags = 0, singles = 0;
  for (const QString& name : kResourceLists) {
    const TLookupItem* list = LookupMan().GetItem(name);
    ASSERT_NE(list, nullptr) << name.toStdString();
    EXPECT_EQ(list->Name, name);
    const int n = static_cast<int>(list->LookupEntryList().size());
    entries += n;
    if (n == 1) ++singles;
    for (const auto& e : list->LookupEntryList()) {
      EXPECT_EQ(e->Name, name) << e->Value.toStdString();
      EXPECT_FALSE(e->Value.isEmpty()) << name.toStdString();
      EXPECT_FALSE(e->Value.contains(", ")) << name.toStdString() << " " << e->Value.toStdString();
      norms += !e->WorldNorm.isEmpty();
      options += !e->Option.isEmpty();
      filters += !e->Filter1.isEmpty();
      flags += !e->Flag.isEmpty();
    }
  }
  EXPECT_EQ(entries, 471);
  EXPECT_EQ(norms, 387);
  EXPECT_EQ(options, 100);
  EXPECT_EQ(filters, 13);
  EXPECT_EQ(flags, 4);
  EXPECT_EQ(singles, 7);
  const std::pair<const char*, size_t> largest[] = {{"xlWPQR_TestNormLUV", 67},  {"xl_OtherQuali_LUV", 44},
                                                    {"xl_WeldPos_LUV", 23},      {"xl_Jointtype_B_LUV", 21},
                                                    {"xl_WPQR_BT_Type_LUV", 19}, {"xl_PnoRange_LUV", 19}};
  for (const auto& [name, count] : largest)
    EXPECT_EQ(LookupMan().GetItem(name)->LookupEntryList().size(), count);
  for (const QString& name : kResourceLists) {
    if (!QStringList({"xlWPQR_TestNormLUV", "xl_OtherQuali_LUV", "xl_WeldPos_LUV", "xl_Jointtype_B_LUV",
                      "xl_WPQR_BT_Type_LUV", "xl_PnoRange_LUV"})
             .contains(name)) {
      EXPECT_LT(LookupMan().GetItem(name)->LookupEntryList().size(), 19u) << name.toStdString();
    }
  }
}

TEST_F(ResourceLintTest, EveryTextIdentifierHasEnglishAndGerman) {
  QString missing;
  for (const QString& name : kResourceLists) {
    for (const auto& e : LookupMan().GetItem(name)->LookupEntryList())
      for (const QString& id : TextIds(e->TextID)) missing += MissingTexts(id);
  }
  for (const auto& m : Methods().Items()) {
    missing += MissingTexts(m->ShortTextID());
    missing += MissingTexts(m->LongTextID());
  }
  for (const auto& x : ExamAData().Items()) missing += MissingTexts(x->LangID);
  for (const char* id : {"xlT_msg_DeleteAllData", "xlT_msg_WrongDataPath"}) missing += MissingTexts(id);
  EXPECT_TRUE(missing.isEmpty()) << missing.toStdString();

  // the short names as a value list, one entry per process
  const TLinguaItem* shortNames = Lingua().GetLangItem("New", "xlWeldMet_sLU");
  ASSERT_NE(shortNames, nullptr);
  EXPECT_EQ(shortNames->LookupList().size(), Methods().Items().size());
  for (const auto& m : Methods().Items())
    EXPECT_NE(shortNames->GetLookupItem(m->ID()), nullptr) << m->ID().toStdString();

  for (const char* id : {"pppRest", "pppTungsten", "pppMixedOxyd", "pppRareEarthOxides"})
    EXPECT_FALSE(Lingua().Text("Plugin", id, "de").isEmpty()) << id;
  EXPECT_FALSE(Lingua().Text("Print", "prMorv", "de").contains("%s"));
}
