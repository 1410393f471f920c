// The parts of the list configuration dialog that read the field
// catalogues (kept apart from the tree grid's unit: both name a
// TNotifyEvent of their own).
#include "data/catalogue/Matrix.h"
#include "lang/texts/MatrixTexte.h"
#include "print/config/PrintConfigs.h"
#include "print/config/PrintListConfigDlg.h"

namespace morv {

bool TffPrintListConfigBase::Execute(TMorvPrintDest ADest, const QStringList& AMatrixNames) {
  std::vector<const TMatrixItem*> items;
  for (const QString& name : AMatrixNames)
    if (const TMatrix* matrix = MatrixList().GetMatrix(name)) items.push_back(matrix->Root());
  return Execute(ADest, items);
}

void TffPrintListConfigBase::LoadPrintFieldsFromMatrix(const TMatrixItem* AItem, int& ARunningIndex) {
  const QChar letter = PrintDest2Char(FPrintDest);
  for (const TMatrixItem* child : AItem->Items()) {
    if (!child->SRef(QStringLiteral("PrintParam")).contains(letter)) continue;
    TMorvPrintField* field = FTreeConfig->PrintFields().Add();
    field->SetName(child->S(QStringLiteral("DataName")));
    field->SetCaption(TMatrixTexte::TreeTextN(child, QStringLiteral("E"), false));
    field->mmWidth = 10;
    field->Visible = false;
    field->Index = ARunningIndex++;
  }
}

}  // namespace morv
