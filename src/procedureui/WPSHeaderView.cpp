#include "procedureui/WPSHeaderView.h"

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

bool TffWPSHeaderView::SaveWPSDocument(TBaseData* AWPS, TqorEnvironment* AEnv) {
  TIOFileResult result;
  try {
    if (TMorvIO::SaveWPS(AWPS)) return true;
    result.SetResult(QString(), TIOFileResultType::iorErrorSave);
  } catch (const EDataReadOnly& e) {
    result.SetResult(QString(), TIOFileResultType::iorErrorSave, QString::fromUtf8(e.what()));
  } catch (const std::exception& e) {
    result.SetResult(QString(), TIOFileResultType::iorErrorFileWrite, QString::fromUtf8(e.what()));
  }
  if (AEnv)
    if (auto* messages = AEnv->Service<IOMessages>()) messages->ShowIOMessages(result, TMorvDataDomain::ddWPS);
  if (AWPS) AWPS->SetModified(true);
  return false;
}

void TffWPSHeaderView::closeEvent(QCloseEvent* AEvent) {
  auto* doc = dynamic_cast<TAllData*>(FWPS.get());
  if (!doc || doc->GetReadOnly() || !doc->GetModified()) {
    AEvent->accept();
    return;
  }
  QString ask = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_msg_SaveWPSChanges"));
  if (ask.isEmpty()) ask = QStringLiteral("The WPS has been changed. Save the changes?");
  const int answer = MorvMsgDlg(ask, mtConfirmation, {mbYes, mbNo, mbCancel});
  if (answer == mrCancel || (answer == mrYes && !SaveWPSDocument(doc, GetEnvironment()))) {
    AEvent->ignore();
    return;
  }
  AEvent->accept();
}

}  // namespace morv
