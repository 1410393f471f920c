// The built-in print configurations: every default reads, writes and reads
// back the same, and names only fields its list offers (the welder lists'
// catalogue FIELDS, the WPS and WPQR list rows marked for list printing).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "PrintConfigTestSupport.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"

using namespace morv;
using namespace printtest;

namespace {

// Verifies the built-in print configurations in three ways: by saving and reloading each one, by
// checking chosen values, and by comparing their field names with what the lists offer. The welder
// list paths below serve twice, as keys into the field catalogue and, wrapped by AllResources, as
// resource names. Loads with an empty file name read the resource itself, so the user's own files
// play no part there. The WPS and WPQR lists have no such catalogue path here and are checked
// against the matrices, which must be loaded first.
const char* const kWelderLists[] = {"weldquali-printlist-iso-welder",   "weldquali-printlist-iso-operator",
                                    "weldquali-printlist-asme-welder",  "weldquali-printlist-asme-operator",
                                    "weldquali-printlist-aws",          "weldquali-printlist-x"};

// Name, title, active and every field's values, as one comparable text.
QString Dump(const TMorvPrintConfigs& AConfigs) {
  // Without an active configuration the name is left empty, so a missing one shows up as a
  // difference instead of a null access.
  QString s = QStringLiteral("active=%1\n").arg(AConfigs.ActConfig() ? AConfigs.ActConfig()->Name : QString());
  for (int i = 0; i < AConfigs.Count(); ++i) {
    const TMorvPrintConfig* c = AConfigs.Items(i);
    s += QStringLiteral("[%1|%2]\n").arg(c->Name, c->Title);
    // Fields are dumped in list order, so a reload that kept the values but changed the order
    // would compare unequal.
    for (int k = 0; k < c->PrintFields().Count(); ++k) {
      const TMorvPrintField* f = c->PrintFields().Items(k);
      s += QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(f->Name())
               .arg(f->mmWidth)
               .arg(f->Visible)
               .arg(f->Index)
               .arg(f->OwnCaption);
    }
  }
  return s;
}

// The path weldquali-printlist-x becomes rcweldquali-printlist-xRT_RCDATA, while the four other
// names are used as they are. A new welder list has to be added to kWelderLists to be covered.
QStringList AllResources() {
  QStringList names = {"wpsprintfields", "wpqrprintfields", "welderprintfields", "operatorprintfields"};
  for (const char* path : kWelderLists) names << QStringLiteral("rc%1RT_RCDATA").arg(QLatin1String(path));
  return names;
}

TEST(PrintConfigResourcesTest, EveryDefaultRoundTrips) {
  QTemporaryDir dir;
  for (const QString& res : AllResources()) {
    TMorvPrintConfigs configs;
    ASSERT_NO_THROW(TMorvTablePrintSettingsIO::LoadFromFile(configs, res, QString())) << res.toStdString();
    ASSERT_GT(configs.Count(), 0) << res.toStdString();
    ASSERT_NE(configs.ActConfig(), nullptr) << res.toStdString();
    // One file for each resource, in a temporary folder that is removed together with dir.
    const QString file = dir.filePath(res + QStringLiteral(".xml"));
    ASSERT_TRUE(TMorvTablePrintSettingsIO::SaveToFileCore(configs, file, nullptr));
    TMorvPrintConfigs back;
    // The resource name differs from res on purpose: if the file were not read, back could not be
    // filled from the same default and match by accident.
    TMorvTablePrintSettingsIO::LoadFromFile(back, QStringLiteral("none"), file);
    EXPECT_EQ(Dump(back), Dump(configs)) << res.toStdString();
  }
}

TEST(PrintConfigResourcesTest, DefaultsAsTheyShip) {
  TMorvPrintConfigs c;
  TMorvTablePrintSettingsIO::LoadFromFile(c, QStringLiteral("rcweldquali-printlist-awsRT_RCDATA"), QString());
  ASSERT_EQ(c.Count(), 2);
  // The second configuration is active, so the choice comes from the resource and not from the
  // fallback to the first.
  EXPECT_EQ(c.ActConfig(), c.Items(1));
  EXPECT_EQ(c.Items(1)->Title, QStringLiteral("AWS-Operator"));
  TMorvTablePrintSettingsIO::LoadFromFile(c, QStringLiteral("rcweldquali-printlist-iso-welderRT_RCDATA"), QString());
  ASSERT_EQ(c.Count(), 2);
  EXPECT_EQ(c.ActConfig()->Name, QStringLiteral("PED/ISO"));
  // the two ISO configurations differ only in the layers column
  const TMorvPrintField* layersPED = c.Items(0)->PrintFields().byName("Jointlayers");
  const TMorvPrintField* layersISO = c.Items(1)->PrintFields().byName("Jointlayers");
  // Both pointers are used below, and byName gives null for an unknown name.
  ASSERT_TRUE(layersPED && layersISO);
  EXPECT_TRUE(layersPED->Visible);
  EXPECT_FALSE(layersISO->Visible);
  const TMorvPrintField* wps = c.Items(0)->PrintFields().byName("WPS");
  ASSERT_TRUE(wps);
  // The WPS column belongs to the layout although it is hidden and has no width; the user can find
  // it in the list.
  EXPECT_EQ(wps->mmWidth, 0);
  EXPECT_FALSE(wps->Visible);
  // the built-in layouts name no heading of their own: the printout heads the column in the user's language
  EXPECT_TRUE(wps->OwnCaption.isEmpty());
  TMorvTablePrintSettingsIO::LoadFromFile(c, QStringLiteral("wpqrprintfields"), QString());
  // no placeholder title: the dialog and the printout show none
  EXPECT_EQ(c.ActConfig()->Title, QString());
  // Joined into one text, so the order of the columns is checked as well as their names.
  EXPECT_EQ(FieldNames(*c.ActConfig()).join(','),
            QStringLiteral("QNo,WeldProcesses,Ausfuehrung,GW1,GW2,MatThickness,MatDiameter,NahtGeo"));
}

TEST(PrintConfigResourcesTest, DefaultsNameOnlyOfferedFields) {
  // welder lists: the catalogue of their field list id
  for (const char* path : kWelderLists) {
    const TDataFields* offered = DataFieldEnv().GetFields(QLatin1String(path));
    ASSERT_NE(offered, nullptr) << path;
    QStringList names;
    for (const TDataField& f : *offered) names << f.Name;
    // Returns how many entries it removed, so 0 means that the catalogue names each field once.
    EXPECT_EQ(names.removeDuplicates(), 0) << path;
    TMorvPrintConfigs configs;
    TMorvTablePrintSettingsIO::LoadFromFile(configs, QLatin1String(path));
    for (int i = 0; i < configs.Count(); ++i)
      for (const QString& name : FieldNames(*configs.Items(i)))
        EXPECT_TRUE(names.contains(name)) << path << ": " << name.toStdString();
  }
  for (const char* res : {"welderprintfields", "operatorprintfields"}) {
    TMorvPrintConfigs configs;
    TMorvTablePrintSettingsIO::LoadFromFile(configs, QLatin1String(res), QString());
    // The first letter is enough to tell the two resources apart: w leads to the ISO welder list,
    // o to the ISO operator list.
    const TDataFields* offered = DataFieldEnv().GetFields(
        QLatin1String(res[0] == 'w' ? "weldquali-printlist-iso-welder" : "weldquali-printlist-iso-operator"));
    ASSERT_NE(offered, nullptr);
    for (const QString& name : FieldNames(*configs.Items(0))) {
      const bool found = std::any_of(offered->begin(), offered->end(), [&](const TDataField& f) { return f.Name == name; });
      EXPECT_TRUE(found) << res << ": " << name.toStdString();
    }
  }

  // WPS and WPQR lists: the list rows' entries marked for list printing ("A")
  TMatrixLoader::ClearAllMatrices();
  // Follows the clearing above, so that matrices left by an earlier test are not what the lookups
  // below find.
  ASSERT_NO_THROW(LoadAllMatrices());
  const struct {
    const char* Res;
    const char* Matrix;
  } lists[] = {{"wpsprintfields", "WPSFileData"}, {"wpqrprintfields", "WPQR2File"}};
  for (const auto& l : lists) {
    const TMatrix* matrix = MatrixList().GetMatrix(QLatin1String(l.Matrix));
    ASSERT_NE(matrix, nullptr) << l.Matrix;
    TMorvPrintConfigs configs;
    TMorvTablePrintSettingsIO::LoadFromFile(configs, QLatin1String(l.Res), QString());
    for (int i = 0; i < configs.Count(); ++i) {
      for (const QString& name : FieldNames(*configs.Items(i))) {
        // Looks among the entries directly below the root. The next check must stop the test on
        // null, since the item is used right after it.
        const TMatrixItem* item = matrix->Root()->Items().byDataName(name);
        ASSERT_NE(item, nullptr) << l.Matrix << ": " << name.toStdString();
        // A is also the letter that PrintDest2Char returns for the WPS and WPQR destinations.
        EXPECT_TRUE(item->InS(QStringLiteral("PrintParam"), u'A')) << l.Matrix << ": " << name.toStdString();
      }
    }
  }
}

}  // namespace
