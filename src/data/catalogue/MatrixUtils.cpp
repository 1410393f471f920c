#include "data/catalogue/MatrixUtils.h"

#include "data/catalogue/Matrix.h"

namespace morv {

TMatrixItem* TMatrixUtils::GetMatrixFromName(const QString& AMatrixName) {
  if (TMatrix* m = MatrixList().GetMatrix(AMatrixName)) return m->Root();
  if (TMatrix* m = BaseMatrixList().GetMatrix(AMatrixName)) return m->Root();
  return nullptr;
}

TMatrixItem* TMatrixUtils::GetWorkMaItemA(TMatrixItem* AMatrixItem) {
  if (!AMatrixItem) return nullptr;
  const QString matrixName = AMatrixItem->GetMatrixName();
  if (AMatrixItem->SRef(QStringLiteral("Level")) == u"L" || matrixName.isEmpty()) return AMatrixItem;
  TMatrixItem* root = GetMatrixFromName(matrixName);
  if (!root) return AMatrixItem;
  TransferSaveName(root, AMatrixItem);
  return root;
}

void TMatrixUtils::TransferSaveName(TMatrixItem* ATarget, const TMatrixItem* ASource) {
  if (!ATarget || !ASource) return;
  ATarget->SetS(QStringLiteral("SaveName"), ASource->S(QStringLiteral("SaveName")));
}

}  // namespace morv
