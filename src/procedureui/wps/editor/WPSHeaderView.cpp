#include "procedureui/wps/editor/WPSHeaderView.h"

#include <QCloseEvent>
#include <exception>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/AllData.h"
#include "data/io/IOFileResult.h"
#include "data/io/MorvIO.h"
#include "data/io/SafeSave.h"
#include "framework/Environment.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "procedures/WPSData.h"
#include "views/documents/DocumentService.h"

namespace morv {

TffWPSHeaderView::TffWPSHeaderView(QWidget* AParent) : TffMatrixTreeColData(AParent) {
  setObjectName(QStringLiteral("ffWPSHeaderView"));
}

void TffWPSHeaderView::ShowWPS(TBaseData* AWPS) {
  FWPS = AWPS;
  auto* wps = dynamic_cast<TWPSData*>(AWPS);
  TMatrix* m = MatrixList().GetMatrix(QStringLiteral("WPSDataA"));
  const QString ea = wps && wps->EA() ? wps->EA()->GetS() : QStringLiteral("E");
  LoadMatrix(m ? m->Root() : nullptr, ea.isEmpty() ? QStringLiteral("E") : ea.left(1));
  SetData(wps ? wps->GetDataA() : nullptr);
  AfterSetData();
}

void TffWPSHeaderView::closeEvent(QCloseEvent* AEvent) {
  QString ask = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_msg_SaveWPSChanges"));
  if (ask.isEmpty()) ask = QStringLiteral("The WPS has been changed. Save the changes?");
  if (Documents().CloseQuery(FWPS.get(), windowTitle(), ask, GetEnvironment()))
    AEvent->accept();
  else
    AEvent->ignore();
}

}  // namespace morv
