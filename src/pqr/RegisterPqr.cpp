#include "pqr/RegisterPqr.h"

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixRules.h"
#include "pqr/PQRData.h"
#include "pqr/PQRDocumentKind.h"

namespace morv {

namespace {
template <class T>
bool Is(const TBaseData* AData) {
  return dynamic_cast<const T*>(AData) != nullptr;
}
}  // namespace

void registerPqr() {
  TMorvDataFactory& f = DataFactory();
  if (!f.isRegistered(QStringLiteral("PQRScope"))) f.Register<TPQRScope>(QStringLiteral("PQRScope"));
  if (!f.isRegistered(QStringLiteral("PQRScopeList")))
    f.Register<TPQRScopeList>(QStringLiteral("PQRScopeList"));
  // the values of a PQR and of a scope come from the top entries of their
  // catalogues
  TDataCreater::RegisterValueMatrix(Is<TPQRData>, PQRMatrixName());
  TDataCreater::RegisterValueMatrix(Is<TPQRScope>, PQRScopeMatrixName());
  // the rules and the filters ask for these classes by name
  TDataClassTests::Register(QStringLiteral("TAllPQRData"), Is<TAllPQRData>);
  TDataClassTests::Register(QStringLiteral("TPQRData"), Is<TPQRData>);
  TDataClassTests::Register(QStringLiteral("TPQRScope"), Is<TPQRScope>);
  registerPqrDocumentKind();
}

}  // namespace morv
