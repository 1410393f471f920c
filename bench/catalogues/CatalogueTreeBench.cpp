// The catalogue tree over a catalogue of 10,000 filler records (eight shown
// columns, a sort column, data-sheet links):
// - BM_CatalogueTreeLoad: LoadFromXML of the parsed document into a tree,
//   records read, rows added, sorted and filtered. Target: under 300 ms.
// - BM_CatalogueTreeSearchKey: one keystroke in the search box (the text
//   grows from "er70s" to "er70s-" and back), every row filtered anew.
//   Target: under 30 ms.

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <pugixml.hpp>

#include "catalogues/PluginTree.h"

using namespace morv;

namespace {

const pugi::xml_document& Fillers() {
  static pugi::xml_document doc = [] {
    QString xml = QStringLiteral(
        "<MorvaneData "
        "Owner=\"maker\"><Info><SortColumn>AWS</SortColumn><SheetColumn>NAME</SheetColumn></Info>"
        "<Filters><Filter><Caption>xlCatFltAll</Caption><Value>ffAll</Value></Filter></Filters><Header>");
    for (const char* c : {"NAME", "AWS", "SFA", "NORM1", "NORM1_TEXT", "NORM2_TEXT", "DIAMETER", "MANUF"})
      xml += QStringLiteral(
                 "<Col><Caption>%1</Caption><Data>%1</Data><Visible>1</Visible><Width>90</Width></Col>")
                 .arg(QLatin1String(c));
    xml += QStringLiteral("</Header><Datastore>");
    for (int i = 0; i < 10000; ++i) {
      xml += QStringLiteral(
                 "<Data><NAME>Wire %1</NAME><AWS>ER70S-%2</AWS><SFA>5.18</SFA><NORM1>EN ISO 14341-A</NORM1>"
                 "<NORM1_TEXT>G 42 4 M21 "
                 "3Si%3</NORM1_TEXT><NORM2_TEXT>G%3Si1</NORM2_TEXT><DIAMETER>1.%4</DIAMETER>"
                 "<MANUF>Maker %5</MANUF><DATASHEET_EN>sheet%1</DATASHEET_EN></Data>")
                 .arg(i)
                 .arg(i % 7)
                 .arg(i % 3)
                 .arg(i % 10)
                 .arg(i % 13);
    }
    xml += QStringLiteral("</Datastore></MorvaneData>");
    pugi::xml_document d;
    const QByteArray bytes = xml.toUtf8();
    d.load_buffer(bytes.constData(), std::size_t(bytes.size()));
    return d;
  }();
  return doc;
}

void BM_CatalogueTreeLoad(benchmark::State& state) {
  const pugi::xml_document& doc = Fillers();
  TffPluginTreeBase tree(nullptr, DataClassFor(ptmSZW));
  for (auto _ : state) tree.LoadFromXML(doc, true);
  state.counters["rows"] = tree.Tree->RootNodeCount();
}
BENCHMARK(BM_CatalogueTreeLoad)->Unit(benchmark::kMillisecond);

void BM_CatalogueTreeSearchKey(benchmark::State& state) {
  TffPluginTreeBase tree(nullptr, DataClassFor(ptmSZW));
  tree.LoadFromXML(Fillers(), true);
  bool longer = true;
  for (auto _ : state) {
    tree.eFind->setText(longer ? QStringLiteral("er70s-") : QStringLiteral("er70s"));
    longer = !longer;
  }
  state.counters["shown"] = tree.Tree->VisibleCount();
}
BENCHMARK(BM_CatalogueTreeSearchKey)->Unit(benchmark::kMillisecond);

}  // namespace
