// Checks of the built-in field catalogues: they load, every structure they
// copy is loaded before them, every shared value they name exists, no entry
// includes itself, every unit they show converts, and what they refer to is
// recorded for the language checks (tests/lang/CatalogueLintTest.cpp).
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <functional>

#include "MatrixLoaderTestSupport.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/UnitsDic.h"
#include "framework/Resources.h"
#include "framework/XMLContainer.h"

using namespace morv;

namespace {

QString Attr(const pugi::xml_node& n, const char* name) {
  return QString::fromUtf8(n.attribute(name).value());
}

bool isLevel(const QString& ALevel, const char* AWanted) {
  return ALevel.compare(QLatin1String(AWanted), Qt::CaseInsensitive) == 0;
}

// The matrices a resource declares, with their declaring elements.
QList<pugi::xml_node> Declarations(const pugi::xml_document& ADoc) {
  QList<pugi::xml_node> decls;
  if (pugi::xml_node matrices = ADoc.document_element().child("matrices")) {
    for (pugi::xml_node d : matrices.children())
      if (d.type() == pugi::node_element) decls << d;
  } else {
    decls << ADoc.document_element();
  }
  return decls;
}

class CatalogueLintTest : public cattest::CleanMatrices {};

}  // namespace

TEST_F(CatalogueLintTest, AllBuiltInCataloguesLoad) {
  ASSERT_NO_THROW(LoadAllMatrices());
  // the matrices that the document classes and the factory name
  for (const char* name : {"Values", "AGas", "SZW", "GW"})
    EXPECT_NE(BaseMatrixList().GetMatrix(name), nullptr) << name;
  for (const char* name :
       {"CostCalc",       "WelderQualiExam", "WelderQuali", "Welder",       "WelderQualiData", "PQR",
        "PQRScope",       "WPQR2Head",       "WPQR2Data",   "WPQR2File",    "WPQR2",           "MDRData",
        "WPQR2ScopeArea", "QTest",           "QPass",       "QProcessData", "QWelder",         "WDRData",
        "WPSLage",        "WPSDataA",        "WPSDataB",    "WPSDataC",     "WPSDataD",        "WPSDataE",
        "WPSData",        "WPSFileData"})
    EXPECT_NE(MatrixList().GetMatrix(name), nullptr) << name;
}

// Read from the sources: an entry of level "D" or "L" copies a matrix only
// when it was loaded before; an "Inherited" matrix likewise; a "V" entry
// names a definition of "Values".
TEST_F(CatalogueLintTest, StructuresComeFromCataloguesLoadedBefore) {
  QSet<QString> loaded;
  QSet<QString> values;
  QString problems;
  QStringList resources = {kBaseMatrixResource};
  resources << DocumentMatrixResources();
  for (const QString& res : resources) {
    pugi::xml_document doc;
    ASSERT_NO_THROW(LoadXMLfromResOrFile(doc, res, QString(), XML_GRANT())) << res.toStdString();
    for (const pugi::xml_node& decl : Declarations(doc)) {
      const QString matrix = decl == doc.document_element() ? res : Attr(decl, "Name");
      const QString inherited = Attr(decl, "Inherited");
      if (!inherited.isEmpty() && !loaded.contains(inherited))
        problems += res + "/" + matrix + " inherits " + inherited + " not loaded before\n";
      if (matrix == "Values") {
        for (pugi::xml_node v : decl.children())
          if (v.type() == pugi::node_element) values << Attr(v, "DataName");
      }
      std::function<void(const pugi::xml_node&)> walk = [&](const pugi::xml_node& n) {
        for (pugi::xml_node e : n.children()) {
          if (e.type() != pugi::node_element) continue;
          const QString level = Attr(e, "Level");
          QString name = Attr(e, "MatrixName");
          if (name.isEmpty()) name = Attr(e, "DataName");
          if ((isLevel(level, "D") || isLevel(level, "L")) && !loaded.contains(name))
            problems +=
                res + "/" + matrix + "/" + Attr(e, "DataName") + " copies " + name + " not loaded before\n";
          if (level == "V" && !values.contains(name))
            problems += res + "/" + matrix + "/" + Attr(e, "DataName") + " has no definition " + name + "\n";
          walk(e);
        }
      };
      walk(decl);
      loaded << matrix;
    }
  }
  EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
}

