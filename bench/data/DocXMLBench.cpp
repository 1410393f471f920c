// A stand-in tree, not the program's path: plain nodes with their names
// prepared, a factory that skips the catalogue look-ups and the layout
// <Version><AllQualiData>. It measures the XML file service (TMorvIOXML)
// and the node tree's own XML body alone, 100,000 values, against plain
// pugixml on the same file in the same run. The welder register on the
// program's path (IO centre, catalogues, TMorvIO) is RegisterFileBench.cpp.
//
// BM_StandInXMLSave: the tree written by the file service (XML built from
// the tree, then written through a temporary file) against pugixml writing
// the finished XML tree to a file; "build_ms" and "safe_write_ms" are the
// two parts of the save measured apart. BM_StandInXMLLoad: the file loaded
// into an empty tree whose items the stand-in factory makes while reading,
// against pugixml parsing the file; BM_StandInXMLLoadInto reads into a
// tree that has its items already. "ratio" is ours divided by pugixml.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "data/Hooks.h"
#include "data/node/BaseItem.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/IOXML.h"
#include "data/node/ItemList.h"
#include "data/io/MainData.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/FileUtils.h"

namespace {

using namespace morv;
using Clock = std::chrono::steady_clock;

constexpr int kWelders = 1000;
constexpr int kHeadValues = 20;
constexpr int kQualis = 4;
constexpr int kQualiValues = 20;
constexpr int kValues = kWelders * (kHeadValues + kQualis * kQualiValues);

struct TField {
  const char* name;
  TValueTypeEnum type;
  bool attribute;
};
constexpr TField kHead[kHeadValues] = {
    {"No", TValueTypeEnum::vtInteger, true},       {"Name", TValueTypeEnum::vtString, true},
    {"FirstName", TValueTypeEnum::vtString, true}, {"Stamp", TValueTypeEnum::vtString, true},
    {"Birthday", TValueTypeEnum::vtDate, false},   {"Company", TValueTypeEnum::vtString, false},
    {"Street", TValueTypeEnum::vtString, false},   {"City", TValueTypeEnum::vtString, false},
    {"Zip", TValueTypeEnum::vtString, false},      {"Country", TValueTypeEnum::vtString, false},
    {"Phone", TValueTypeEnum::vtString, false},    {"Mail", TValueTypeEnum::vtString, false},
    {"Active", TValueTypeEnum::vtBool, true},      {"Department", TValueTypeEnum::vtString, false},
    {"Remark", TValueTypeEnum::vtMemo, false},     {"Since", TValueTypeEnum::vtDate, false},
    {"Until", TValueTypeEnum::vtDate, false},      {"Operator", TValueTypeEnum::vtBool, false},
    {"Hours", TValueTypeEnum::vtFloat, false},     {"Rate", TValueTypeEnum::vtFloat, false},
};
constexpr TField kQuali[kQualiValues] = {
    {"No", TValueTypeEnum::vtInteger, true},       {"Norm", TValueTypeEnum::vtString, true},
    {"Process", TValueTypeEnum::vtString, false},  {"ProductType", TValueTypeEnum::vtString, false},
    {"Thickness", TValueTypeEnum::vtFloat, false}, {"ThicknessRange", TValueTypeEnum::vtString, false},
    {"Diameter", TValueTypeEnum::vtFloat, false},  {"DiameterRange", TValueTypeEnum::vtString, false},
    {"Position", TValueTypeEnum::vtString, false}, {"PositionRange", TValueTypeEnum::vtString, false},
    {"Material", TValueTypeEnum::vtString, false}, {"Filler", TValueTypeEnum::vtString, false},
    {"Gas", TValueTypeEnum::vtString, false},      {"Joint", TValueTypeEnum::vtString, false},
    {"TestDate", TValueTypeEnum::vtDate, false},   {"ValidUntil", TValueTypeEnum::vtDate, false},
    {"SixMonth", TValueTypeEnum::vtDate, false},   {"Examiner", TValueTypeEnum::vtString, false},
    {"Remark", TValueTypeEnum::vtMemo, false},     {"Extended", TValueTypeEnum::vtBool, false},
};

// The names as the field catalogue holds them.
QString NameOf(const TField& AField) {
  static QHash<const char*, QString> names;
  QString& name = names[AField.name];
  if (name.isEmpty()) name = QString::fromLatin1(AField.name);
  return name;
}

void AddValues(TBaseData* ANode, const TField* AFields, int ACount) {
  for (int i = 0; i < ACount; ++i) {
    auto* v = new TValueData(ANode, NameOf(AFields[i]));
    ANode->AddToValueList(v);
    v->SetVType(AFields[i].type);
    v->SetIsAttribute(AFields[i].attribute);
  }
}

// The catalogue entries of the two lists.
struct TRegisterMatrix {
  TMatrix matrix{QStringLiteral("BenchRegister")};
  TMatrixItem* welders;
  TMatrixItem* qualis;
  TRegisterMatrix() {
    welders = matrix.Root()->Items().AddNew();
    welders->SetS(QStringLiteral("DataName"), QStringLiteral("Welder"));
    welders->SetS(QStringLiteral("SaveName"), QStringLiteral("Welder;L$Welders"));
    qualis = matrix.Root()->Items().AddNew();
    qualis->SetS(QStringLiteral("DataName"), QStringLiteral("WeldQuali"));
  }
} g_matrix;

TBaseItem* NewQuali() {
  auto* q = new TBaseItem(nullptr, QStringLiteral("WeldQuali"));
  q->SetMaItem(g_matrix.qualis);
  AddValues(q, kQuali, kQualiValues);
  return q;
}

TBaseItem* NewWelder() {
  auto* w = new TBaseItem(nullptr, QStringLiteral("Welder"));
  w->SetMaItem(g_matrix.welders);
  AddValues(w, kHead, kHeadValues);
  auto* qualis = new TItemList(w, QStringLiteral("WeldQualiList"));
  qualis->SetMaItem(g_matrix.qualis);
  return w;
}

class TBenchRegister : public TMainData {
 public:
  MORV_DATA_ATTRIBUTES(TBenchRegister, "V4.0", "")
  TBenchRegister() {
    SetNodeName(QStringLiteral("AllQualiData"));
    welders = new TItemList(this, QStringLiteral("WelderList"));
    welders->SetMaItem(g_matrix.welders);
  }
  TItemList* welders;
};

// Texts as a register holds them, by type.
QString TextFor(TValueTypeEnum AType, int i) {
  switch (AType) {
    case TValueTypeEnum::vtInteger:
      return QString::number(i);
    case TValueTypeEnum::vtBool:
      return QString::number(i % 2);
    case TValueTypeEnum::vtFloat:
      return QString::number(i % 1000) + QStringLiteral(".5");
    case TValueTypeEnum::vtDate:
      return DateToStr(QDate(2020 + i % 6, i % 12 + 1, i % 28 + 1));
    case TValueTypeEnum::vtMemo:
      return i % 3 ? QString() : QStringLiteral("Nachprüfung\r\nBiegeprobe i.O. ") + QString::number(i);
    default:
      return i % 7 == 0 ? QString() : QStringLiteral("Müller-") + QString::number(i % 997);
  }
}

std::unique_ptr<TBenchRegister> BuildRegister() {
  auto reg = std::make_unique<TBenchRegister>();
  int n = 0;
  auto fill = [&n](TBaseData* ANode) {
    for (TBaseData* v : ANode->ValueList()) v->AsValue()->SetSilent(TextFor(v->AsValue()->VType().T(), n++));
  };
  for (int w = 0; w < kWelders; ++w) {
    TBaseItem* welder = NewWelder();
    fill(welder);
    reg->welders->Add(welder);
    auto* qualis = static_cast<TItemList*>(welder->DatabyName(QStringLiteral("WeldQualiList")));
    for (int q = 0; q < kQualis; ++q) {
      TBaseItem* quali = NewQuali();
      fill(quali);
      qualis->Add(quali);
    }
  }
  return reg;
}

// The factory of a load: welders and qualifications with their values.
void InstallFactory() {
  DataHooks().CreateNode = [](const QString& AName, TMatrixItem*) -> TBaseData* {
    if (AName == u"Welder") return NewWelder();
    if (AName == u"WeldQuali") return NewQuali();
    return nullptr;
  };
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct TBenchFiles {
  QTemporaryDir dir;
  QString ours() const { return dir.path() + QStringLiteral("/Welders.xml"); }
  QString plain() const { return dir.path() + QStringLiteral("/plain.xml"); }
};

void BM_StandInXMLSave(benchmark::State& state) {
  TBenchFiles files;
  auto reg = BuildRegister();
  double ours = 0, plain = 0;
  // the same XML tree for pugixml alone
  pugi::xml_document tree;
  {
    TMorvIOXML::TXmlDoc doc = TMorvIOXML::CreateXmlDoc();
    pugi::xml_node root = TMorvIOXML::PrepareXmlDocForSave(reg.get(), *doc);
    TMorvIOXML::WriteToXML(reg.get(), root);
    tree.reset(*doc);
  }
  const std::string plainName = QFile::encodeName(files.plain()).toStdString();
  double build = 0, safeWrite = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    TMorvIOXML::SaveToFile(reg.get(), files.ours());
    const auto t1 = Clock::now();
    tree.save_file(plainName.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
    const auto t2 = Clock::now();
    ours += Ms(t1 - t0);
    plain += Ms(t2 - t1);
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    // the two parts of a save: the XML built from the tree, and the text
    // written through a temporary file that is synced and renamed
    state.PauseTiming();
    const auto b0 = Clock::now();
    {
      TMorvIOXML::TXmlDoc doc = TMorvIOXML::CreateXmlDoc();
      TMorvIOXML::WriteToXML(reg.get(), TMorvIOXML::PrepareXmlDocForSave(reg.get(), *doc));
    }
    const auto b1 = Clock::now();
    WriteFileAtomic(files.plain(), TMorvIOXML::DocumentToBytes(tree));
    const auto b2 = Clock::now();
    build += Ms(b1 - b0);
    safeWrite += Ms(b2 - b1);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["values"] = kValues;
  state.counters["file_kb"] = static_cast<double>(QFile(files.ours()).size()) / 1024;
  state.counters["ours_ms"] = ours / n;
  state.counters["plain_ms"] = plain / n;
  state.counters["ratio"] = ours / plain;
  state.counters["build_ms"] = build / n;
  state.counters["safe_write_ms"] = safeWrite / n;
}
BENCHMARK(BM_StandInXMLSave)->UseManualTime()->Unit(benchmark::kMillisecond);

void Load(benchmark::State& state, bool AIntoExisting) {
  TBenchFiles files;
  TMorvIOXML::SaveToFile(BuildRegister().get(), files.ours());
  const std::string name = QFile::encodeName(files.ours()).toStdString();
  InstallFactory();
  double ours = 0, plain = 0;
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto reg = AIntoExisting ? BuildRegister() : std::make_unique<TBenchRegister>();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    TIOFileResult result;
    TMorvIOXML::LoadFromFile(reg.get(), files.ours(), result);
    const auto t1 = Clock::now();
    {
      pugi::xml_document doc;  // parsed and let go, as the load does
      ok = ok && doc.load_file(name.c_str()) && !result.isError() && reg->welders->Count() == kWelders;
    }
    const auto t2 = Clock::now();
    ours += Ms(t1 - t0);
    plain += Ms(t2 - t1);
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    state.PauseTiming();
    reg.reset();
    state.ResumeTiming();
  }
  DataHooks().CreateNode = nullptr;
  if (!ok) state.SkipWithError("the register did not load");
  state.counters["values"] = kValues;
  state.counters["ours_ms"] = ours / static_cast<double>(state.iterations());
  state.counters["plain_ms"] = plain / static_cast<double>(state.iterations());
  state.counters["ratio"] = ours / plain;
}

void BM_StandInXMLLoad(benchmark::State& state) { Load(state, false); }
BENCHMARK(BM_StandInXMLLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StandInXMLLoadInto(benchmark::State& state) { Load(state, true); }
BENCHMARK(BM_StandInXMLLoadInto)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
