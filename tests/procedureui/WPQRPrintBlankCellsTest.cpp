// A WPQR made new in the program, with one process and its passes, printed
// in every norm and print language: no caption cell stays empty where a
// caption belongs (beside a value, or after another caption), so no row
// prints without a caption and without values, and the signature captions
// of the test results and the certification print whole ("Date of testing"
// beside "Examining body / Name, date and signature").
#include "WPQRPrintTestSupport.h"
#include "data/node/ItemList.h"
#include "print/document/PrintTypes.h"
#include "procedures/WPQRData.h"
#include "procedureui/wpqr/WPQRCommands.h"

using namespace morv;

namespace {

class WPQRPrintBlankCellsTest : public wpqrprinttest::WPQRPrintFixture {
 protected:
  // A record as the program makes it, with one process of two passes.
  static std::unique_ptr<TWPQRData> NewRecord(const char* ANorm) {
    auto doc = wpqrcmd::NewDocument(QStringLiteral("Q-1"), QString::fromLatin1(ANorm), QStringLiteral("vaqWPQR"));
    EXPECT_NE(doc, nullptr);
    if (!doc) return doc;
    const bool iso = QLatin1String(ANorm) == QLatin1String("E");
    TQProcessData* process = wpqrtest::AddProcess(doc.get(), iso ? QStringLiteral("135") : QStringLiteral("GTAW"));
    for (const char* current : {"110", "130"})
      if (TQPass* pass = wpqrtest::AddPass(doc.get(), process)) Put(pass, "Grund", QString::fromLatin1(current));
    // what the print command does before it prints
    TWPQR2MDR::TransferData(doc.get());
    TWPQR2Scope::TransferData(doc.get());
    TPrintHeaderFooter::FillFooterDataForWDR(doc->GetWDR());
    return doc;
  }
  static QString Text(const TParagraph& ACell) { return Words(ACell).remove(QChar(0xa0)).simplified(); }
  static QString ClassOf(const TParagraph& ACell) { return QString::fromUtf8(ACell.attribute("class").value()); }

  // The rows of every table below ARoot with an empty caption cell beside a
  // value cell or after a filled caption cell.
  static QStringList BlankCaptions(const TParagraph& ARoot) {
    QStringList found;
    std::function<void(const TParagraph&)> walk = [&](const TParagraph& ANode) {
      for (TParagraph t = ANode.first_child(); t; t = t.next_sibling()) {
        if (t.type() != pugi::node_element) continue;
        if (!mwpIsTable(t)) {
          walk(t);
          continue;
        }
        for (const TParagraph& row : TableRows(t)) {
          bool values = false, blank = false, captionBefore = false, blankAfterCaption = false;
          QStringList cells;
          for (const TParagraph& cell : RowCells(row)) {
            const QString kind = ClassOf(cell);
            const QString text = Text(cell);
            values |= kind == QLatin1String("val");
            if (kind == QLatin1String("cap")) {
              blank |= text.isEmpty();
              blankAfterCaption |= text.isEmpty() && captionBefore;
              captionBefore |= !text.isEmpty();
            }
            cells << QStringLiteral("%1[%2]").arg(kind, text);
            walk(cell);
          }
          if ((blank && values) || blankAfterCaption) found << cells.join(QStringLiteral(" | "));
        }
      }
    };
    walk(ARoot);
    return found;
  }
  // The cells of the first row below ARoot whose first cell reads ACaption.
  static QStringList RowStarting(const TParagraph& ARoot, const QString& ACaption) {
    QStringList row;
    std::function<bool(const TParagraph&)> walk = [&](const TParagraph& ANode) {
      for (TParagraph t = ANode.first_child(); t; t = t.next_sibling()) {
        if (t.type() != pugi::node_element) continue;
        if (mwpIsTable(t)) {
          for (const TParagraph& r : TableRows(t)) {
            const TParagraphs cells = RowCells(r);
            if (!cells.empty() && Text(cells.front()) == ACaption) {
              for (const TParagraph& c : cells) row << Text(c);
              return true;
            }
          }
        } else if (walk(t)) {
          return true;
        }
      }
      return false;
    };
    walk(ARoot);
    return row;
  }
};

TEST_F(WPQRPrintBlankCellsTest, NoCaptionCellStaysEmptyWhereACaptionBelongs) {
  const struct {
    const char* Norm;
    const char* First;
    const char* Second;
  } printouts[] = {{"E", "en", "none"}, {"E", "de", "none"}, {"E", "en", "de"},
                   {"A", "en", "none"}, {"A", "en", "de"},   {"W", "en", "none"}};
  for (const auto& p : printouts) {
    SCOPED_TRACE(std::string(p.Norm) + "/" + p.First + "/" + p.Second);
    auto doc = NewRecord(p.Norm);
    ASSERT_NE(doc, nullptr);
    auto form = PrepareAll(doc.get(), QString::fromLatin1(p.First), QString::fromLatin1(p.Second));
    EXPECT_EQ(BlankCaptions(form->WPR().Body()), QStringList());
    form->SetData(nullptr);
  }
}

// The captions that stood empty: the test results' signature beside the
// date of testing (ISO, de and en) and the certification's date and
// signature rows (ASME, AWS).
TEST_F(WPQRPrintBlankCellsTest, TheSignatureCaptionsPrintBesideTheirDates) {
  const struct {
    const char* Norm;
    const char* Lang;
    const char* Caption;
    QStringList Row;
  } cases[] = {
      {"E", "en", "Date of testing", {"Date of testing", "Examining body / Name, date and signature"}},
      {"E", "de", "Datum der Prüfung", {"Datum der Prüfung", "Prüfstelle / Name, Datum und Unterschrift"}},
      {"A", "en", "Date of approval / Signature", {"Date of approval / Signature", "", "Date of issue / Signature", ""}},
      {"W", "en", "Date of approval / Signature", {"Date of approval / Signature", "", "Date of issue / Signature", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Norm) + "/" + c.Lang);
    auto doc = NewRecord(c.Norm);
    ASSERT_NE(doc, nullptr);
    auto form = PrepareAll(doc.get(), QString::fromLatin1(c.Lang), QStringLiteral("none"));
    EXPECT_EQ(RowStarting(form->WPR().Body(), QString::fromUtf8(c.Caption)), c.Row);
    form->SetData(nullptr);
  }
}

}  // namespace
