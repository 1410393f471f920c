// The filler proposals over a maker's catalogue of 5,000 fillers with 20
// suitability rows each:
// - BM_FillerProposalGW1: the filter "ffProposalGW1" for base material 1
//   (given by its material number) and process 135 applied to every row,
//   the proposal digit set and the legend updated. Target: under 50 ms.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <pugixml.hpp>

#include "catalogues/SZWTree.h"
#include "controls/tree/VTree.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

using namespace morv;

namespace {

const pugi::xml_document& Fillers() {
  static pugi::xml_document doc = [] {
    QString xml = QStringLiteral(
        "<MorvaneData Owner=\"ORVIK\"><Info><Caption>Bench</Caption></Info><Filters>"
        "<Filter><Caption>xlCatFltAll</Caption><Value>ffAll</Value></Filter>"
        "<Filter><Caption>xlCatFltProposalGW1</Caption><Value>ffProposalGW1</Value></Filter>"
        "</Filters><Header>");
    for (const char* c : {"WNR", "NORM1", "NORM1_TEXT", "SFA", "AWS", "PROCESS", "REGISTER"})
      xml += QStringLiteral("<Col><Caption>%1</Caption><Data>%1</Data><Visible>1</Visible><Width>90</Width></Col>")
                 .arg(QLatin1String(c));
    xml += QStringLiteral("</Header><Datastore>");
    static const char* const procs[] = {"111", "131;135;136", "141", "121", "135;138"};
    for (int i = 0; i < 5000; ++i) {
      xml += QStringLiteral(
                 "<Data><WNR>%1</WNR><NORM1>EN ISO 14341-A</NORM1><NORM1_TEXT>G 42 4 M21 3Si%2</NORM1_TEXT>"
                 "<SFA>SFA-5.18</SFA><AWS>ER70S-%2</AWS><PROCESS>%3</PROCESS><REGISTER>%4</REGISTER><GWList>")
                 .arg(i)
                 .arg(i % 7)
                 .arg(QLatin1String(procs[i % 5]))
                 .arg(QChar(u'B' + i % 5));
      // 20 suitability rows; the bench's material is the last row of every third filler
      for (int r = 0; r < 20; ++r) {
        const bool hit = r == 19 && i % 3 == 0;
        xml += QStringLiteral("<GW WNR=\"%1\" EN_TEXT=\"%2\" VALUE=\"%3\"/>")
                   .arg(hit ? QStringLiteral("1.0038") : QStringLiteral("1.%1").arg(4000 + r * 7 + i % 5))
                   .arg(hit ? QStringLiteral("S235JR") : QStringLiteral("X%1CrNi%2").arg(r).arg(i % 11))
                   .arg(1 + r % 5);
      }
      xml += QStringLiteral("</GWList></Data>");
    }
    xml += QStringLiteral("</Datastore></MorvaneData>");
    pugi::xml_document d;
    const QByteArray bytes = xml.toUtf8();
    d.load_buffer(bytes.constData(), std::size_t(bytes.size()));
    return d;
  }();
  return doc;
}

TBaseData* Material(TBaseData* AParent, const char* AName) {
  auto* n = new TBaseData(AParent, QString::fromLatin1(AName));
  for (auto [name, text] : {std::pair{"WNR", "1.0038"}, {"EN", "S235JR"}, {"Descr", "EN 10025-2 - S235JR"}}) {
    auto* v = new TValueData(n, QString::fromLatin1(name));
    n->AddToValueList(v);
    v->SetS(QString::fromLatin1(text));
  }
  return n;
}

void BM_FillerProposalGW1(benchmark::State& state) {
  TBaseData root(nullptr, QStringLiteral("WPS"));
  TffPlugin_SZW_Tree tree;
  tree.SetGW1(Material(&root, "GW1"));
  tree.SetGW2(Material(&root, "GW2"));
  tree.Process = QStringLiteral("135");
  tree.LoadFromXML(Fillers(), true);
  tree.cFilterBox->setCurrentIndex(1);
  for (auto _ : state) tree.DoFilter();  // every row through the proposal filter
  state.counters["proposed"] = tree.Tree->VisibleCount();
}
BENCHMARK(BM_FillerProposalGW1)->Unit(benchmark::kMillisecond);

}  // namespace