// A value is stored in its XUnit and shown in the unit of its system's record
// (EUnit for SI, IUnit for US, each "unit|format|decimals", alternatives
// after a backslash): a shown unit other than the stored one needs its pair
// in UnitDic, or the screen and the printout show "???" in its place.
TEST_F(CatalogueLintTest, EveryShownUnitConvertsFromTheStoredOne) {
  QStringList resources = {kBaseMatrixResource};
  resources << DocumentMatrixResources();
  QString problems;
  int checked = 0;
  for (const QString& res : resources) {
    pugi::xml_document doc;
    ASSERT_NO_THROW(LoadXMLfromResOrFile(doc, res, QString(), XML_GRANT())) << res.toStdString();
    std::function<void(const pugi::xml_node&)> walk = [&](const pugi::xml_node& n) {
      for (pugi::xml_node e : n.children()) {
        if (e.type() != pugi::node_element) continue;
        const QString stored = Attr(e, "XUnit");
        for (const char* system : {"EUnit", "IUnit"}) {
          if (stored.isEmpty()) break;
          for (const QString& record : Attr(e, system).split(u'\\', Qt::SkipEmptyParts)) {
            const QString shown = record.section(u'|', 0, 0);
            double factor = 0;
            ++checked;
            if (!shown.isEmpty() && shown != stored && !UnitDic().TryGetValue(UnitPairKey(stored, shown), factor))
              problems += res + "/" + Attr(e, "DataName") + ": " + stored + " shown as " + shown + "\n";
          }
        }
        walk(e);
      }
    };
    walk(doc.document_element());
  }
  EXPECT_GT(checked, 50);
  EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
}

// The value loader follows an entry into the matrix it names (items built
// by the factory, compound parts): such chains must not come back to where
// they started.
TEST_F(CatalogueLintTest, NoEntryIncludesItselfInALoop) {
  ASSERT_NO_THROW(LoadAllMatrices());
  QHash<QString, QSet<QString>> edges;
  const auto addEdges = [&](const TMatrixList& list) {
    for (int i = 0; i < list.Count(); ++i) {
      const QString from = list.Items(i)->ResName();
      TMatrixEnumerator it = list.Items(i)->GetEnumerator();
      for (TMatrixItem* e : it) {
        const QString& level = e->SRef("Level");
        if (isLevel(level, "L") || (e->Items().isEmpty() && !isLevel(level, "D"))) continue;
        const QString to = e->GetMatrixName();
        if (MatrixList().GetMatrix(to) || BaseMatrixList().GetMatrix(to)) edges[from].insert(to);
      }
    }
  };
  addEdges(BaseMatrixList());
  addEdges(MatrixList());

  QString loops;
  QHash<QString, int> state;  // 1 on the path, 2 done
  std::function<void(const QString&, QStringList)> visit = [&](const QString& m, QStringList path) {
    path << m;
    state[m] = 1;
    for (const QString& next : edges.value(m)) {
      if (state.value(next) == 1)
        loops += path.join(" > ") + " > " + next + "\n";
      else if (state.value(next) == 0)
        visit(next, path);
    }
    state[m] = 2;
  };
  for (auto it = edges.cbegin(); it != edges.cend(); ++it)
    if (state.value(it.key()) == 0) visit(it.key(), {});
  EXPECT_TRUE(loops.isEmpty()) << loops.toStdString();
  EXPECT_TRUE(edges.value("WPSData").contains("WPSDataA"));
}

TEST_F(CatalogueLintTest, RecordsLookupsAndCaptionIdentifiers) {
  ASSERT_NO_THROW(LoadAllMatrices());
  const TMatrixReferences refs = CollectMatrixReferences();
  for (const char* name : {"xlYesNoLUV", "xl_WeldPos_LUV", "xl_Currenttype_LUV", "xl_GasKind_LUV"})
    EXPECT_TRUE(refs.Lookups.contains(name)) << name;
  RecordProperty("lookups", static_cast<int>(refs.Lookups.size()));
  RecordProperty("captions", static_cast<int>(refs.CaptionIds.size()));
  for (const QString& id : refs.Lookups + refs.CaptionIds) {
    EXPECT_FALSE(id.isEmpty());
    EXPECT_FALSE(id.contains(' ')) << id.toStdString();
  }
}
