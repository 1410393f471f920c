#pragma once
// TffWPSHeaderView: the window of an open WPS until the full WPS window is
// registered as "ffWPSOneMain": the header values of the document in a
// column-data tree. Closing it asks whether to save a changed document
// (through the document service; never for a read-only one, which is never
// written).

#include "data/node/BaseData.h"
#include "views/matrix/MatrixTreeColData.h"

namespace morv {

class TffWPSHeaderView : public TffMatrixTreeColData {
  Q_OBJECT
 public:
  explicit TffWPSHeaderView(QWidget* AParent = nullptr);
  // Shows the header of the document AWPS.
  void ShowWPS(TBaseData* AWPS);
  TBaseData* WPS() const { return FWPS.get(); }

 protected:
  void closeEvent(QCloseEvent* AEvent) override;

 private:
  TWeak<TBaseData> FWPS;
};

}  // namespace morv
