#pragma once
// Fixtures of the merge engine tests: a small field catalogue ("MDoc"), a
// fixture language table (data/merge_lingua.xml), a document node whose norm
// the test sets, and a section printer whose Print runs a test's steps.
#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "PrintTestSupport.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "lang/LangIO.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/texts/MatrixTexte.h"
#include "print/document/MergeFields.h"
#include "print/merge/MailMerge.h"
#include "print/merge/PrintoutBase.h"

namespace printtest {

// A data node with a norm of its own.
class TNormData : public morv::TBaseData {
 public:
  TNormData(morv::TBaseData* AParent, const QString& AName, const QString& ANorm)
      : morv::TBaseData(AParent, AName), Norm(ANorm) {}
  morv::TWorldNorm GetWorldNorm() const override { return Norm; }
  QString Norm;
};

// A section printer whose Print runs Steps; the engine's state is open to tests.
class TTestPrinter : public morv::TMorvWPRPrintoutBase {
 public:
  std::function<void(TTestPrinter&)> Steps;
  void Print() override {
    if (Steps) Steps(*this);
  }
  using morv::TMorvWPRPrintoutBase::FPrintData;
  using morv::TMorvWPRPrintoutBase::MergePart;
};

class MergeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace morv;
    LookupMan().Clear();
    pugi::xml_document table;
    ASSERT_TRUE(table.load_file(DataFile(QStringLiteral("merge_lingua.xml")).toUtf8().constData()));
    TLangIO().LoadFromDocument(table);
    Lingua().SetLingua(QStringLiteral("en"), QStringLiteral("none"));
    SetLanguages(QStringLiteral("none"));
    InstallMatrixTexts();
    root = MatrixList().Add("MDoc", std::make_unique<TMatrix>("MDoc"))->Root();
    Entry(root, "Temp", {{"EN-Tree", "xlT_MTemp"}, {"T2", "xlT_MTemp2"}, {"TB", "xlT_MTempB"}, {"XUnit", "\u00B0C"}});
    Entry(root, "Size", {{"EN-Tree", "xlT_MSize"}, {"XUnit", "mm"}});
    Entry(root, "Remark");
    Entry(root, "Hidden");
    Entry(root, "PassCurrent");
    passes = Entry(root, "Passes", {{"EN-Tree", "xlT_MPasses"}});
    Entry(passes, "Nr", {{"EN-Tree", "xlT_MNr"}});
    Entry(passes, "Current", {{"EN-Tree", "xlT_MCurrent"}, {"XUnit", "A"}});
    doc = std::make_unique<TNormData>(nullptr, QStringLiteral("MDoc"), QStringLiteral("E"));
    doc->SetMaItem(root);
    Value(doc.get(), "Temp", "150");
    Value(doc.get(), "Size", "12");
    Value(doc.get(), "Remark", "ok");
    Value(doc.get(), "Hidden", "secret")->GUIStates().SetStates({});  // worked out: disabled
    list = new TItemList(doc.get(), QStringLiteral("Passes"));
    list->SetMaItem(passes);
  }
  void TearDown() override {
    using namespace morv;
    doc.reset();
    MatrixList().Clear();
    PrintFieldList().Clear();
    Lingua().Clear();
    Lingua().SetPrintLangID1(QString());
    Lingua().SetPrintLangID2(QString());
  }
  static void SetLanguages(const QString& ASecond) {
    morv::Lingua().SetPrintLangID1(QStringLiteral("en"));
    morv::Lingua().SetPrintLangID2(ASecond);
  }
  morv::TMatrixItem* Entry(morv::TMatrixItem* AParent, const QString& ADataName,
                           std::initializer_list<std::pair<QString, QString>> AProps = {}) {
    morv::TMatrixItem* e = AParent->Items().AddNew();
    e->SetS(QStringLiteral("DataName"), ADataName);
    for (const auto& [k, v] : AProps) e->SetS(k, v);
    return e;
  }
  morv::TValueData* Value(morv::TBaseData* AParent, const QString& AName, const QString& AText) {
    auto* v = new morv::TValueData(AParent, AName);
    AParent->AddToValueList(v);
    v->SetSilent(AText);
    morv::TMatrixItem* owner = AParent->MaItem() ? AParent->MaItem() : root;
    v->SetMaItem(morv::TMatrixUtils::GetMatrixItemFromDataPath(AName, owner));
    return v;
  }
  // Appends a pass with its number and current to the list.
  morv::TBaseData* AddPass(const QString& ANr, const QString& ACurrent) {
    auto* item = new morv::TBaseData(list, QStringLiteral("Pass"));
    item->SetMaItem(passes);
    Value(item, "Nr", ANr);
    Value(item, "Current", ACurrent);
    return item;
  }
  // Loads a body, turns its tokens into fields and runs a printer with Steps.
  void Load(const QString& ABody) {
    pdoc.LoadPart(morv::TPrintPart::Body, Xhtml(ABody));
    morv::ConvertMergeTokens(pdoc);
  }
  void Run(morv::TMorvWPRPrintoutBase& APrinter) {
    APrinter.SetWPR(&pdoc);
    APrinter.SetPrintTasks(&tasks);
    APrinter.Execute();
  }
  void Run(const std::function<void(TTestPrinter&)>& ASteps) {
    TTestPrinter p;
    p.Steps = ASteps;
    Run(p);
  }
  // The body's inner XHTML as it stands (no indentation added).
  QString BodyXml() const {
    std::ostringstream out;
    for (pugi::xml_node c = pdoc.Body().first_child(); c; c = c.next_sibling()) c.print(out, "", pugi::format_raw);
    return QString::fromStdString(out.str());
  }

  // The texts below a node, each trimmed, joined by blanks.
  static QString Words(const morv::TParagraph& ANode) {
    QStringList words;
    std::function<void(const morv::TParagraph&)> walk = [&](const morv::TParagraph& n) {
      for (morv::TParagraph c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata) {
          const QString t = QString::fromUtf8(c.value()).trimmed();
          if (!t.isEmpty()) words << t;
        } else if (c.type() == pugi::node_element) {
          walk(c);
        }
      }
    };
    walk(ANode);
    return words.join(QLatin1Char(' '));
  }

  morv::TMatrixItem* root = nullptr;
  morv::TMatrixItem* passes = nullptr;
  std::unique_ptr<TNormData> doc;
  morv::TItemList* list = nullptr;
  morv::TPrintDoc pdoc;
  morv::TAfterEndUpdateTasks tasks;
};

}  // namespace printtest
