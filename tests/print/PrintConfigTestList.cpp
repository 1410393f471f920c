// The list row of the dialog tests (in a file of its own: the catalogue's and
// the tree grid's headers don't go together in one unit).
#include "PrintConfigTestList.h"

#include "data/catalogue/Matrix.h"

namespace printtest {

const morv::TMatrixItem* TestListRoot() {
  static morv::TMatrix* matrix = [] {
    static morv::TMatrix m(QStringLiteral("TestList"));
    // four fields for the WPS and other lists, one for the welder list
    const struct {
      const char* Name;
      const char* Param;
      const char* Caption;
    } entries[] = {{"FileName", "AX", "wpsF_RowFileName"},
                   {"WPS_No", "AX", "wpsF_RowWPS_No"},
                   {"WPS_Rev", "AWX", "wpsF_RowWPS_Rev"},
                   {"WelderOnly", "W", "wpsF_RowWPS_Cap"},
                   {"WPS_WPQR", "XA", "wpsF_RowWPS_WPQR"}};
    for (const auto& e : entries) {
      morv::TMatrixItem* item = m.Root()->Items().AddNew();
      item->SetS(QStringLiteral("DataName"), QLatin1String(e.Name));
      item->SetS(QStringLiteral("PrintParam"), QLatin1String(e.Param));
      item->SetS(QStringLiteral("EN-Tree"), QLatin1String(e.Caption));
    }
    return &m;
  }();
  return matrix->Root();
}

}  // namespace printtest
